// A failure in a handler of each kind of event ends that handler where the event reached our
// code: the operator sees its box, the failure never unwinds through the toolkit (nothing in
// these tests catches it, so one that did would end the test), and the window goes on working.
#include "core/Conversions.h"
#include "link/ControllerLink.h"
#include "link/HandlerGuard.h"
#include "link/MessageBoxes.h"
#include "support/ConsoleOnLoopback.h"
#include "support/EventWaits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <memory>

using namespace fendrik;
using namespace fendrik::test;

namespace {

const QString kSendFailure = QStringLiteral("Não foi possível conectar o socket cliente !");
const QString kDigitsOnly = QStringLiteral("Só é permitido digitar NÚMEROS neste campo !");

struct Box {
    QString caption;
    QString text;
    bool operator==(const Box& o) const { return caption == o.caption && text == o.text; }
};

void PrintTo(const Box& box, std::ostream* os) {
    *os << "[" << box.caption.toStdString() << "] " << box.text.toStdString();
}

Box HandlerFailureBox(const char* text) {
    return {kApplicationTitle, QString::fromUtf8(text)};
}

class HandlerFailure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(console.ok());
        setDelay("50");
    }
    void TearDown() override {
        link().PoolingAtivo = false;
        link().TimerPooling->setEnabled(false);
        link().TimerTOut1->setEnabled(false);
    }

    ControllerLink& link() { return console.link(); }
    template <typename W = QWidget> W* control(const char* name) {
        return console.control<W>(name);
    }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Past the field's own correction, which keeps digits only.
    void setDelay(const char* text) {
        QLineEdit* delay = control<QComboBox>("ComboBox9")->lineEdit();
        const QSignalBlocker noCorrection(delay);
        delay->setText(QString::fromLatin1(text));
    }
    // The focus goes on to the next control (the window is not shown, so it is told directly).
    static void leave(QWidget* field) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
    // Every box from now on whose caption is `caption` fails in the operator's hands.
    void failBoxesCaptioned(const QString& caption) {
        console.answer = [caption](const MessageBoxRequest& r) -> qint16 {
            if (r.caption == caption)
                throw HandlerError(QStringLiteral("falha de teste"));
            return kResultOk;
        };
    }
    QList<Box> boxes() const {
        QList<Box> out;
        for (const MessageBoxRequest& r : console.boxes)
            out << Box{r.caption, r.text};
        return out;
    }

    // Polling by its button, answered by the controller: a click, the timers' ticks, a send and
    // the receive path all still do their work.
    void expectWindowWorks() {
        console.answer = {};
        console.boxes.clear();
        setDelay("200"); // answers come inside the time-out also on a stalled machine
        console.sim.answerWith(0x82);
        const qint64 received = link().contador_rx;
        click("SpeedButton2");
        EXPECT_TRUE(WaitUntil([&] { return link().contador_rx >= received + 2; }));
        click("SpeedButton2");
        EXPECT_FALSE(link().PoolingAtivo);
        EXPECT_TRUE(console.boxes.isEmpty());
    }

    ConsoleOnLoopback console;
};

TEST_F(HandlerFailure, ClickShowsTheApplicationBox) {
    control<QLineEdit>("Edit52")->setText(QString());
    click("BitBtn9");
    EXPECT_EQ(boxes(), QList<Box>{HandlerFailureBox("'' is not a valid integer value.")});
    EXPECT_FALSE(link().WSocketClient->isOpen());
    expectWindowWorks();
}

// The reply wait's failure ends the click that waits, not only the wait's step: nothing after
// the first command goes out, and the wait counts no time-out.
TEST_F(HandlerFailure, ClickEndsAtAFailureInItsReplyWait) {
    for (const char* box : {"CheckBox13", "CheckBox15", "CheckBox16", "CheckBox17"})
        control<QCheckBox>(box)->setChecked(true);
    setDelay("x");
    const qint64 timeOuts = link().contador_timeout;
    click("BitBtn4");
    EXPECT_EQ(boxes(), QList<Box>{HandlerFailureBox("'x' is not a valid integer value.")});
    ASSERT_TRUE(console.sim.waitForCommands(1));
    ProcessEventsFor(100);
    EXPECT_EQ(console.sim.commands().size(), 1);
    EXPECT_EQ(console.sim.commands()[0].parsed.payloadHex(), QStringLiteral("09"));
    EXPECT_EQ(link().contador_timeout, timeOuts);
    expectWindowWorks();
}

// The tick fails before its poll; the timer goes on and the next tick polls.
TEST_F(HandlerFailure, TimerTickShowsTheApplicationBox) {
    console.sim.answerWith(0x82);
    console.answer = [this](const MessageBoxRequest&) {
        setDelay("20");
        return kResultOk;
    };
    setDelay("abc");
    click("SpeedButton2");
    ASSERT_TRUE(console.sim.waitForCommands(1));
    EXPECT_EQ(boxes(), QList<Box>{HandlerFailureBox("'abc' is not a valid integer value.")});
    click("SpeedButton2");
    expectWindowWorks();
}

// A change handler fails when its own box does: the failure goes to the application box and
// the field keeps what was typed.
TEST_F(HandlerFailure, TextChangeShowsTheApplicationBox) {
    failBoxesCaptioned(QStringLiteral("Erro !"));
    auto* field = control<QLineEdit>("Edit20");
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("8a"));
    EXPECT_EQ(boxes(), (QList<Box>{{QStringLiteral("Erro !"), kDigitsOnly},
                                   HandlerFailureBox("falha de teste.")}));
    EXPECT_EQ(field->text(), QStringLiteral("8a"));

    // The next change is corrected as usual.
    console.answer = {};
    console.boxes.clear();
    QTest::keyClicks(field, QStringLiteral("b"));
    EXPECT_EQ(boxes(), (QList<Box>{{QStringLiteral("Erro !"), kDigitsOnly}}));
    EXPECT_EQ(field->text(), QStringLiteral("8"));
    expectWindowWorks();
}

// Leaving the local port field with a port that cannot be opened, when its box fails.
TEST_F(HandlerFailure, WindowEventShowsTheApplicationBox) {
    failBoxesCaptioned(QStringLiteral("Erro !"));
    auto* port = control<QLineEdit>("Edit30");
    const QString open = port->text();
    port->setText(QStringLiteral("99999"));
    leave(port);
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0].caption, QStringLiteral("Erro !"));
    EXPECT_EQ(boxes()[1], HandlerFailureBox("falha de teste."));

    console.answer = {};
    port->setText(open);
    leave(port);
    EXPECT_TRUE(link().WSocketServer->isOpen());
    expectWindowWorks();
}

class SocketFailure : public HandlerFailure {
protected:
    void SetUp() override {
        HandlerFailure::SetUp();
        control<QCheckBox>("CheckBox14")->setChecked(true); // "AC": each record is confirmed
        // The sending socket cannot take its port: the confirmation's send fails.
        holder = std::make_unique<QUdpSocket>();
        ASSERT_TRUE(holder->bind(QHostAddress(QStringLiteral("127.0.0.1")),
                                 quint16(link().ports().sendPort.toUInt()),
                                 QAbstractSocket::DontShareAddress));
    }
    void sendEventRecord() {
        console.sim.send(
            console.sim.reply(0x83, QByteArray::fromHex("00000000370925183014251205")));
    }
    int eventLines() { return control<QPlainTextEdit>("Memo1")->blockCount(); }

    std::unique_ptr<QUdpSocket> holder;
};

// The send fails inside the receive path: the send's own box, and the datagram is counted.
TEST_F(SocketFailure, ReadableShowsTheSendBox) {
    const qint64 received = link().contador_rx;
    sendEventRecord();
    ASSERT_TRUE(WaitUntil([&] { return link().contador_rx > received; }));
    EXPECT_EQ(boxes(), (QList<Box>{{QStringLiteral("Erro !"), kSendFailure}}));
    EXPECT_TRUE(control<QPlainTextEdit>("Memo1")->toPlainText().contains("Cartão: 37092518"));
    EXPECT_TRUE(link().WSocketServer->isOpen());
    holder.reset();
    expectWindowWorks();
}

// A failure that leaves the dispatch drops the rest of that datagram without a message; the
// listening socket stays open and the next datagram is handled.
TEST_F(SocketFailure, ReadableFailureIsDroppedWithoutABox) {
    failBoxesCaptioned(QStringLiteral("Erro !"));
    const qint64 received = link().contador_rx;
    sendEventRecord();
    ASSERT_TRUE(WaitUntil([&] { return !console.boxes.isEmpty(); }));
    ProcessEventsFor(100);
    EXPECT_EQ(boxes(), (QList<Box>{{QStringLiteral("Erro !"), kSendFailure}}));
    EXPECT_EQ(link().contador_rx, received);
    EXPECT_TRUE(link().WSocketServer->isOpen());

    console.answer = {};
    console.boxes.clear();
    sendEventRecord();
    ASSERT_TRUE(WaitUntil([&] { return link().contador_rx > received; }));
    EXPECT_EQ(boxes(), (QList<Box>{{QStringLiteral("Erro !"), kSendFailure}}));
    holder.reset();
    expectWindowWorks();
}

} // namespace
