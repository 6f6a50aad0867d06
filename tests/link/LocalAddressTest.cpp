#include "link/LocalAddress.h"
#include "support/QtPrint.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>

using namespace fendrik;

namespace {

quint32 Ipv4(const char* text) {
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

// Stands in for the system's host entry lookup: it answers every name with its addresses, laid
// out in the caller's buffer as the system's lookup lays them out, or asks for a larger buffer
// (ERANGE). It writes the whole buffer first, so that a buffer smaller than its stated size shows
// under a memory checker.
struct FakeLookup {
    std::vector<quint32> addresses;
    int family = AF_INET;
    int rc = 0;                // not 0: the lookup fails with this
    int notFound = 0;          // not 0: no entry, with this resolver error
    std::size_t extraRoom = 0; // more room asked for than the entry takes
    QByteArray* asked = nullptr;
    int* calls = nullptr;

    int operator()(const char* name, hostent* entry, char* buffer, std::size_t size,
                   hostent** found, int* error) const {
        if (calls)
            ++*calls;
        if (asked)
            *asked = name;
        *found = nullptr;
        if (rc != 0)
            return rc;
        if (notFound != 0) {
            *error = notFound;
            return 0;
        }
        const std::size_t length = family == AF_INET ? 4 : 16;
        const std::size_t pointers = (addresses.size() + 2) * sizeof(char*);
        const std::size_t need =
            pointers + addresses.size() * length + std::strlen(name) + 1 + extraRoom;
        if (size < need)
            return ERANGE;
        std::memset(buffer, 0x5A, size);
        auto** list = reinterpret_cast<char**>(buffer);
        char* bytes = buffer + pointers;
        for (std::size_t i = 0; i < addresses.size(); ++i, bytes += length) {
            std::memset(bytes, 0, length);
            const quint32 networkOrder = htonl(addresses[i]);
            std::memcpy(bytes, &networkOrder, 4);
            list[i] = bytes;
        }
        list[addresses.size()] = nullptr;     // end of the addresses
        list[addresses.size() + 1] = nullptr; // no aliases
        std::strcpy(bytes, name);
        entry->h_name = bytes;
        entry->h_aliases = list + addresses.size() + 1;
        entry->h_addrtype = family;
        entry->h_length = int(length);
        entry->h_addr_list = list;
        *found = entry;
        return 0;
    }
};

} // namespace

// This machine's own name goes to the lookup, whatever its hosts file holds, and the first
// address comes back as dotted text; a loopback one gives way to an interface's address where
// there is one. Under a memory checker this also guards the lookup's buffers.
TEST(LocalAddress, HostNameAndItsAddressAsDottedText) {
    for (const char* first : {"10.1.2.3", "127.0.1.1"}) {
        SCOPED_TRACE(first);
        QByteArray asked;
        FakeLookup lookup{{Ipv4(first), Ipv4("10.4.5.6")}};
        lookup.asked = &asked;
        const auto resolve = [&](const QByteArray& name, QString& cause) {
            return ResolveHostIPv4Using(lookup, name, cause);
        };
        QString host, ip, cause;
        ASSERT_TRUE(GetIPFromHost(host, ip, cause, resolve)) << cause.toStdString();
        EXPECT_EQ(host, QHostInfo::localHostName());
        EXPECT_EQ(QString::fromLocal8Bit(asked), host);
        QString expected = QString::fromLatin1(first);
        if (QHostAddress(expected).isLoopback() && !FirstInterfaceAddress().isEmpty())
            expected = FirstInterfaceAddress();
        EXPECT_EQ(ip, expected);
    }
}

// What the resolver makes of the lookup's answers.
TEST(LocalAddress, ResolverTakesTheEntrysIPv4AddressesInOrder) {
    std::vector<quint32> many;
    for (quint32 i = 1; i <= 200; ++i)
        many.push_back(Ipv4("10.0.0.0") + i);
    const struct {
        const char* name;
        FakeLookup lookup;
        std::vector<quint32> addresses;
        QString cause;
    } rows[] = {
        {"in the entry's order",
         {{Ipv4("10.4.5.6"), Ipv4("10.1.2.3")}},
         {Ipv4("10.4.5.6"), Ipv4("10.1.2.3")},
         {}},
        {"more than the first buffer holds", {many}, many, {}},
        {"name not found", {{}, AF_INET, 0, HOST_NOT_FOUND}, {}, ::hstrerror(HOST_NOT_FOUND)},
        {"lookup failed", {{}, AF_INET, EAGAIN}, {}, std::strerror(EAGAIN)},
        {"IPv6 entry", {{Ipv4("10.1.2.3")}, AF_INET6}, {}, "no IPv4 address"},
        {"entry without addresses", {{}}, {}, "no IPv4 address"},
        {"never room enough",
         {{Ipv4("10.1.2.3")}, AF_INET, 0, 0, std::size_t(1) << 21},
         {},
         std::strerror(ERANGE)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        FakeLookup lookup = row.lookup;
        lookup.calls = &calls;
        QString cause;
        EXPECT_EQ(ResolveHostIPv4Using(lookup, "fendrik-probe", cause), row.addresses);
        EXPECT_EQ(cause, row.cause);
        EXPECT_LE(calls, 12) << "the buffer grows to a bound";
    }
}

// The system's own lookup, on a name that it answers without the hosts file or a name server.
TEST(LocalAddress, SystemResolverTakesADottedName) {
    QString cause;
    EXPECT_EQ(ResolveHostIPv4("127.0.0.2", cause), std::vector<quint32>{Ipv4("127.0.0.2")})
        << cause.toStdString();
}

// What the resolver gives, in its order, and the interface address at hand.
TEST(LocalAddress, FirstResolvedAddressOrTheInterfaceForLoopback) {
    const struct {
        const char* name;
        std::vector<quint32> resolved;
        const char* interfaceAddress;
        const char* ip;
    } rows[] = {
        {"first of several", {Ipv4("10.4.5.6"), Ipv4("10.1.2.3")}, "10.9.9.9", "10.4.5.6"},
        {"loopback gives way to the interface",
         {Ipv4("127.0.1.1"), Ipv4("10.1.2.3")},
         "10.9.9.9",
         "10.9.9.9"},
        {"loopback kept without an interface", {Ipv4("127.0.1.1")}, "", "127.0.1.1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString host, ip, cause;
        QByteArray asked;
        const auto resolve = [&](const QByteArray& name, QString&) {
            asked = name;
            return row.resolved;
        };
        ASSERT_TRUE(GetIPFromHost(host, ip, cause, resolve,
                                  [&] { return QString::fromLatin1(row.interfaceAddress); }));
        EXPECT_EQ(ip, QString::fromLatin1(row.ip));
        EXPECT_EQ(QString::fromLocal8Bit(asked), host);
        EXPECT_EQ(host, QHostInfo::localHostName());
    }
}

TEST(LocalAddress, NameThatResolvesToNothingFailsWithTheResolversCause) {
    QString host, ip = QStringLiteral("stale"), cause;
    const auto resolve = [](const QByteArray&, QString& why) {
        why = QStringLiteral("Unknown host");
        return std::vector<quint32>{};
    };
    EXPECT_FALSE(GetIPFromHost(host, ip, cause, resolve, [] { return QString(); }));
    EXPECT_EQ(cause, "Unknown host");
    EXPECT_TRUE(ip.isEmpty());
}

// The system resolver keeps the hosts file's order. The namespace gets an address in the second
// one's network, so that an address-sorting lookup (getaddrinfo) would put that one first. Only
// names are resolved: nothing is sent to these addresses.
TEST(LocalAddress, FirstAddressInTheHostsFileOrderInAPrivateNamespace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile hosts(dir.filePath(QStringLiteral("hosts")));
    ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
    hosts.write("127.0.0.1 localhost\n10.1.2.3 fendrik-probe\n10.4.5.6 fendrik-probe\n");
    hosts.close();

    const QString script =
        QStringLiteral("mount --bind \"$1\" /etc/hosts && hostname fendrik-probe && "
                       "ip link set lo up && ip addr add 10.4.5.7/24 dev lo || exit 99; "
                       "exec \"$0\"");
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("-n"), QStringLiteral("-m"), QStringLiteral("-u"),
                 QStringLiteral("sh"), QStringLiteral("-c"), script,
                 QString::fromLocal8Bit(FENDRIK_LOCAL_ADDRESS_PROBE), hosts.fileName()});
    if (!probe.waitForStarted(10000))
        GTEST_SKIP() << "unshare is not available";
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished(5000);
        FAIL() << "the probe did not end";
    }
    const QString output = QString::fromLocal8Bit(probe.readAll()).trimmed();
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() == 99 ||
        output.startsWith(QStringLiteral("unshare:")))
        GTEST_SKIP() << "no private namespace here: " << output.toStdString();
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(output, "fendrik-probe 10.1.2.3");
}
