/*
 * Tests the controller simulator used by the link tests: it must take apart the datagrams the
 * frame builder makes, reject damaged ones with a fault text, and record received commands and
 * answer them as its script says. The script's replies may be delayed, raw or sent from another
 * address. The console side reads them back through a plain UDP socket.
 */
#include "support/ControllerSimulator.h"
#include "support/EventWaits.h"

#include "core/Frame.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

TEST(ControllerSimulator, TakesApartWhatTheLinkBuilds) {
    const Datagrama d = DatagramaComando("01", "18", "01020003FF", "3C", "A7");
    ASSERT_TRUE(d.ok());
    // Parsing needs the same two keys the datagram was built with.
    const ParsedCommand ok = ParseCommandDatagram(d.bytes, 0x3C, 0xA7);
    EXPECT_TRUE(ok.valid) << ok.fault.toStdString();
    EXPECT_EQ(ok.address, 0x01);
    EXPECT_EQ(ok.code, 0x18);
    EXPECT_EQ(ok.payloadHex(), QStringLiteral("01020003FF"));

    // Flips the lowest bit of one byte in a copy, leaving the original datagram for the other
    // rows.
    const auto corrupt = [&](int at) {
        QByteArray b = d.bytes;
        b[at] = char(b[at] ^ 0x01);
        return b;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        quint8 k1;
    } faults[] = {
        {"wrong keys", d.bytes, 0x3D},
        {"outer length", corrupt(0), 0x3C},
        {"outer tag", corrupt(2), 0x3C},
        {"payload byte (checksum)", corrupt(9), 0x3C},
        {"trailer", corrupt(int(d.bytes.size()) - 1), 0x3C},
        {"too short", d.bytes.left(13), 0x3C},
    };
    // Each damage, from a wrong key to a datagram cut to 13 bytes, must end invalid with a fault
    // text saying why.
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        const ParsedCommand p = ParseCommandDatagram(f.bytes, f.k1, 0xA7);
        EXPECT_FALSE(p.valid);
        EXPECT_FALSE(p.fault.isEmpty());
    }
}

// A plain socket stands in for the console: the simulator records its command and answers by
// script, from its own address or from another one.
TEST(ControllerSimulator, RecordsAndAnswersByScript) {
    ControllerSimulator sim(0x11, 0x22);
    ASSERT_TRUE(sim.start());
    QUdpSocket console;
    ASSERT_TRUE(console.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    sim.setConsole(console.localPort());
    // For each command the script returns a reply frame with the command's payload after a delay
    // of 20, and the raw bytes "odd" at once from 127.0.0.3.
    sim.setScript([&](const ControllerSimulator::ReceivedCommand& c) {
        return QList<ControllerSimulator::Reply>{sim.reply(0x81, c.payload, 20),
                                                 {QByteArray("odd"), 0, "127.0.0.3"}};
    });

    const Datagrama d = DatagramaComando("01", "13", "04", "11", "22");
    console.writeDatagram(d.bytes, QHostAddress(sim.address()), sim.port());
    ASSERT_TRUE(sim.waitForCommands(1));
    const auto& cmd = sim.commands()[0];
    EXPECT_TRUE(cmd.valid());
    EXPECT_EQ(cmd.code, 0x13);
    EXPECT_EQ(cmd.raw, d.bytes);
    EXPECT_EQ(cmd.sender, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(cmd.senderPort, console.localPort());

    QList<QNetworkDatagram> got;
    ASSERT_TRUE(WaitUntil([&] {
        while (console.hasPendingDatagrams())
            got << console.receiveDatagram();
        return got.size() >= 2;
    }));
    // The undelayed one comes first.
    EXPECT_EQ(got[0].data(), QByteArray("odd"));
    EXPECT_EQ(got[0].senderAddress(), QHostAddress(QStringLiteral("127.0.0.3")));
    // Applying Cifrar with the simulator's keys to what arrived yields the plain reply frame
    // carrying the command's one data byte, 04.
    EXPECT_EQ(Cifrar(got[1].data(), 0x11, 0x22), ReplyFrame(0x81, QByteArray(1, '\x04')));
    EXPECT_EQ(got[1].senderAddress(), QHostAddress(sim.address()));
    EXPECT_EQ(got[1].senderPort(), sim.port());
}

} // namespace
