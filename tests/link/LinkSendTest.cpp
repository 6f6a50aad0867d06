#include "core/Frame.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"
#include "support/EventWaits.h"
#include "support/FakeLocalHost.h"
#include "support/LinkFixture.h"
#include "support/LoopbackPeer.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

// The one box text for every failure to bind or send on the client socket.
const QString kSocketFailure = QStringLiteral("Não foi possível conectar o socket cliente !");

// A link created as the window creates it, aimed at a test controller on 127.0.0.2, sending from
// and listening on ports of its own; boxes are recorded instead of shown.
class LinkSend : public ::testing::Test {
protected:
    // Boxes go to a list so tests can assert their text and count; the send port is a free one,
    // distinct from the peer's, so the peer can check which port datagrams come from. FormCreate
    // must succeed, since the local address it finds appears in the panel texts.
    void SetUp() override {
        ASSERT_TRUE(peer.bound());
        SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.append(r.text);
            return kResultOk;
        });
        ports.sendPort = QString::number(FreeUdpPort());
        ports.controllerPort = peer.portText();
        link().setPorts(ports);
        link().setLocalHostLookup(
            FakeLocalHost(QStringLiteral("consola"), QStringLiteral("127.0.0.1")));
        ASSERT_TRUE(link().FormCreate());
    }
    // Puts back the default box handler so that later tests do not append to this fixture's list
    // after the fixture is gone.
    void TearDown() override { SetMessageBoxHandler({}); }

    ControllerLink& link() { return *f.link; }
    QString tx() const { return f.controls.Label4->text(); }
    QString panel(int i) const { return f.controls.StatusPanels[i]->text(); }
    // Raises every flag a send touches, so expectFlagsCleared can tell which ones Fendrik resets
    // and which it keeps.
    void raiseFlags() {
        link().RespostaOK = link().RespostaNAK = link().RespostaPooling = link().Abortar = true;
        link().TimeOutResposta = link().PoolingAtivo = true;
    }
    // After any Fendrik call, successful or not, the four response flags are false, the timeout
    // and polling flags are untouched and the client socket is closed.
    void expectFlagsCleared() {
        EXPECT_FALSE(link().RespostaOK || link().RespostaNAK || link().RespostaPooling ||
                     link().Abortar);
        EXPECT_TRUE(link().TimeOutResposta && link().PoolingAtivo) << "kept as they were";
        EXPECT_FALSE(link().ClienteConectado);
        EXPECT_FALSE(link().WSocketClient->isOpen());
    }
    // Gives the datagram that the frame builder makes for the poll with the fixture's keys.
    QByteArray pollDatagram() {
        // Reads the keys from Edit56 and Edit57, the same fields the link uses, so the expected
        // datagram follows any key change the test makes.
        return DatagramaComando("01", "01", "02", f.controls.Edit56->text(),
                                f.controls.Edit57->text())
            .bytes;
    }
    // Gives queued socket events a window of 50 to arrive, so a check for nothing received is not
    // made too early.
    void settle() { ProcessEventsFor(50); }

    LoopbackPeer peer;
    LinkFixture f;
    LinkPorts ports;
    QStringList boxes;
};

} // namespace

// FormCreate resets MostraAviso, seq_pooling and PoolingAtivo either way; only when the local
// address is found does it store the address and host, zero the TX counter and rewrite panel 2.
// Otherwise it shows the box and leaves panel 2 as it was.
TEST(LinkFormCreate, StartValuesOrTheBoxWhenTheLocalAddressIsNotFound) {
    QStringList boxes;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.append(r.text);
        return kResultOk;
    });
    for (bool found : {true, false}) {
        SCOPED_TRACE(found ? "found" : "not found");
        boxes.clear();
        LinkFixture f;
        ControllerLink& link = *f.link;
        link.MostraAviso = false;
        link.seq_pooling = 7;
        link.PoolingAtivo = true;
        link.contador_tx = 5;
        f.controls.StatusPanels[2]->setText(QStringLiteral("antes"));
        link.setLocalHostLookup(
            found ? FakeLocalHost(QStringLiteral("consola"), QStringLiteral("10.1.2.3"))
                  : LocalHostNotFound(QStringLiteral("no address")));
        EXPECT_EQ(link.FormCreate(), found);
        EXPECT_TRUE(link.MostraAviso);
        EXPECT_EQ(link.seq_pooling, 1);
        EXPECT_FALSE(link.PoolingAtivo);
        if (found) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(link.ip_local, QStringLiteral("10.1.2.3"));
            EXPECT_EQ(link.host_local, QStringLiteral("consola"));
            EXPECT_EQ(link.contador_tx, 0);
            EXPECT_EQ(f.controls.StatusPanels[2]->text(), QStringLiteral(" TX: 0   /   RX: 0"));
        } else {
            EXPECT_EQ(boxes, QStringList{QStringLiteral("Não foi possível obter o IP Local")});
            EXPECT_EQ(f.controls.StatusPanels[2]->text(), QStringLiteral("antes"));
        }
    }
    SetMessageBoxHandler({});
}

TEST_F(LinkSend, DatagramArrivesByteForByteFromTheSendPortAndIsCounted) {
    raiseFlags();
    link().Fendrik("01", "02");
    ASSERT_TRUE(peer.waitFor(1));
    const QByteArray expected = pollDatagram();
    EXPECT_EQ(expected.size(), 15);
    EXPECT_EQ(peer.received[0].bytes, expected);
    EXPECT_EQ(peer.received[0].sender, QHostAddress(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(QString::number(peer.received[0].senderPort), ports.sendPort);
    EXPECT_EQ(tx(), BytesToHex(expected) + " (127.0.0.2)");
    EXPECT_EQ(panel(2), QStringLiteral(" TX: 1   /   RX: 0"));
    EXPECT_TRUE(boxes.isEmpty());
    expectFlagsCleared();

    link().Fendrik("13", "04");
    ASSERT_TRUE(peer.waitFor(2));
    EXPECT_EQ(panel(2), QStringLiteral(" TX: 2   /   RX: 0"));
}

// Holding the send port without sharing makes the link's bind fail: the box shows, the TX label
// already holds the datagram, the counter stays 0 and the flags are still cleared. Once the holder
// is gone the next send goes out without a second box.
TEST_F(LinkSend, SendPortHeldGivesTheBoxUncountedAndTheNextSendAfterReleaseWorks) {
    auto holder = std::make_unique<QUdpSocket>();
    ASSERT_TRUE(holder->bind(QHostAddress::AnyIPv4, ports.sendPort.toUShort(),
                             QAbstractSocket::DontShareAddress));
    raiseFlags();
    link().Fendrik("01", "02");
    EXPECT_EQ(boxes, QStringList{kSocketFailure});
    EXPECT_EQ(tx(), BytesToHex(pollDatagram()) + " (127.0.0.2)");
    EXPECT_EQ(link().contador_tx, 0);
    EXPECT_EQ(panel(2), QStringLiteral(" TX: 0   /   RX: 0"));
    expectFlagsCleared();

    holder.reset();
    link().Fendrik("01", "02");
    ASSERT_TRUE(peer.waitFor(1));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(panel(2), QStringLiteral(" TX: 1   /   RX: 0"));
}

// Typing a new address changes ip_qvenkalo at once, but sends keep going to ip_para_comunicar
// until BitBtn6Click copies it; that click also rewrites the title and panel 1, which shows the
// listening port from Edit30, here 4321.
TEST_F(LinkSend, TypedAddressIsTakenOnlyByAplicar) {
    LoopbackPeer other(QHostAddress(QStringLiteral("127.0.0.3")), peer.port());
    ASSERT_TRUE(other.bound());
    f.controls.Edit30->setText(QStringLiteral("4321"));
    f.setTopBar("127", "0", "0", "3");
    EXPECT_EQ(link().ip_qvenkalo(), QStringLiteral("127.0.0.3"));
    link().Fendrik("01", "02");
    ASSERT_TRUE(peer.waitFor(1));
    EXPECT_TRUE(tx().endsWith(" (127.0.0.2)"));

    const QString caption = f.root.windowTitle();
    link().BitBtn6Click();
    EXPECT_EQ(link().ip_para_comunicar, QStringLiteral("127.0.0.3"));
    EXPECT_EQ(f.root.windowTitle(), QStringLiteral("*** IP-FENDRIK v1.6a - " FENDRIK_MAKER_WEB
                                                   " ***   [IP=127.0.0.3 -> *****]"));
    EXPECT_NE(f.root.windowTitle(), caption);
    EXPECT_EQ(panel(1), QStringLiteral(" IP's: 127.0.0.1 (4321) <-> 127.0.0.3"));
    EXPECT_EQ(panel(2), QStringLiteral(" TX: 1   /   RX: 0"));
    link().Fendrik("01", "02");
    ASSERT_TRUE(other.waitFor(1));
    EXPECT_TRUE(tx().endsWith(" (127.0.0.3)"));
    EXPECT_EQ(peer.received.size(), 1);
}

// An empty octet field gives a text that is no address: every send fails until corrected.
TEST_F(LinkSend, DestinationWithAnEmptyOctetFailsUntilCorrected) {
    f.setTopBar("192", "168", "", "200");
    link().BitBtn6Click();
    // The fields are joined with dots as they stand, so the empty third field leaves two dots side
    // by side.
    EXPECT_EQ(link().ip_para_comunicar, QStringLiteral("192.168..200"));
    for (int i = 0; i < 2; ++i)
        link().Fendrik("01", "02");
    EXPECT_EQ(boxes, QStringList({kSocketFailure, kSocketFailure}));
    EXPECT_TRUE(tx().endsWith(" (192.168..200)"));
    EXPECT_EQ(link().contador_tx, 0);
    // The client socket is closed again after each failure, so the corrected address starts from a
    // closed socket.
    EXPECT_FALSE(link().WSocketClient->isOpen());

    f.aimAt("127.0.0.2");
    link().BitBtn6Click();
    link().Fendrik("01", "02");
    ASSERT_TRUE(peer.waitFor(1));
    EXPECT_EQ(link().contador_tx, 1);
}

// Each bad field is refused before any socket is used: its FrameErrorText box shows, the TX label
// keeps its last text and the flags are cleared. 486 hex characters are 243 data bytes, which the
// builder refuses as too long.
TEST_F(LinkSend, RefusedFrameInputNamesTheFieldAndSendsNothing) {
    const struct {
        const char* name;
        const char* k1;
        const char* k2;
        QString comando;
        QString dados;
        FrameError error;
    } rows[] = {
        {"empty K1", "", "00", "01", "02", FrameError::K1},
        {"K1 not hex", "G1", "00", "01", "02", FrameError::K1},
        {"K2 of one character", "00", "1", "01", "02", FrameError::K2},
        {"command of one character", "00", "00", "1", "02", FrameError::CommandCode},
        {"data not hex", "00", "00", "01", "0G", FrameError::Data},
        {"243 data bytes", "00", "00", "01", QString(486, u'A'), FrameError::DataTooLong},
    };
    const QString txBefore = tx();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        f.controls.Edit56->setText(QString::fromLatin1(row.k1));
        f.controls.Edit57->setText(QString::fromLatin1(row.k2));
        raiseFlags();
        link().Fendrik(row.comando, row.dados);
        EXPECT_EQ(boxes, QStringList{FrameErrorText(row.error)});
        EXPECT_EQ(tx(), txBefore);
        expectFlagsCleared();
    }
    // Waits before the final checks so that any datagram that did go out would have arrived.
    settle();
    EXPECT_TRUE(peer.received.isEmpty());
    EXPECT_EQ(panel(2), QStringLiteral(" TX: 0   /   RX: 0"));
}

// A send started while another datagram holds the socket fails on its own and leaves the
// other one to go out and be counted.
TEST_F(LinkSend, SendInsideAnotherSendsWaitLeavesThatSendAlone) {
    bool nested = false;
    // SessionConnected fires while the outer send holds the socket; the flag limits the nested
    // send to one, which must fail with the socket box while the outer poll still goes out and is
    // the only one counted.
    QObject::connect(link().WSocketClient, &SendingSocket::SessionConnected, [&](int) {
        if (nested)
            return;
        nested = true;
        link().Fendrik("13", "04");
    });
    link().Fendrik("01", "02");
    EXPECT_EQ(boxes, QStringList{kSocketFailure});
    ASSERT_TRUE(peer.waitFor(1));
    settle();
    ASSERT_EQ(peer.received.size(), 1);
    EXPECT_EQ(peer.received[0].bytes, pollDatagram());
    EXPECT_EQ(panel(2), QStringLiteral(" TX: 1   /   RX: 0"));
    EXPECT_FALSE(link().WSocketClient->isOpen());
}

// ConectaSocketServer binds the port typed in Edit30 and writes it into panel 1; opening another
// port releases the previous one. A held, empty or non-numeric port makes it return false, without
// a box and with panel 1 unchanged.
TEST_F(LinkSend, ListeningSocketOpensReopensAndKeepsPanelOneOnFailure) {
    const quint16 first = FreeUdpPort();
    const quint16 second = FreeUdpPort();
    ASSERT_NE(first, second);
    // A bind without sharing tells whether any socket still holds the port; the probe socket
    // closes when it goes out of scope.
    auto portFree = [](quint16 port) {
        QUdpSocket probe;
        return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
    };

    f.controls.Edit30->setText(QString::number(first));
    ASSERT_TRUE(link().ConectaSocketServer());
    const QString opened = QStringLiteral(" IP's: 127.0.0.1 (%1) <-> 127.0.0.2").arg(first);
    EXPECT_EQ(panel(1), opened);
    EXPECT_FALSE(portFree(first));

    f.controls.Edit30->setText(QString::number(second));
    ASSERT_TRUE(link().ConectaSocketServer());
    EXPECT_TRUE(portFree(first)) << "the old port is given back";
    EXPECT_FALSE(portFree(second));
    const QString reopened = QStringLiteral(" IP's: 127.0.0.1 (%1) <-> 127.0.0.2").arg(second);
    EXPECT_EQ(panel(1), reopened);

    QUdpSocket holder;
    // Holding the first port again makes the switch back to it fail.
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, first, QAbstractSocket::DontShareAddress));
    for (const QString& text : {QString::number(first), QString(), QStringLiteral("25x2")}) {
        SCOPED_TRACE(text.toStdString());
        f.controls.Edit30->setText(text);
        EXPECT_FALSE(link().ConectaSocketServer());
        EXPECT_EQ(panel(1), reopened);
    }
    EXPECT_TRUE(boxes.isEmpty()) << "the callers show the box";
    // Closing the listening socket leaves it not open.
    link().CloseServerSocket();
    EXPECT_FALSE(link().WSocketServer->isOpen());
}
