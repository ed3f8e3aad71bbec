#include "providers/http_channel.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {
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

// Why a reply that Qt took as whole is not, or empty. Qt 6.4 ends an HTTP/2 stream that was reset
// with NO_ERROR, or that ended before its Content-Length, without an error, and takes more bytes
// than announced too; over HTTP/1.1 it reports a short body itself. A body that Qt decompressed
// is not counted: Qt then drops the Content-Length, which counted the compressed bytes.
QString lengthMismatch(const QNetworkReply *reply, qint64 status, qint64 received)
{
    // These replies carry no body, whatever length they announce.
    if (reply->operation() == QNetworkAccessManager::HeadOperation || status == 204 || status == 304)
        return {};
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0)
        return {};
    bool isNumber = false;
    const qint64 announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&isNumber);
    if (!isNumber || announced < 0 || announced == received)
        return {};
    if (received < announced) {
        return QStringLiteral("The connection closed before the whole reply arrived (%1 of %2 bytes).")
            .arg(received)
            .arg(announced);
    }
    return QStringLiteral("The reply was longer than it announced (%1 bytes where %2 were announced).")
        .arg(received)
        .arg(announced);
}

// Qt's message for a reply it could not read, as a whole sentence: some of its messages end in a
// colon with nothing after it ("Decompression failed: ").
QString qtFailureText(const QNetworkReply *reply)
{
    QString text = reply->errorString().trimmed();
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
        text = text.trimmed() + QLatin1Char('.');
    }
    return text;
}
} // namespace

bool IsAllowedServiceAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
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
        request.setRawHeader(header.first, header.second);
    }

    QNetworkReply *reply =
        method == "POST" ? mManager->post(request, body) : mManager->sendCustomRequest(request, method);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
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
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        bool isNumber = false;
        const qint64 announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&isNumber);
        if (isNumber && announced > kMaxReplyBodyBytes)
            refuseOversize(reply);
    });
    auto received = std::make_shared<QByteArray>();
    connect(reply, &QNetworkReply::readyRead, reply, [this, reply, received] { take(reply, *received); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, received, done = std::move(done)] {
        take(reply, *received);
        finish(reply, url, *received, done);
    });
}

void HttpChannel::take(QNetworkReply *reply, QByteArray &received)
{
    if (reply->property(abortReasonProperty).isValid())
        return;
    const qint64 available = reply->bytesAvailable();
    mLargestBodyHeld = std::max(mLargestBodyHeld, received.size() + available);
    if (received.size() + available > kMaxReplyBodyBytes) {
        refuseOversize(reply);
        return;
    }
    received += reply->readAll();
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

void HttpChannel::finish(QNetworkReply *reply, const QString &url, const QByteArray &received,
                         const Handler &done)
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
        const QString mismatch = lengthMismatch(reply, status.toLongLong(), received.size());
        if (mismatch.isEmpty()) {
            outcome.status = status.toLongLong();
            outcome.body = received;
            outcome.headers = reply->rawHeaderPairs();
        } else {
            // A cut-off body is no reply, whatever status came before it.
            outcome.body = mismatch.toUtf8();
        }
    } else {
        // Whatever arrived before Qt's own error is no complete reply.
        outcome.body = qtFailureText(reply).toUtf8();
    }
    done(outcome);
}
