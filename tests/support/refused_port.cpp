/*
 * Binds a loopback TCP socket to a kernel-chosen port without listening, which keeps that port
 * reserved and makes it refuse connections.
 */
#include "support/refused_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

RefusedPort::RefusedPort()
{
    // SOCK_CLOEXEC keeps the socket out of programs this process executes, so no child holds the
    // port.
    mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mSocket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the kernel picks a free port and keeps it ours
    socklen_t length = sizeof address;
    // getsockname reads back the port the kernel chose; on any failure the socket is closed and
    // isValid() is false.
    if (::bind(mSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(mSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(mSocket);
        mSocket = -1;
        return;
    }
    mPort = ntohs(address.sin_port);
}

RefusedPort::~RefusedPort()
{
    if (mSocket >= 0)
        ::close(mSocket);
}

bool RefusedPort::isValid() const
{
    return mSocket >= 0 && mPort != 0;
}

quint16 RefusedPort::port() const
{
    return mPort;
}

QString RefusedPort::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(mPort);
}
