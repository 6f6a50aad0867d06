#include "link/LocalAddress.h"

#include <QNetworkInterface>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

namespace fendrik {

QString FirstInterfaceAddress() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress a = entry.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        }
    }
    return {};
}

bool GetIPFromHost(QString& host, QString& ip, QString& cause) {
    ip.clear();
    char name[101] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        cause = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    host = QString::fromLocal8Bit(name);

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(name, nullptr, &hints, &found);
    if (rc != 0 || !found) {
        cause = QString::fromLocal8Bit(::gai_strerror(rc));
        return false;
    }
    const in_addr first = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &first, text, sizeof text)) {
        cause = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ip = QString::fromLatin1(text);
    if ((ntohl(first.s_addr) >> 24) == 127) {
        // Linux distributions map the host name to a loopback address, where Windows gives the
        // host's own interface address: datagrams from loopback never reach a controller.
        const QString own = FirstInterfaceAddress();
        if (!own.isEmpty())
            ip = own;
    }
    return true;
}

} // namespace fendrik
