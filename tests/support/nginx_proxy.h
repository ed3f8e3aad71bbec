#pragma once

#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QtGlobal>

#include <memory>

class QTemporaryDir;

// A real nginx on 127.0.0.1, started by the test, in front of an HTTP/1.1 server of the test's on
// loopback (the upstream): TLS with a certificate made for the run and trusted by this process
// alone while the proxy runs, HTTP/2 by ALPN on one port and HTTP/1.1 alone on another, gzip on,
// each request passed on to the upstream and each reply passed back as nginx does.
//
// nginx runs in the foreground as one process (no daemon, no workers), with its prefix,
// configuration, temporary files and logs in a temporary folder; the destructor stops it.
//
//   if (const QString why = NginxProxy::whyUnavailable(); !why.isEmpty())
//       QSKIP(qPrintable(why));
//   NginxProxy proxy;
//   QVERIFY2(proxy.start(upstream.port()), qPrintable(proxy.errorText()));
//   ... send to proxy.baseUrl(QStringLiteral("HTTP/2")) ...
class NginxProxy
{
public:
    NginxProxy();
    ~NginxProxy();
    NginxProxy(const NginxProxy &) = delete;
    NginxProxy &operator=(const NginxProxy &) = delete;

    // Why no proxy can run here (no nginx, no TLS, no openssl), or empty.
    static QString whyUnavailable();

    // Writes the configuration, starts nginx and waits (in the event loop) until both ports take
    // connections. False when it could not; errorText() says why.
    bool start(quint16 upstreamPort, int timeoutMs = 15000);
    // Why it did not start, and what nginx wrote to its standard error.
    QString errorText() const;

    // "https://127.0.0.1:<port>" of the port that speaks protocol ("HTTP/2" or "HTTP/1.1").
    QString baseUrl(const QString &protocol) const;

private:
    bool startOnce(quint16 upstreamPort, int timeoutMs);
    void stop();

    QProcess mProcess;
    std::unique_ptr<QTemporaryDir> mDirectory;
    QSslCertificate mCertificate;
    quint16 mHttp2Port = 0;
    quint16 mHttp1Port = 0;
    QString mError;
};
