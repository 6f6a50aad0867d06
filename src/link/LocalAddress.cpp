/*
 * Finds the local host's name and an IPv4 address for it. gethostname gives the name, and a
 * resolver (by default the system's reentrant host-entry lookup) turns it into IPv4 addresses in
 * host byte order. When the first of those is a loopback address, the first address of an up,
 * running, non-loopback interface is used instead. The resolver and the interface lookup are
 * passed in as functions, so another lookup can take the system's place.
 */
#include "link/LocalAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>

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

std::vector<quint32> ResolveHostIPv4(const QByteArray& name, QString& cause) {
    return ResolveHostIPv4Using(::gethostbyname_r, name, cause);
}

std::vector<quint32> ResolveHostIPv4Using(const HostEntryLookup& lookup, const QByteArray& name,
                                          QString& cause) {
    hostent entry{};
    hostent* found = nullptr;
    int error = 0;
    // The buffer starts at 1024 bytes and doubles on each ERANGE. It stops growing once it reaches
    // 1 << 20 (after ten doublings), and an ERANGE after that becomes the cause through strerror.
    std::vector<char> buffer(1024);
    int rc = 0;
    // A host with many addresses needs a larger buffer; the resolver says so with ERANGE.
    while ((rc = lookup(name.constData(), &entry, buffer.data(), buffer.size(), &found, &error)) ==
               ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // A nonzero rc is a system error code described by strerror; rc of zero with no entry means
    // the name was not found, described by hstrerror.
    if (rc != 0 || !found) {
        cause = QString::fromLocal8Bit(rc != 0 ? std::strerror(rc) : ::hstrerror(error));
        return {};
    }
    // An entry of another family or address length yields no addresses at all.
    if (found->h_addrtype != AF_INET || found->h_length != int(sizeof(in_addr))) {
        cause = QStringLiteral("no IPv4 address");
        return {};
    }
    std::vector<quint32> addresses;
    for (char** address = found->h_addr_list; address && *address; ++address) {
        in_addr a{};
        std::memcpy(&a, *address, sizeof a);
        addresses.push_back(ntohl(a.s_addr));
    }
    // A lookup that succeeds with an empty list still sets a cause; callers test only for
    // emptiness.
    if (addresses.empty())
        cause = QStringLiteral("no IPv4 address");
    return addresses;
}

bool GetIPFromHost(QString& host, QString& ip, QString& cause, const HostResolver& resolve,
                   const std::function<QString()>& interfaceAddress) {
    ip.clear();
    // The buffer holds 100 characters plus a zero that gethostname is never given, so the name
    // stays terminated even if it is cut short.
    char name[101] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        cause = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    host = QString::fromLocal8Bit(name);

    const std::vector<quint32> addresses = resolve(QByteArray(name), cause);
    if (addresses.empty())
        return false;
    // Only the first address is used; QHostAddress takes the quint32 in host byte order.
    const QHostAddress first(addresses.front());
    ip = first.toString();
    if (first.isLoopback()) {
        // Linux distributions map the host name to a loopback address, where Windows gives the
        // host's own interface address: datagrams from loopback never reach a controller.
        const QString own = interfaceAddress();
        // With no interface address, ip keeps the loopback text and the call still succeeds.
        if (!own.isEmpty())
            ip = own;
    }
    return true;
}

} // namespace fendrik
