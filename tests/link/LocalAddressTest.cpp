#include "link/LocalAddress.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>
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
