#include "link/LocalAddress.h"

#include <QHostAddress>
#include <QHostInfo>
#include <gtest/gtest.h>

using namespace fendrik;

// This machine's own name and address. Under a memory checker this also guards the lookup's
// buffers, which a plain run cannot see.
TEST(LocalAddress, HostNameAndItsAddressAsDottedText) {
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
