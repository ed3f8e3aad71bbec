#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

// A server-side TLS configuration with a self-signed certificate for 127.0.0.1 (and
// "localhost"), made now with the openssl command inside directory. No client trusts
// it. Returns a null configuration and says why (no TLS backend, no openssl command,
// openssl failed) so that the caller can skip.
QSslConfiguration MakeSelfSignedServerConfiguration(const QString &directory, QString *whyNot);

// Where MakeSelfSignedServerConfiguration() puts the certificate and the private key (PEM).
QString TestCertificateFile(const QString &directory);
QString TestKeyFile(const QString &directory);

// Adds the certificate to (or takes it from) the CA certificates that every TLS connection of
// this process verifies against from now on, so that clients verify a test server as usual and
// trust it; nothing outside the process changes.
void SetTrustedInThisProcess(const QSslCertificate &certificate, bool trusted);
