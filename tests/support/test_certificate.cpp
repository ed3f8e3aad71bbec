/*
 * Gives tests a throwaway TLS server identity. It runs the openssl command to write an EC private
 * key and a self-signed certificate as PEM files into the given directory, then loads both through
 * Qt's TLS backend into a copy of the default configuration. Every failure returns a
 * default-constructed configuration and fills whyNot, so a test can skip instead of fail.
 * SetTrustedInThisProcess edits the process-wide default configuration's CA list, and the
 * file-name helpers let callers find the two PEM files.
 */
#include "support/test_certificate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>

QString TestCertificateFile(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("certificate.pem"));
}

QString TestKeyFile(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("key.pem"));
}

QSslConfiguration MakeSelfSignedServerConfiguration(const QString &directory, QString *whyNot)
{
    // whyNot is written on every failure path without a check, so callers must pass a non-null
    // pointer.
    if (!QSslSocket::supportsSsl()) {
        *whyNot = QStringLiteral("no TLS backend is available");
        return {};
    }
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        *whyNot = QStringLiteral("the openssl command is not installed");
        return {};
    }
    const QString keyPath = TestKeyFile(directory);
    const QString certificatePath = TestCertificateFile(directory);
    QProcess process;
    // Merging the channels puts openssl's error text in the one buffer that readAll() below copies
    // into whyNot.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                            QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                            QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath,
                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    // A run over 30 seconds, a crash, or a nonzero exit code all count as failure.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *whyNot = QStringLiteral("openssl could not make a certificate: ") +
                  QString::fromLocal8Bit(process.readAll());
        return {};
    }
    QFile keyFile(keyPath);
    QFile certificateFile(certificatePath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly)) {
        *whyNot = QStringLiteral("the certificate files cannot be read");
        return {};
    }
    // The key is read as PEM of type Ec to match -newkey ec above, so the two must change
    // together.
    const QSslKey key(&keyFile, QSsl::Ec);
    const QSslCertificate certificate(&certificateFile);
    if (key.isNull() || certificate.isNull()) {
        *whyNot = QStringLiteral("the TLS backend cannot read the certificate");
        return {};
    }
    // Starting from the default keeps whatever the process already set, such as its CA list, and
    // adds only the local certificate and key.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    return configuration;
}

void SetTrustedInThisProcess(const QSslCertificate &certificate, bool trusted)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    // Removing before the optional append means repeated trusting leaves one copy, and untrusting
    // removes every copy.
    authorities.removeAll(certificate);
    if (trusted)
        authorities.append(certificate);
    configuration.setCaCertificates(authorities);
    // Only configurations taken from the default after this call see the change.
    QSslConfiguration::setDefaultConfiguration(configuration);
}
