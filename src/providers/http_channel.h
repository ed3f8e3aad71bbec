#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

// What became of one request: a reply with its HTTP status, body and headers, or
// (status 0) no reply at all, with a message that says why.
struct HttpOutcome
{
    QString url;            // the address the request was sent to, as the client formed it
    qint64 status = 0;      // 0 when no reply with a status arrived
    QByteArray body;        // the reply body, or the failure message when status is 0
    HttpHeaderList headers; // the reply's headers as received; empty when status is 0
};

// The largest reply body a request takes in. An answer is well under 100 KB, an error body
// or a model list a few KB; a larger body ends the request as a failure (status 0) unread,
// since decoding, logging and showing megabytes would hold up the window.
inline constexpr qint64 kMaxReplyBodyBytes = 1024 * 1024;

// How much of a reply body Qt hands over at a time over HTTP/1.1 (at the end of a body, what its
// network thread still holds may come with the last piece). The channel takes the bytes out as
// they come and refuses the reply before its own copy would pass the limit, so the channel and the
// reply together hold at most the limit plus what Qt handed over at once; a gzip body is decoded a
// slice at a time as it is taken, and the limit holds for the decoded bytes. Over HTTP/1.1 Qt reads
// no further from the connection meanwhile. Over HTTP/2, Qt 6.4 reads on regardless (it grants the
// server more flow-control window as the bytes reach its network thread, not as they are read,
// whatever the window size): what the server sends ahead waits there until the refusal reaches it
// (on loopback a few MB, or a hundred MB and more while the GUI thread is busy for a second), and a
// stream that ends first is handed over whole, to be refused unread or decoded up to the limit.
inline constexpr qint64 kReplyReadBufferBytes = 64 * 1024;

// True for an https address, or an http address whose host is a loopback host
// (localhost, 127.0.0.0/8, ::1). Anything else would send the key in the clear.
bool IsAllowedServiceAddress(const QUrl &url);

// True when the text holds a control character (C0, DEL or C1), which must never go
// into a request header.
bool HoldsControlCharacter(const QString &text);

// Qt's message for a reply it could not read, as a whole sentence: some of its messages end in a
// colon with nothing after it ("Decompression failed: " becomes "Decompression failed.").
QString WholeFailureSentence(const QString &message);

// The network side shared by the chat clients: one QNetworkAccessManager, redirects
// never followed, TLS checked with Qt's defaults, a hard time-out per request, a bounded
// reply body. Every request ends in exactly one call of its handler, on the GUI thread,
// never from inside Send() itself.
//
// Only what the server sent is an HTTP status: a reply whose status line arrived, read
// whole, keeps its status, body and headers (a 429 or a 500 too). Everything else — no
// connection, a time-out, a dropped body, a body shorter or longer than its Content-Length
// (over HTTP/2 Qt does not notice), Content-Length values that disagree or are no number (over
// HTTP/1.1, where they would frame the body; Qt 6.4 hands over no such value from HTTP/2, whose
// stream frames the body itself), chunks that do not add up to the Content-Length beside them, a
// gzip body that breaks off or does not decode, an encoding that was not asked for, a body over the
// limit — is status 0 with a message that says why. A reply that carries no body by its nature (to
// a HEAD, a 204, a 304) is read as empty, whatever size its headers name.
//
// The channel asks for gzip and decodes it itself, as the bytes come: Qt's own decompression
// takes a gzip stream that breaks off for a whole body, and the limit applies to the decoded
// bytes as they are produced. A body of no bytes at all is empty, whatever encoding it is labelled
// with.
class HttpChannel : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const HttpOutcome &)>;

    explicit HttpChannel(QObject *parent = nullptr);

    // Sends method ("GET", "POST" or "HEAD") to url with the given headers (each one sent, a null
    // or empty value as an empty one) and body for a POST, and returns at once. A refused address
    // or a header holding a control character ends as status 0 without any byte sent. The time-out
    // runs on a precise timer: it never ends a request before timeoutSeconds have passed.
    void Send(const QByteArray &method, const QString &url, const HttpHeaderList &headers,
              const QByteArray &body, double timeoutSeconds, Handler done);

private:
    friend class HttpChannelTestAccess;

    // What has arrived of one reply's body.
    struct Body;

    void failLater(const QString &url, const QString &message, Handler done);
    // Moves what has arrived of the body out of the reply (decoding it when it came gzip-encoded),
    // or refuses the reply when it would pass the limit.
    void take(QNetworkReply *reply, Body &body);
    // Once the headers are in, for a reply that carries a body: refuses Content-Length values that
    // disagree or are no number, an announced size over the limit or an encoding that was not asked
    // for, and sets up the decoder of a gzip body. Only the first call counts.
    static void settle(QNetworkReply *reply, Body &body);
    void finish(QNetworkReply *reply, const QString &url, const Body &body, const Handler &done);

    QNetworkAccessManager *mManager;
    // The most bytes of one reply body held at once, in the channel (decoded, and as sent before
    // it is decoded) and in Qt's reply buffer.
    qint64 mLargestBodyHeld = 0;
};
