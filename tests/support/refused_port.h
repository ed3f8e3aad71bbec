#pragma once

#include <QString>
#include <QtGlobal>

// A loopback TCP port that refuses every connection for as long as this object lives.
//
// It holds a socket bound to 127.0.0.1 on a free port that never listens: Linux answers
// a connection attempt to a bound port without a listener with a reset ("Connection
// refused"), and no other socket can bind the port while it is held (it sets neither
// SO_REUSEADDR nor SO_REUSEPORT). Unlike closing a server and reusing its port, nothing
// can start listening there in between.
//
//   RefusedPort refused;
//   QVERIFY(refused.isValid());
//   client.BaseURL = refused.baseUrl();
class RefusedPort
{
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort &) = delete;
    RefusedPort &operator=(const RefusedPort &) = delete;

    bool isValid() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>", without a trailing slash.
    QString baseUrl() const;

private:
    int mSocket = -1;
    quint16 mPort = 0;
};
