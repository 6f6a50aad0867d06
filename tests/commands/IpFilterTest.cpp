/*
 * Checks the filter button, whose handler reads twenty octet fields and sends one UDP datagram
 * straight to the target's filter port: a three-byte prefix, then one byte per field. A
 * LoopbackPeer bound at that port collects what arrives, while the console's simulator shows that
 * nothing took the framed command path. The tests cover the byte order, an empty field, and a send
 * port already held by another socket.
 */
#include "commands/CommandSet.h"
#include "console/pages/FiltrosPage.h"
#include "core/Conversions.h"
#include "core/NetworkPayloads.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"
#include "support/ConsoleOnLoopback.h"
#include "support/LoopbackPeer.h"
#include "support/QtPrint.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

// The fields row by row, each row first octet first.
const char* const kFields[] = {"Edit16", "Edit17", "Edit29", "Edit40", "Edit42", "Edit43", "Edit44",
                               "Edit45", "Edit46", "Edit47", "Edit48", "Edit49", "Edit4",  "Edit13",
                               "Edit14", "Edit15", "Edit41", "Edit50", "Edit51", "Edit52"};

// Copies the first three bytes of kFilterPrefix, which every expected datagram starts with.
QByteArray Prefix() {
    return QByteArray(reinterpret_cast<const char*>(kFilterPrefix.data()), 3);
}

// console is declared before peer, so it is built first; peer's initializer reads the filter port
// from console's link and needs it built.
class IpFilter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(console.ok());
        ASSERT_TRUE(peer.bound());
    }
    ControllerLink& link() { return console.link(); }
    // Calls the handler directly, so an error it throws reaches the test as an exception instead
    // of an error box.
    void press() { console.form().commands()->BitBtn9Click(); }
    // Nothing more arrives at the filter port within a short while.
    bool nothingMoreThan(int count) { return !peer.waitFor(count + 1, 200); }

    ConsoleOnLoopback console;
    LoopbackPeer peer{QHostAddress(QStringLiteral("127.0.0.2")),
                      quint16(console.link().ports().filterPort.toUInt())};
};

} // namespace

TEST_F(IpFilter, GoesUnframedToTheTargetsFilterPortAndLeavesTheLinkAlone) {
    // An address typed but not taken stays unused.
    console.control<QLineEdit>("Edit19")->setText("5");
    // Both answer flags are set and the transmit label and counters recorded first, so the checks
    // below show the filter send leaves them as they were.
    link().RespostaOK = true;
    link().RespostaNAK = true;
    const QString txLine = console.control<QLabel>("Label4")->text();
    const QString counters = link().controls().StatusPanels[2]->text();

    press();
    press();

    ASSERT_TRUE(peer.waitFor(2));
    EXPECT_TRUE(nothingMoreThan(2));
    for (const ReceivedDatagram& d : peer.received) {
        // With the fields at their starting texts each datagram is the prefix followed by twenty
        // zero bytes.
        EXPECT_EQ(d.bytes, Prefix() + QByteArray(20, '\0'));
        EXPECT_EQ(d.sender, QHostAddress(QStringLiteral("127.0.0.1")));
        EXPECT_EQ(QString::number(d.senderPort), link().ports().sendPort);
    }
    EXPECT_TRUE(console.sim.commands().isEmpty());
    EXPECT_TRUE(link().RespostaOK);
    EXPECT_TRUE(link().RespostaNAK);
    EXPECT_EQ(link().contador_tx, 0);
    EXPECT_EQ(console.control<QLabel>("Label4")->text(), txLine);
    EXPECT_EQ(link().controls().StatusPanels[2]->text(), counters);
    EXPECT_FALSE(link().WSocketClient->isOpen());
    EXPECT_FALSE(link().ClienteConectado);
    EXPECT_TRUE(console.boxes.isEmpty());
}

TEST_F(IpFilter, CarriesTheFieldsRowByRow) {
    QByteArray expected = Prefix();
    // value runs 255, 242, 229 and so on down to 8 at i = 19, so each fits a byte and a field sent
    // out of place changes the bytes.
    for (int i = 0; i < 20; ++i) {
        const int value = 255 - i * 13;
        console.control<QLineEdit>(kFields[i])->setText(QString::number(value));
        expected.append(char(value));
    }
    press();
    ASSERT_TRUE(peer.waitFor(1));
    EXPECT_EQ(peer.received[0].bytes, expected);
}

TEST_F(IpFilter, AnEmptyFieldSendsNothing) {
    console.control<QLineEdit>("Edit52")->setText(QString());
    try {
        press();
        ADD_FAILURE() << "no error";
    } catch (const HandlerError& e) {
        EXPECT_EQ(e.message(), "'' is not a valid integer value");
    }
    EXPECT_TRUE(nothingMoreThan(0));
    EXPECT_FALSE(link().WSocketClient->isOpen());
}

// holder takes the send port exclusively, so the link's own bind fails; the answer hook records
// whether the socket was already closed when the error box came up.
TEST_F(IpFilter, ASocketFailureClosesTheSocketBeforeTheErrorBox) {
    auto holder = std::make_unique<QUdpSocket>();
    ASSERT_TRUE(holder->bind(QHostAddress(QStringLiteral("127.0.0.1")),
                             quint16(link().ports().sendPort.toUInt()),
                             QAbstractSocket::DontShareAddress));
    bool closedWhenShown = false;
    console.answer = [&](const MessageBoxRequest&) {
        closedWhenShown = !link().WSocketClient->isOpen() && !link().ClienteConectado;
        return kResultOk;
    };
    // Clicked, so the failure takes the application's way to the error box.
    QTest::mouseClick(console.form().filtros()->BitBtn9, Qt::LeftButton);
    ASSERT_EQ(console.boxes.size(), 1);
    EXPECT_EQ(console.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(console.boxes[0].caption, kApplicationTitle);
    EXPECT_TRUE(console.boxes[0].text.contains("cannot bind"))
        << console.boxes[0].text.toStdString();
    EXPECT_TRUE(closedWhenShown);
    EXPECT_TRUE(nothingMoreThan(0));

    // Once the port is free again, both paths send from a closed socket.
    holder.reset();
    press();
    EXPECT_TRUE(peer.waitFor(1));
    link().Fendrik("0E", "07");
    EXPECT_TRUE(console.sim.waitForCommands(1));
}
