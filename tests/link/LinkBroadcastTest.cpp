#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"
#include "support/FakeLocalHost.h"
#include "support/LinkFixture.h"
#include "support/LoopbackPeer.h"
#include "support/TestInNamespace.h"

#include <QNetworkInterface>
#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

const char kChildMark[] = "FENDRIK_IN_PRIVATE_NETWORK";

// Runs this test again in a network namespace of its own that has nothing but loopback, with a
// route that takes the all-ones broadcast address to loopback. Gives false when the system does
// not allow such a namespace.
bool RunInPrivateNetwork(const QString& filter, QString& output, int& exitCode) {
    const QString setup =
        QStringLiteral("ip link set lo up && ip route add 255.255.255.255/32 dev lo");
    for (const QString& flags : {QStringLiteral("-n"), QStringLiteral("-rn")})
        if (RunTestInNamespace(flags, setup, {}, filter, kChildMark, QStringLiteral("1"), output,
                               exitCode))
            return true;
    return false;
}

bool OnlyLoopback() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (!(i.flags() & QNetworkInterface::IsLoopBack))
            return false;
    return true;
}

} // namespace

// "Aplicar" with all four fields "255" sends every datagram to the all-ones address with
// broadcast switched on; other broadcast addresses do not get it.
TEST(LinkBroadcast, AllOnesTargetIsSentAsBroadcastInAPrivateNetwork) {
    if (!qEnvironmentVariableIsSet(kChildMark)) {
        QString output;
        int exitCode = 0;
        if (!RunInPrivateNetwork(QStringLiteral("LinkBroadcast.*"), output, exitCode))
            GTEST_SKIP() << "no private network namespace here";
        EXPECT_EQ(exitCode, 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    // Never on the machine's network.
    ASSERT_TRUE(OnlyLoopback()) << "not inside a private network namespace";

    QStringList boxes;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.append(r.text);
        return kResultOk;
    });
    LoopbackPeer peer(QHostAddress::AnyIPv4);
    ASSERT_TRUE(peer.bound());
    LinkFixture f;
    LinkPorts ports;
    ports.sendPort = QString::number(FreeUdpPort());
    ports.controllerPort = peer.portText();
    f.link->setPorts(ports);
    f.link->setLocalHostLookup(
        FakeLocalHost(QStringLiteral("consola"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(f.link->FormCreate());

    f.setTopBar("255", "255", "255", "255");
    f.link->BitBtn6Click();
    EXPECT_TRUE(f.root.windowTitle().endsWith(QStringLiteral("[IP=255.255.255.255 -> *****]")));
    f.link->Fendrik("01", "02");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    ASSERT_TRUE(peer.waitFor(1));
    EXPECT_EQ(peer.received[0].bytes.size(), 15);
    EXPECT_EQ(f.link->contador_tx, 1);

    f.setTopBar("127", "255", "255", "255");
    f.link->BitBtn6Click();
    f.link->Fendrik("01", "02");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Não foi possível conectar o socket cliente !")});
    EXPECT_EQ(f.link->contador_tx, 1);
    SetMessageBoxHandler({});
}
