#include "link/LocalAddress.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fendrik;

namespace {

bool HostNameInHostsFile() {
    QFile hosts(QStringLiteral("/etc/hosts"));
    if (!hosts.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString name = QHostInfo::localHostName();
    while (!hosts.atEnd()) {
        const QString line = QString::fromLocal8Bit(hosts.readLine()).section(u'#', 0, 0);
        const QStringList fields =
            line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() > 1 &&
            QHostAddress(fields[0]).protocol() == QAbstractSocket::IPv4Protocol &&
            fields.mid(1).contains(name))
            return true;
    }
    return false;
}

quint32 Ipv4(const char* text) {
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

} // namespace

// This machine's own name and address. Under a memory checker this also guards the lookup's
// buffers, which a plain run cannot see.
TEST(LocalAddress, HostNameAndItsAddressAsDottedText) {
    // Only where the name is answered locally: a test asks no name server on the network.
    if (!HostNameInHostsFile())
        GTEST_SKIP() << "the host name is not in /etc/hosts";
    QString host, ip, cause;
    ASSERT_TRUE(GetIPFromHost(host, ip, cause)) << cause.toStdString();
    EXPECT_EQ(host, QHostInfo::localHostName());
    QHostAddress address;
    ASSERT_TRUE(address.setAddress(ip)) << ip.toStdString();
    EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_EQ(address.toString(), ip);
    if (!FirstInterfaceAddress().isEmpty()) {
        EXPECT_FALSE(address.isLoopback()) << "an interface address is preferred to loopback";
    }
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
