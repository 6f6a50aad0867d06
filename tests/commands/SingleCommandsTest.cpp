// The one-button commands, the events page and the raw command against the test controller.
#include "commands/CommandSet.h"
#include "core/Conversions.h"
#include "link/ControllerLink.h"
#include "support/ConsoleOnLoopback.h"
#include "support/EventWaits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;
using Sim = ControllerSimulator;

namespace {

// The one command code the fixture's script answers; nonPolls drops it, so each test sees only
// what its clicks sent.
constexpr quint8 kPoll = 0x01;

// Each test gets a fresh console wired to the loopback simulator; the script set in SetUp stays in
// force unless a test installs its own, as the wait tests do.
class SingleCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(console.ok());
        // A short reply delay keeps the tests quick, since every command under test waits out its
        // delay unanswered; the raw-command wait test raises it to 1000 where an answer must
        // count.
        console.control<QComboBox>("ComboBox9")->setEditText(QStringLiteral("50"));
        // Polls get their answer; the commands under test get none.
        console.sim.setScript([this](const Sim::ReceivedCommand& c) -> QList<Sim::Reply> {
            if (c.code == kPoll)
                return {console.sim.reply(0x82)};
            return {};
        });
    }
    // Turns polling and both timers off straight on the link, whatever the test left running, so
    // no poll or time-out fires after the test body.
    void TearDown() override {
        link().PoolingAtivo = false;
        link().TimerPooling->setEnabled(false);
        link().TimerTOut1->setEnabled(false);
    }

    ControllerLink& link() { return console.link(); }
    void click(const char* name) { console.control<QPushButton>(name)->click(); }

    // Starts polling and waits for its first answered poll.
    void startPolling() {
        // Counting first makes before + 1 mean the first poll sent after this click, not one left
        // over from an earlier row.
        const int before = int(console.sim.commands().size());
        click("SpeedButton2");
        ASSERT_TRUE(link().PoolingAtivo);
        ASSERT_TRUE(console.sim.waitForCommands(before + 1));
        // The flag turns true only once a poll has been answered, so the clicks that follow meet
        // polling that has completed a round trip.
        ASSERT_TRUE(WaitUntil([&] { return link().RespostaPooling; }));
    }

    // The commands received besides polls, once every one sent has arrived.
    QList<Sim::ReceivedCommand> nonPolls() {
        // Settling first lets every command already sent reach the simulator; polls are dropped
        // because polling may keep running during the click.
        console.settle();
        QList<Sim::ReceivedCommand> out;
        for (const auto& c : console.sim.commands())
            if (c.code != kPoll)
                out << c;
        return out;
    }

    // Holds the simulator, the link, the form, the recorded message boxes and the hook that
    // answers them; tests reach everything through it.
    ConsoleOnLoopback console;
};

const QString kClearMemoryQuestion =
    QStringLiteral("Deseja eliminar TODOS os registros da memória ?");
const QString kClearEventsQuestion =
    QStringLiteral("Deseja eliminar todos os registros de eventos ?");

} // namespace

// Each button with polling running: the command it sends, whether it asks first and whether it
// ends polling.
TEST_F(SingleCommands, EachButtonSendsItsCommand) {
    // One row per button: the code and payload hex of the single non-poll command, whether
    // PoolingAtivo must be false afterwards, and the question, where an empty one means no box at
    // all.
    const struct {
        const char* button;
        int code; // -1: nothing is sent
        const char* payload;
        bool stopsPolling;
        QString question;
    } rows[] = {
        {"BitBtn13", 0x0B, "02", false, {}},
        {"SpeedButton14", 0x25, "01080000", false, {}},
        {"SpeedButton3", 0x25, "00080000", false, {}},
        {"SpeedButton7", 0x13, "04", false, {}},
        {"Button2",
         0x05,
         "4142434445464748494A4B4C4D4E4F50"
         "6162636465666768696A6B6C6D6E6F70"
         "0108",
         false,
         {}},
        {"Button1", 0x06, "0A0A03", false, {}},
        {"Button3", 0x0E, "07", false, {}},
        {"BitBtn1", -1, "", false, {}},
        {"SpeedButton1", 0x14, "00", true, {}},
        {"SpeedButton10", 0x0E, "0A", true, {}},
        {"SpeedButton11", 0x03, "00000000", true, {}},
        {"SpeedButton6", 0x0E, "05", true, kClearMemoryQuestion},
        {"SpeedButton4", 0x0E, "04", true, kClearEventsQuestion},
    };
    // The rows share one console, so a row that stopped polling leaves it off; after SpeedButton1,
    // for example, the loop starts polling again before SpeedButton10.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        if (!link().PoolingAtivo)
            startPolling();
        // Clearing the simulator's log and the boxes lets each row see only what its own click
        // produced.
        console.sim.clearCommands();
        console.boxes.clear();

        click(row.button);

        const auto sent = nonPolls();
        if (row.code < 0) {
            // BitBtn1 is the one row with code -1: its work stays on screen and nothing reaches
            // the controller.
            EXPECT_TRUE(sent.isEmpty());
        } else {
            ASSERT_EQ(sent.size(), 1);
            EXPECT_TRUE(sent[0].valid()) << sent[0].parsed.fault.toStdString();
            EXPECT_EQ(sent[0].code, row.code);
            EXPECT_EQ(sent[0].parsed.payloadHex(), QString::fromLatin1(row.payload));
        }
        // The question rows still expect their command, so the console's default answer lets the
        // clearing go ahead.
        EXPECT_EQ(link().PoolingAtivo, !row.stopsPolling);
        if (row.question.isEmpty()) {
            EXPECT_TRUE(console.boxes.isEmpty());
        } else {
            ASSERT_EQ(console.boxes.size(), 1);
            EXPECT_EQ(console.boxes[0].kind, BoxKind::Question);
            EXPECT_EQ(console.boxes[0].caption, QStringLiteral("Confirmação."));
            EXPECT_EQ(console.boxes[0].text, row.question);
        }
    }
}

// Without polling, three clicks send 00, FF, 00: the button flips between the two payloads on each
// click, starting with 00.
TEST_F(SingleCommands, OutputsTestAlternatesOnAndOff) {
    for (int i = 0; i < 3; ++i)
        click("SpeedButton1");
    const auto sent = nonPolls();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].parsed.payloadHex(), QStringLiteral("00"));
    EXPECT_EQ(sent[1].parsed.payloadHex(), QStringLiteral("FF"));
    EXPECT_EQ(sent[2].parsed.payloadHex(), QStringLiteral("00"));
}

// Polling ends before the question, so a declined question leaves it stopped.
TEST_F(SingleCommands, DeclinedClearingSendsNothingButPollingStaysStopped) {
    for (const char* button : {"SpeedButton6", "SpeedButton4"}) {
        SCOPED_TRACE(button);
        startPolling();
        console.sim.clearCommands();
        bool pollingWhenAsked = true;
        // The hook runs while the box is up, so it records whether polling was already off at the
        // moment of asking.
        console.answer = [&](const MessageBoxRequest&) -> qint16 {
            pollingWhenAsked = link().PoolingAtivo;
            return kResultNo;
        };
        click(button);
        EXPECT_FALSE(pollingWhenAsked);
        EXPECT_FALSE(link().PoolingAtivo);
        // The start button's caption back at its idle text shows the window also treats polling as
        // stopped.
        EXPECT_EQ(console.control<QPushButton>("SpeedButton2")->text(),
                  QStringLiteral("Iniciar Pooling"));
        EXPECT_TRUE(nonPolls().isEmpty());
    }
    // Closing the box without a button counts as "no" too.
    console.answer = [](const MessageBoxRequest&) -> qint16 { return kResultClosed; };
    // Polling is already off from the loop, so only the closed answer is under test here.
    click("SpeedButton6");
    EXPECT_TRUE(nonPolls().isEmpty());
}

TEST_F(SingleCommands, ConfirmEventSendsTheLastCardCode) {
    // The simulator sends a reply with code 0x89 unprompted; the test expects the link to keep its
    // first four payload bytes, as hex, in ultimo_cartao.
    console.sim.send(console.sim.reply(0x89, QByteArray::fromHex("1234ABCD02")));
    ASSERT_TRUE(WaitUntil([&] { return link().ultimo_cartao == QStringLiteral("1234ABCD"); }));
    click("SpeedButton11");
    const auto sent = nonPolls();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].code, 0x03);
    // Four zero bytes lead, then the card code: 00000000 followed by 1234ABCD. With no card seen,
    // the first test's row gets only 00000000.
    EXPECT_EQ(sent[0].parsed.payloadHex(), QStringLiteral("000000001234ABCD"));
}

TEST_F(SingleCommands, ClearScreenEmptiesTheEventList) {
    auto* memo = console.control<QPlainTextEdit>("Memo1");
    memo->setPlainText(QStringLiteral("Evento On-Line - Cartão: 1234ABCD (Leitora: 02)"));
    click("BitBtn1");
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST_F(SingleCommands, RawCommandGoesAsTyped) {
    // One hundred hex digits, fifty bytes, the most Edit55's limit of 100 characters lets in.
    static constexpr char kFiftyBytes[] =
        "0102030405060708090A0102030405060708090A0102030405060708090A"
        "0102030405060708090A0102030405060708090A";
    // Code text goes to Edit54 and data to Edit55; an odd count of data digits drops the last one,
    // as 0A0 sent as 0A, and a code of one digit or none is refused with an Error box.
    const struct {
        const char* name;
        const char* code;
        const char* data;
        int sentCode; // -1: refused, nothing sent
        const char* payload;
    } rows[] = {
        {"code and data", "0E", "07", 0x0E, "07"},
        {"odd data loses its last digit", "13", "0A0", 0x13, "0A"},
        {"empty data", "25", "", 0x25, ""},
        {"fifty data bytes, as many as the field holds", "06", kFiftyBytes, 0x06, kFiftyBytes},
        {"one-character code", "1", "02", -1, ""},
        {"empty code", "", "02", -1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        console.sim.clearCommands();
        console.boxes.clear();
        console.control<QLineEdit>("Edit54")->setText(QString::fromLatin1(row.code));
        console.control<QLineEdit>("Edit55")->setText(QString::fromLatin1(row.data));
        click("BitBtn14");
        const auto sent = nonPolls();
        // Checked before the branch: the button must be back on both when the command went out and
        // when it was refused.
        EXPECT_TRUE(console.control<QPushButton>("BitBtn14")->isEnabled());
        if (row.sentCode < 0) {
            EXPECT_TRUE(sent.isEmpty());
            ASSERT_EQ(console.boxes.size(), 1);
            EXPECT_EQ(console.boxes[0].kind, BoxKind::Error);
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].code, row.sentCode);
        EXPECT_EQ(sent[0].parsed.payloadHex(), QString::fromLatin1(row.payload));
        EXPECT_TRUE(console.boxes.isEmpty());
    }
}

// The button is off from the start of the operation until its wait has ended, and the wait runs
// its course when the controller stays silent.
TEST_F(SingleCommands, RawCommandButtonIsDisabledUntilItsWaitEnds) {
    auto* button = console.control<QPushButton>("BitBtn14");
    bool enabledAtArrival = true;
    // Replacing the fixture's script leaves every command unanswered and records the button state
    // the instant the simulator sees it.
    console.sim.setScript([&](const Sim::ReceivedCommand&) -> QList<Sim::Reply> {
        enabledAtArrival = button->isEnabled();
        return {};
    });
    const qint64 timeoutsBefore = link().contador_timeout;
    click("BitBtn14");
    // Polling never started, so the single command is the raw one; the checks right after click
    // expect its whole wait to have run inside the click.
    ASSERT_EQ(console.sim.commands().size(), 1);
    EXPECT_FALSE(enabledAtArrival);
    EXPECT_EQ(link().contador_timeout, timeoutsBefore + 1);
    EXPECT_TRUE(button->isEnabled());

    // An answered command ends the wait without a time-out (a delay long enough for the answer
    // to count also when the machine stalls).
    console.control<QComboBox>("ComboBox9")->setEditText(QStringLiteral("1000"));
    // The simulator is set to answer with code 0x81, so this second click must leave the time-out
    // counter where the first left it.
    console.sim.answerWith(0x81);
    click("BitBtn14");
    EXPECT_EQ(link().contador_timeout, timeoutsBefore + 1);
    EXPECT_TRUE(button->isEnabled());
}

// A delay that is no number ends the operation with the run-time's error, and the button must not
// stay off for the rest of the run. (The field's correction would put "500" back at once.)
TEST_F(SingleCommands, RawCommandButtonComesBackAfterABadDelay) {
    auto* delay = console.control<QComboBox>("ComboBox9");
    // Blocking the combo's signals keeps the empty text in place; otherwise the correction would
    // write 500 back before the handler reads it.
    const QSignalBlocker noCorrection(delay);
    delay->setEditText(QString());
    auto* button = console.control<QPushButton>("BitBtn14");
    // The handler is called directly so EXPECT_THROW can catch the HandlerError it raises for the
    // empty delay.
    EXPECT_THROW(console.form().commands()->BitBtn14Click(), HandlerError);
    EXPECT_TRUE(button->isEnabled());
    // One command reached the simulator, so the command goes out before the delay is read and the
    // operation fails.
    EXPECT_EQ(console.sim.commands().size(), 1);
}
