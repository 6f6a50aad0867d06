/*
 * Tests the setup button, which ends polling and then sends one command per checked parameter box
 * in kRows order, awaiting each answer before the next. Every caption goes black at the press,
 * then blue on a 0x81 answer or red on a refused or missing one. Unlike the network settings, each
 * row reads its fields only when its turn comes, so edits made during earlier waits are sent. A
 * text that is not a number throws out of the handler, one outside the byte's range shows an error
 * box, and either way the sequence stops at that row.
 */
#include "commands/CommandSet.h"
#include "console/pages/SetupPage.h"
#include "core/Conversions.h"
#include "link/ControllerLink.h"
#include "support/ConsoleOnLoopback.h"
#include "support/EventWaits.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

using Sim = ControllerSimulator;

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// The boxes in the order in which their parameters go out, with each parameter's command.
const struct {
    const char* box;
    quint8 code;
} kRows[] = {
    {"CheckBox1", 0x04}, {"CheckBox3", 0x15},  {"CheckBox7", 0x20}, {"CheckBox5", 0x1E},
    {"CheckBox9", 0x23}, {"CheckBox11", 0x0F}, {"CheckBox4", 0x16}, {"CheckBox10", 0x2A},
    {"CheckBox2", 0x11}, {"CheckBox6", 0x1F},  {"CheckBox8", 0x22},
};

class SetupSequence : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(console.ok());
        // The handler's clock is fixed, so the 04 row's payload is the same on every run.
        console.form().commands()->setClock(
            [] { return QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9)); });
    }

    SetupPage& page() { return *console.form().setup(); }
    QCheckBox* box(const char* name) { return console.control<QCheckBox>(name); }
    QColor colour(const char* name) { return box(name)->palette().color(QPalette::WindowText); }
    // A direct call: a conversion error escapes as HandlerError instead of reaching an error box.
    void press() { console.form().commands()->BitBtn2Click(); }

    // The commands the simulator took, as "code:payload", polls left out, once every one sent
    // has arrived.
    QStringList sent() {
        // Settling happens inside sent() here, so every call waits for commands still in flight.
        console.settle();
        QStringList out;
        for (const auto& c : console.sim.commands())
            if (c.code != 0x01)
                out << QStringLiteral("%1:%2")
                           .arg(c.code, 2, 16, QChar(u'0'))
                           .toUpper()
                           .arg(c.parsed.payloadHex());
        return out;
    }

    ConsoleOnLoopback console;
};

} // namespace

TEST_F(SetupSequence, AllBoxesAtTheDefaultsSendElevenCommandsInOrder) {
    console.sim.answerWith(0x81);
    press();
    // Only the first payload depends on the fixed clock; the others come from the page's starting
    // values.
    const QStringList expected = {"04:09071404050325",
                                  "15:2A2A51554F52494E2A2A20",
                                  "20:0202",
                                  "1E:01",
                                  "23:42",
                                  "0F:00",
                                  "16:00",
                                  "2A:05",
                                  "11:1E",
                                  "1F:32",
                                  "22:14"};
    EXPECT_EQ(sent(), expected);
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.box);
        EXPECT_EQ(colour(row.box), kBlue);
    }
    EXPECT_TRUE(console.boxes.isEmpty());
}

TEST_F(SetupSequence, UncheckedRowsAreSkippedAndEveryCaptionStartsBlack) {
    // Every answer is 0x8D on the first press, so every row ends red and the second press shows
    // whether that red is cleared.
    console.sim.answerWith(0x8D);
    press();
    ASSERT_EQ(sent().size(), 11);
    EXPECT_EQ(colour("CheckBox7"), kRed);

    // A second press: the unchecked rows lose the red of the first and stay black.
    for (const char* name : {"CheckBox1", "CheckBox7", "CheckBox2"})
        box(name)->setChecked(false);
    // On the second press ComboBox8's 250 goes out as 2A:FA, and Edit28's "Olá" as its three
    // Latin-1 bytes 4F 6C E1 padded with eight 0x20 to eleven.
    page().ComboBox5->setCurrentText(QStringLiteral("ASR-BRT"));
    page().ComboBox22->setCurrentText(QStringLiteral("Wiegand 34 bits V20"));
    page().ComboBox7->setCurrentText(QString());
    page().ComboBox18->setCurrentText(QStringLiteral("Entrada sempre bloqueada"));
    page().ComboBox19->setCurrentText(QStringLiteral("Saída sempre livre"));
    page().ComboBox2->setCurrentText(QStringLiteral("Esquerda"));
    page().ComboBox8->setCurrentText(QStringLiteral("250"));
    page().ComboBox4->setCurrentText(QStringLiteral("25"));
    page().ComboBox6->setCurrentText(QStringLiteral("1"));
    page().Edit28->setText(QStringLiteral("Olá"));
    // The first press's commands are dropped, so sent() lists the second press only.
    console.sim.clearCommands();
    console.sim.answerWith(0x81);
    press();

    const QStringList expected = {
        "15:4F6CE12020202020202020", "1E:01", "23:42", "0F:21", "16:01", "2A:FA", "1F:FA", "22:0A"};
    EXPECT_EQ(sent(), expected);
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.box);
        EXPECT_EQ(colour(row.box), box(row.box)->isChecked() ? kBlue : kBlack);
    }
}

TEST_F(SetupSequence, NoBoxCheckedSendsNothing) {
    console.sim.answerWith(0x81);
    for (const auto& row : kRows)
        box(row.box)->setChecked(false);
    press();
    // sent() is not called here, so events are processed for a while to let any stray command
    // arrive before the empty check.
    ProcessEventsFor(100);
    EXPECT_TRUE(console.sim.commands().isEmpty());
    for (const auto& row : kRows)
        EXPECT_EQ(colour(row.box), kBlack);
}

TEST_F(SetupSequence, NegativeAnswerTurnsOnlyItsRowRedAndTheSequenceGoesOn) {
    console.sim.setScript([&](const Sim::ReceivedCommand& c) -> QList<Sim::Reply> {
        // Only 0x04, the first row, is answered 0x8D.
        return {console.sim.reply(c.code == 0x04 ? 0x8D : 0x81)};
    });
    press();
    EXPECT_EQ(sent().size(), 11);
    EXPECT_EQ(colour("CheckBox1"), kRed);
    EXPECT_EQ(colour("CheckBox3"), kBlue);
    EXPECT_EQ(colour("CheckBox8"), kBlue);
}

TEST_F(SetupSequence, SilenceTimesOutEveryRow) {
    // ComboBox9 at 50 keeps each of the eleven silent waits short; each adds one to
    // contador_timeout.
    console.control<QComboBox>("ComboBox9")->setCurrentText(QStringLiteral("50"));
    const qint64 timeoutsBefore = console.link().contador_timeout;
    press();
    EXPECT_EQ(sent().size(), 11);
    EXPECT_EQ(console.link().contador_timeout - timeoutsBefore, 11);
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.box);
        EXPECT_EQ(colour(row.box), kRed);
    }
}

TEST_F(SetupSequence, EachRowReadsItsFieldsWhenItsTurnComes) {
    // Changes made while the clock's answer is awaited are what the later rows send.
    console.sim.setScript([&](const Sim::ReceivedCommand& c) -> QList<Sim::Reply> {
        // Edit28 changes during the 04 wait, so row 15 sends "Novo" as four bytes and seven 0x20,
        // the space in the expected literal being removed; CheckBox8 unchecked then drops the last
        // row, 22, leaving ten commands and its caption black.
        if (c.code == 0x04) {
            page().Edit28->setText(QStringLiteral("Novo"));
            box("CheckBox8")->setChecked(false);
        }
        return {console.sim.reply(0x81)};
    });
    press();
    const QStringList got = sent();
    ASSERT_EQ(got.size(), 10);
    EXPECT_EQ(got[1], QStringLiteral("15:4E6F766F202020202020 20").remove(u' '));
    EXPECT_EQ(got.last(), QStringLiteral("1F:32"));
    EXPECT_EQ(colour("CheckBox8"), kBlack);
}

TEST_F(SetupSequence, PollingIsEndedFirstAndStaysOff) {
    console.control<QComboBox>("ComboBox9")->setCurrentText(QStringLiteral("50"));
    console.sim.setScript([&](const Sim::ReceivedCommand& c) -> QList<Sim::Reply> {
        // Polls, code 0x01, are answered 0x82 and everything else 0x81; three commands are awaited
        // so polling is seen running before the press.
        return {console.sim.reply(c.code == 0x01 ? 0x82 : 0x81)};
    });
    console.link().SpeedButton2Click();
    ASSERT_TRUE(console.sim.waitForCommands(3));
    // pollsBefore counts what arrived before the press, so the later check counts only polls sent
    // after it.
    const qsizetype pollsBefore = console.sim.commands().size();
    press();
    EXPECT_FALSE(console.link().PoolingAtivo);
    EXPECT_EQ(console.control<QPushButton>("SpeedButton2")->text(),
              QStringLiteral("Iniciar Pooling"));
    const QStringList got = sent();
    ASSERT_EQ(got.size(), 11);
    EXPECT_TRUE(got[0].startsWith(QStringLiteral("04:")));
    EXPECT_EQ(got[10], QStringLiteral("22:14"));

    // Ending polling lets at most two more polls go out; then polling rests, both timers off.
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Polling is at rest only once both TimerPooling and TimerTOut1 are off; up to 5000 ms
            // is allowed for that.
            return !console.link().TimerPooling->enabled() && !console.link().TimerTOut1->enabled();
        },
        5000));
    console.settle();
    const qsizetype settled = console.sim.commands().size();
    EXPECT_LE(settled - 11 - pollsBefore, 2);
    // A further 400 ms of events with no new command shows that polling does not start again once
    // the timers are off.
    ProcessEventsFor(400);
    EXPECT_EQ(console.sim.commands().size(), settled);
}

TEST_F(SetupSequence, BadPeriodOrTimeEndsTheSequenceAtItsRow) {
    // Each row sets one combo box and names either the conversion error escaping press or the
    // error box text, with how many kRows rows go out before the failing one.
    const struct {
        const char* name;
        const char* field;
        const char* text;
        const char* error; // conversion error, escaping the handler
        const char* box;   // or the error box of a value the byte cannot carry
        int rowsSent;
    } rows[] = {
        {"letters", "ComboBox1", "abc", "'abc' is not a valid integer value", nullptr, 8},
        {"empty", "ComboBox1", "", "'' is not a valid integer value", nullptr, 8},
        {"period too long", "ComboBox8", "300", nullptr,
         "Período envio de eventos (s.) deve estar entre 0 e 255 !", 7},
        {"negative time", "ComboBox6", "-1", nullptr,
         "Tempo de acionamento de porta (s.) deve estar entre 0 e 25 !", 10},
    };
    // ComboBox1 fails at the ninth row, so eight go out; ComboBox8 at the eighth, 2A, so seven;
    // ComboBox6 at the last, 22, so ten.
    console.sim.answerWith(0x81);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QComboBox* field = console.control<QComboBox>(row.field);
        // The text is restored at the end of each row, so the next row fails only on its own
        // field.
        const QString before = field->currentText();
        field->setCurrentText(QString::fromUtf8(row.text));
        console.sim.clearCommands();
        console.boxes.clear();
        if (row.error) {
            try {
                press();
                ADD_FAILURE() << "no conversion error";
            } catch (const HandlerError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(row.error));
            }
            EXPECT_TRUE(console.boxes.isEmpty());
        } else {
            press();
            ASSERT_EQ(console.boxes.size(), 1);
            EXPECT_EQ(console.boxes[0].kind, BoxKind::Error);
            EXPECT_EQ(console.boxes[0].text, QString::fromUtf8(row.box));
        }
        EXPECT_EQ(sent().size(), row.rowsSent);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(colour(kRows[i].box), i < row.rowsSent ? kBlue : kBlack) << kRows[i].box;
        field->setCurrentText(before);
    }
}
