/*
 * Runs nginx as a child process in front of an upstream port. start() makes a temporary folder and
 * a self-signed certificate that this process trusts, then calls startOnce() up to five times.
 * Each try picks two free ports, writes nginx.conf into the folder, launches nginx with that
 * folder as its prefix and waits in the event loop until both ports take connections or nginx
 * exits. stop() ends the process, and the destructor also withdraws the certificate's trust.
 */
#include "support/nginx_proxy.h"

#include "support/test_certificate.h"

#include <QDir>
#include <QFile>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString nginxCommand()
{
    // Debian puts it in sbin, which a user's search path may leave out.
    QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    if (nginx.isEmpty()) {
        nginx = QStandardPaths::findExecutable(
            QStringLiteral("nginx"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
    }
    return nginx;
}

// A port that was free a moment ago. nginx cannot be told to take any free port and say which, so
// a port taken in between makes start() try again.
quint16 freePort()
{
    // The probe closes when it goes out of scope, so the port is free again but not reserved; 0
    // when no port could be had.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool acceptsConnections(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Blocks for up to 200 ms; a refused or unanswered connection counts as not listening.
    return socket.waitForConnected(200);
}

// Relative paths (pid, temp) resolve against the -p prefix; daemon and master process off keep
// nginx as one foreground process, so QProcess's state and terminate() apply to nginx itself.
QByteArray configuration(const QString &directory, quint16 http2Port, quint16 http1Port, quint16 upstreamPort)
{
    const QByteArray certificate = TestCertificateFile(directory).toUtf8();
    const QByteArray key = TestKeyFile(directory).toUtf8();
    const QByteArray upstream = "127.0.0.1:" + QByteArray::number(upstreamPort);
    return "daemon off;\n"
           "master_process off;\n"
           "pid nginx.pid;\n"
           "error_log stderr warn;\n"
           "events { worker_connections 64; }\n"
           "http {\n"
           "  access_log off;\n"
           "  gzip on;\n"
           "  gzip_types application/json text/plain;\n"
           "  gzip_min_length 0;\n"
           "  client_body_temp_path temp/body;\n"
           "  proxy_temp_path temp/proxy;\n"
           "  fastcgi_temp_path temp/fastcgi;\n"
           "  uwsgi_temp_path temp/uwsgi;\n"
           "  scgi_temp_path temp/scgi;\n"
           "  server {\n"
           "    listen 127.0.0.1:" +
           QByteArray::number(http2Port) +
           " ssl http2;\n"
           "    listen 127.0.0.1:" +
           QByteArray::number(http1Port) +
           " ssl;\n"
           "    ssl_certificate " +
           certificate +
           ";\n"
           "    ssl_certificate_key " +
           key +
           ";\n"
           "    location / {\n"
           "      proxy_pass http://" +
           upstream +
           ";\n"
           "      proxy_http_version 1.1;\n"
           "    }\n"
           "  }\n"
           "}\n";
}
} // namespace

NginxProxy::NginxProxy()
{
    // Merged so that readAll() after a failed start returns the error log nginx writes to stderr.
    mProcess.setProcessChannelMode(QProcess::MergedChannels);
}

NginxProxy::~NginxProxy()
{
    stop();
    if (!mCertificate.isNull())
        SetTrustedInThisProcess(mCertificate, false);
}

QString NginxProxy::whyUnavailable()
{
    if (!QSslSocket::supportsSsl())
        return QStringLiteral("no TLS backend is available");
    if (nginxCommand().isEmpty())
        return QStringLiteral("nginx is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        return QStringLiteral("the openssl command is not installed");
    return {};
}

// Each call makes a fresh folder and certificate; the certificate stays trusted even when start
// fails, until the destructor.
bool NginxProxy::start(quint16 upstreamPort, int timeoutMs)
{
    mDirectory = std::make_unique<QTemporaryDir>();
    if (!mDirectory->isValid()) {
        mError = QStringLiteral("no temporary directory");
        return false;
    }
    QString whyNot;
    const QSslConfiguration server = MakeSelfSignedServerConfiguration(mDirectory->path(), &whyNot);
    if (server.isNull()) {
        mError = whyNot;
        return false;
    }
    mCertificate = server.localCertificate();
    SetTrustedInThisProcess(mCertificate, true);
    // Five tries in all; when every one meets a taken port, mError keeps the last failure.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (startOnce(upstreamPort, timeoutMs))
            return true;
        // Only a port taken since it was picked is worth another try.
        if (!mError.contains(QStringLiteral("Address already in use")))
            return false;
    }
    return false;
}

bool NginxProxy::startOnce(quint16 upstreamPort, int timeoutMs)
{
    mHttp2Port = freePort();
    mHttp1Port = freePort();
    // Each probe closes before the next call, so the two picks can be the same port.
    if (mHttp2Port == 0 || mHttp1Port == 0 || mHttp2Port == mHttp1Port) {
        mError = QStringLiteral("no free port");
        return false;
    }
    // The temp subfolder must exist for the temp paths in the configuration.
    const QDir directory(mDirectory->path());
    QFile file(directory.filePath(QStringLiteral("nginx.conf")));
    if (!directory.mkpath(QStringLiteral("temp")) || !file.open(QIODevice::WriteOnly) ||
        file.write(configuration(directory.path(), mHttp2Port, mHttp1Port, upstreamPort)) < 0 ||
        !file.flush()) {
        mError = QStringLiteral("the configuration cannot be written");
        return false;
    }
    file.close();
    // -e: the log nginx writes before it has read its configuration goes to stderr as well, not to
    // the system's log folder.
    mProcess.start(nginxCommand(),
                   {QStringLiteral("-p"), directory.path() + QLatin1Char('/'), QStringLiteral("-c"),
                    file.fileName(), QStringLiteral("-e"), QStringLiteral("stderr")});
    // The predicate also ends the wait when nginx exits, so a bad configuration fails at once
    // rather than after timeoutMs.
    const bool listening = QTest::qWaitFor(
        [this] {
            return mProcess.state() == QProcess::NotRunning ||
                   (mProcess.state() == QProcess::Running && acceptsConnections(mHttp2Port) &&
                    acceptsConnections(mHttp1Port));
        },
        timeoutMs);
    if (listening && mProcess.state() == QProcess::Running)
        return true;
    // Reached on timeout too, when nginx runs but a port never answered; stop() ends it before its
    // output is read.
    stop();
    mError = QStringLiteral("nginx did not start: ") + QString::fromLocal8Bit(mProcess.readAll());
    return false;
}

QString NginxProxy::errorText() const
{
    return mError;
}

QString NginxProxy::baseUrl(const QString &protocol) const
{
    // Any protocol other than "HTTP/2" gets the HTTP/1.1 port.
    return QStringLiteral("https://127.0.0.1:%1")
        .arg(protocol == QLatin1String("HTTP/2") ? mHttp2Port : mHttp1Port);
}

void NginxProxy::stop()
{
    if (mProcess.state() != QProcess::NotRunning) {
        // SIGTERM to this one process: nginx stops at once.
        mProcess.terminate();
        // kill() only when nginx has not exited 5 s after SIGTERM.
        if (!mProcess.waitForFinished(5000)) {
            mProcess.kill();
            mProcess.waitForFinished(3000);
        }
    }
}
