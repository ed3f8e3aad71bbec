#include "providers/http_channel.h"

#include "providers/gzip_decoder.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

namespace {
// How much of a gzip body is decoded at a time.
constexpr qint64 kGzipSliceBytes = 16 * 1024;

// Why the channel itself aborted a reply, when it did: the failure message the outcome carries.
const char abortReasonProperty[] = "zozadoAbortReason";

// Ends a reply early, keeping why for finish(). Only the first reason counts.
void abortWith(QNetworkReply *reply, const QString &reason)
{
    if (reply->property(abortReasonProperty).isValid())
        return;
    reply->setProperty(abortReasonProperty, reason);
    reply->abort();
}

void refuseOversize(QNetworkReply *reply)
{
    abortWith(reply, QStringLiteral("The reply was larger than %1 MiB and was not read.")
                         .arg(kMaxReplyBodyBytes / (1024 * 1024)));
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

int timeoutMilliseconds(double seconds)
{
    if (!(seconds > 0))
        return 1;
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= double(INT_MAX) ? INT_MAX : std::max(1, int(ms));
}

QString secondsText(double seconds)
{
    return QString::number(seconds);
}

// Qt turns a reply status of 400 or more into an error of its own, with a message of its own
// ("... server replied: <reason>"; for 401 and 407 its authentication errors). Such an error
// only restates the server's status. Every other error is Qt's: the reply could not be read
// (a body that does not decompress, a dropped connection, a time-out), whatever its number.
bool errorRestatesStatus(const QNetworkReply *reply, qint64 status)
{
    if (status == 401)
        return reply->error() == QNetworkReply::AuthenticationRequiredError;
    if (status == 407)
        return reply->error() == QNetworkReply::ProxyAuthenticationRequiredError;
    if (status < 400)
        return false;
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return reply->errorString().endsWith(QStringLiteral(" - server replied: ") + reason);
}

// True unless the reply carries no body by its nature, whatever its headers say: the answer to a
// HEAD (sent as one, so that Qt reads no body either), a 204 or a 304.
bool carriesBody(const QNetworkReply *reply)
{
    const qint64 status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toLongLong();
    return reply->operation() != QNetworkAccessManager::HeadOperation && status != 204 && status != 304;
}

// A header value as a failure message quotes it: on one line, and short.
QString quotedHeaderValue(const QByteArray &value)
{
    QString text = QString::fromLatin1(value).simplified();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    return text;
}

// What the Content-Length of a reply says: a size, nothing (no such header), or, as fault, why it
// says nothing usable.
struct AnnouncedLength
{
    std::optional<qint64> size;
    QString fault;
};

// Over HTTP/1.1 Qt hands over a header sent more than once as one value, joined with commas (over
// HTTP/2 it hands over only a content-length that is one number). Each value must be the same
// number of bytes: unequal values or one that is no number leave the end of the body unknown, an
// error no reply can be read past (Qt itself frames an HTTP/1.1 body by the first value alone).
AnnouncedLength announcedLengthOf(const QNetworkReply *reply)
{
    if (!reply->hasRawHeader("Content-Length"))
        return {};
    const QByteArray field = reply->rawHeader("Content-Length");
    AnnouncedLength length;
    for (const QByteArray &item : field.split(',')) {
        const QByteArray digits = item.trimmed();
        bool isNumber = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(),
                                                         [](char c) { return c >= '0' && c <= '9'; });
        const qint64 value = isNumber ? digits.toLongLong(&isNumber) : -1;
        if (!isNumber) {
            length.fault = QStringLiteral("The reply's Content-Length (\"%1\") is not a number of bytes, so "
                                          "where its body ends is unknown.")
                               .arg(quotedHeaderValue(field));
            return length;
        }
        if (length.size && *length.size != value) {
            length.fault = QStringLiteral("The reply's Content-Length headers disagree (\"%1\"), so where "
                                          "its body ends is unknown.")
                               .arg(quotedHeaderValue(field));
            return length;
        }
        length.size = value;
    }
    return length;
}

// True when the reply came in chunks, which frame its body whatever its Content-Length says.
bool isChunked(const QNetworkReply *reply)
{
    const QList<QByteArray> codings = reply->rawHeader("Transfer-Encoding").split(',');
    return std::any_of(codings.cbegin(), codings.cend(),
                       [](const QByteArray &coding) { return coding.trimmed().toLower() == "chunked"; });
}

enum class Coding { None, Gzip, Other };

// How a body is encoded by its Content-Encoding: the codings applied, in order, where "identity"
// adds nothing. The channel asks for gzip only (x-gzip is its old name).
Coding codingOf(const QByteArray &contentEncoding)
{
    QList<QByteArray> codings;
    for (const QByteArray &token : contentEncoding.split(',')) {
        const QByteArray name = token.trimmed().toLower();
        if (!name.isEmpty() && name != "identity")
            codings.append(name);
    }
    if (codings.isEmpty())
        return Coding::None;
    if (codings.size() == 1 && (codings.front() == "gzip" || codings.front() == "x-gzip"))
        return Coding::Gzip;
    return Coding::Other;
}

// Why a reply that Qt took as whole is not, or empty. Qt 6.4 ends an HTTP/2 stream that was reset
// with NO_ERROR, or that ended before its Content-Length, without an error, and takes more bytes
// than announced too; over HTTP/1.1 it reports a short body itself, but reads a chunked body by
// its chunks alone. The Content-Length counts the bytes as sent, before any decoding.
QString lengthMismatch(std::optional<qint64> announcedLength, bool chunked, qint64 received)
{
    if (!announcedLength || *announcedLength == received)
        return {};
    const qint64 announced = *announcedLength;
    if (chunked) {
        return QStringLiteral(
                   "The reply came in chunks of %1 bytes in all, where its Content-Length said %2.")
            .arg(received)
            .arg(announced);
    }
    if (received < announced) {
        return QStringLiteral("The connection closed before the whole reply arrived (%1 of %2 bytes).")
            .arg(received)
            .arg(announced);
    }
    return QStringLiteral("The reply was longer than it announced (%1 bytes where %2 were announced).")
        .arg(received)
        .arg(announced);
}

} // namespace

struct HttpChannel::Body
{
    bool settled = false; // settle() has run
    // The Content-Length of a reply that carries a body, when it names a size.
    std::optional<qint64> announced;
    bool chunked = false; // the body came in HTTP/1.1 chunks
    QByteArray bytes;     // the body as the client gets it: decoded, when it came gzip-encoded
    qint64 sentBytes = 0; // the bytes that came as the server sent them (what Content-Length counts)
    std::unique_ptr<GzipDecoder> gzip; // when the body comes gzip-encoded
};

bool IsAllowedServiceAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

QString WholeFailureSentence(const QString &message)
{
    QString text = message.trimmed();
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
        text = text.trimmed() + QLatin1Char('.');
    }
    return text;
}

bool HoldsControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

HttpChannel::HttpChannel(QObject *parent) : QObject(parent), mManager(new QNetworkAccessManager(this))
{
    // A redirect reaches the client as the reply it is; the key is never carried on.
    mManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void HttpChannel::Send(const QByteArray &method, const QString &url, const HttpHeaderList &headers,
                       const QByteArray &body, double timeoutSeconds, Handler done)
{
    const QUrl address(url);
    if (!IsAllowedServiceAddress(address)) {
        failLater(url,
                  QStringLiteral("Request refused: the address must use https "
                                 "(plain http only to this computer)."),
                  std::move(done));
        return;
    }
    QNetworkRequest request(address);
    for (const auto &header : headers) {
        // Checked here so that neither a key nor a header name can split the request.
        if (HoldsControlCharacter(QString::fromUtf8(header.first)) ||
            HoldsControlCharacter(QString::fromUtf8(header.second))) {
            failLater(url,
                      QStringLiteral("Request refused: a request header holds a "
                                     "control character."),
                      std::move(done));
            return;
        }
        // Qt leaves out a header whose value is null (the UTF-8 of a null key is); a header the
        // caller lists is always sent, a null value as an empty one.
        request.setRawHeader(header.first, header.second.isNull() ? QByteArrayLiteral("") : header.second);
    }
    // Left to itself Qt asks for gzip and deflate and decodes them, taking a gzip stream that
    // breaks off for a whole body. A request that names its encodings gets the body as sent, and
    // the channel decodes it.
    request.setRawHeader("Accept-Encoding", "gzip");
    // A body that Qt does not decompress, it would otherwise read over HTTP/1.1 into one buffer as
    // large as the Content-Length, made when the headers arrive, regardless of the read buffer size.
    request.setAttribute(QNetworkRequest::MaximumDownloadBufferSizeAttribute, 0);

    // A HEAD goes as one, so that Qt, like the channel, reads no body after its headers.
    QNetworkReply *reply = method == "POST"   ? mManager->post(request, body)
                           : method == "HEAD" ? mManager->head(request)
                                              : mManager->sendCustomRequest(request, method);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5% early: the time-out never ends a request before it is due.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, reply, [reply, timeoutSeconds] {
        abortWith(reply,
                  QStringLiteral("Request timed out after %1 seconds.").arg(secondsText(timeoutSeconds)));
    });
    timer->start(timeoutMilliseconds(timeoutSeconds));

    // A body past the limit is never read whole: it could only stall the window that shows it.
    // It is refused as soon as its headers announce a larger size, or else as soon as the bytes
    // taken out of the reply as they come would pass the limit.
    reply->setReadBufferSize(kReplyReadBufferBytes);
    // Qt 6.4 starts a request with a body from the event loop, and a read buffer size set before
    // then never reaches its network thread; set again once it has started, it does.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(kReplyReadBufferBytes); }, Qt::QueuedConnection);
    auto arrived = std::make_shared<Body>();
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, arrived] { settle(reply, *arrived); });
    connect(reply, &QNetworkReply::readyRead, reply, [this, reply, arrived] { take(reply, *arrived); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, arrived, done = std::move(done)] {
        take(reply, *arrived);
        finish(reply, url, *arrived, done);
    });
}

void HttpChannel::settle(QNetworkReply *reply, Body &body)
{
    if (body.settled)
        return;
    body.settled = true;
    // Nothing to check or decode in a body that is empty by its nature, whatever size its headers
    // name (that of what a GET would have brought).
    if (!carriesBody(reply))
        return;
    const AnnouncedLength length = announcedLengthOf(reply);
    if (!length.fault.isEmpty()) {
        abortWith(reply, length.fault);
        return;
    }
    if (length.size && *length.size > kMaxReplyBodyBytes) {
        refuseOversize(reply);
        return;
    }
    body.announced = length.size;
    body.chunked = isChunked(reply);
    // Nothing to decode in a body that is empty by its own word.
    if (body.announced == 0)
        return;
    const QByteArray encoding = reply->rawHeader("Content-Encoding");
    switch (codingOf(encoding)) {
    case Coding::None:
        return;
    case Coding::Gzip:
        body.gzip = std::make_unique<GzipDecoder>();
        return;
    case Coding::Other:
        abortWith(reply, QStringLiteral("The reply came in the \"%1\" encoding, which was not asked for "
                                        "and cannot be read.")
                             .arg(quotedHeaderValue(encoding)));
        return;
    }
}

void HttpChannel::take(QNetworkReply *reply, Body &body)
{
    settle(reply, body);
    if (reply->property(abortReasonProperty).isValid())
        return;
    const qint64 available = reply->bytesAvailable();
    mLargestBodyHeld = std::max(mLargestBodyHeld, body.bytes.size() + available);
    if (available <= 0)
        return;
    if (!body.gzip) {
        if (body.bytes.size() + available > kMaxReplyBodyBytes) {
            refuseOversize(reply);
            return;
        }
        const QByteArray piece = reply->readAll();
        body.sentBytes += piece.size();
        body.bytes += piece;
        return;
    }
    // A gzip body counts against the limit as sent as well: decoded, it would be larger still.
    if (body.sentBytes + available > kMaxReplyBodyBytes) {
        refuseOversize(reply);
        return;
    }
    // A slice at a time: what waits in the reply is not copied out before its turn, so that the
    // decoded body, one slice and the rest of what Qt handed over are all that is held.
    while (reply->bytesAvailable() > 0) {
        const QByteArray piece = reply->read(kGzipSliceBytes);
        body.sentBytes += piece.size();
        const GzipDecoder::Result result = body.gzip->Decode(piece, body.bytes, kMaxReplyBodyBytes);
        mLargestBodyHeld =
            std::max(mLargestBodyHeld, body.bytes.size() + piece.size() + reply->bytesAvailable());
        if (result == GzipDecoder::Result::TooLarge) {
            refuseOversize(reply);
            return;
        }
        if (result == GzipDecoder::Result::Damaged) {
            abortWith(reply, QStringLiteral("Decompression failed: the reply's gzip body is damaged."));
            return;
        }
    }
}

void HttpChannel::failLater(const QString &url, const QString &message, Handler done)
{
    // The outcome of a request always arrives after the send has returned.
    QTimer::singleShot(0, this, [url, message, done = std::move(done)] {
        HttpOutcome outcome;
        outcome.url = url;
        outcome.body = message.toUtf8();
        done(outcome);
    });
}

void HttpChannel::finish(QNetworkReply *reply, const QString &url, const Body &body, const Handler &done)
{
    reply->deleteLater();
    HttpOutcome outcome;
    outcome.url = url;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool serverReplied = status.isValid() && (reply->error() == QNetworkReply::NoError ||
                                                    errorRestatesStatus(reply, status.toLongLong()));
    const QVariant abortReason = reply->property(abortReasonProperty);
    if (abortReason.isValid()) {
        outcome.body = abortReason.toString().toUtf8();
    } else if (serverReplied) {
        QString broken = lengthMismatch(body.announced, body.chunked, body.sentBytes);
        // A gzip body says itself where it ends, with or without a Content-Length: one that stops
        // short of its end broke off, however the stream ended. No byte at all is an empty body,
        // whatever its label, as with any other encoding.
        if (broken.isEmpty() && body.gzip && body.sentBytes > 0 && !body.gzip->Ended()) {
            broken = QStringLiteral("The connection closed before the whole reply arrived (its compressed "
                                    "body broke off after %1 bytes).")
                         .arg(body.sentBytes);
        }
        if (broken.isEmpty()) {
            outcome.status = status.toLongLong();
            outcome.body = body.bytes;
            outcome.headers = reply->rawHeaderPairs();
        } else {
            // A cut-off body is no reply, whatever status came before it.
            outcome.body = broken.toUtf8();
        }
    } else {
        // Whatever arrived before Qt's own error is no complete reply.
        outcome.body = WholeFailureSentence(reply->errorString()).toUtf8();
    }
    done(outcome);
}
