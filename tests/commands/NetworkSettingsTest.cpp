/*
 * Exercises the network settings and address change commands against a simulated controller on
 * loopback. BitBtn4Click ends polling, then sends each checked parameter box's value as its own
 * command, each preceded by 0E 09, and closes with 0E 07; an answered box's caption turns blue and
 * a refused or unanswered one red. Values are range-checked at the press before anything goes out
 * and are fixed then, though a box unchecked during a wait is still skipped. The address change
 * asks a question, sends 29 with the new octets to the old address, then takes the new address as
 * the target.
 */
#include "commands/CommandSet.h"
#include "link/ControllerLink.h"
#include "support/ConsoleOnLoopback.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Colours print as their components.
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ',' << c.green() << ',' << c.blue() << ')';
}

using namespace fendrik;
using namespace fendrik::test;

namespace {

// Caption colours the tests expect: black for a box the press cleared and left unsent, blue for an
// answered command, red for a refused or unanswered one.
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// The four parameter boxes, in the order of their commands 2B, 2D, 2E and 2F; all four start
// checked.
const char* const kParameterBoxes[] = {"CheckBox13", "CheckBox15", "CheckBox16", "CheckBox17"};

class NetworkSettings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(console.ok()); }

    // Edits ComboBox9's text; the silence tests set 50 before expecting every wait to run out.
    void setDelay(const char* ms) {
        console.control<QComboBox>("ComboBox9")->setEditText(QString::fromLatin1(ms));
    }

    CommandSet& commands() { return *console.form().commands(); }
    QLineEdit* edit(const char* name) { return console.control<QLineEdit>(name); }
    QCheckBox* box(const char* name) { return console.control<QCheckBox>(name); }

    // Every command the controller received, as "code data", polls left out.
    QStringList sent() {
        QStringList list;
        // toUpper acts on the code alone, before the second arg inserts the payload, so the
        // payload keeps payloadHex's own case; the code is padded to two hex digits, 0x0E giving
        // 0E.
        for (const auto& c : console.sim.commands())
            if (c.code != 0x01)
                list << QStringLiteral("%1 %2")
                            .arg(c.code, 2, 16, QLatin1Char('0'))
                            .toUpper()
                            .arg(c.parsed.payloadHex());
        return list;
    }
    // Lists the commands once every one sent has arrived.
    QStringList sentAfterSettling() {
        // A short or empty list therefore means a command was never sent, not that it was still on
        // its way.
        console.settle();
        return sent();
    }

    // Captions are compared by their palette's WindowText colour; paint sets the same role, so a
    // test can mark a caption beforehand and see whether the press changed it.
    static QColor colour(const QWidget* widget) {
        return widget->palette().color(QPalette::WindowText);
    }
    static void paint(QWidget* widget, const QColor& c) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, c);
        widget->setPalette(palette);
    }

    // The four fields the address tests compare against the window's target octets, in order.
    QStringList topBar() {
        return {edit("Edit1")->text(), edit("Edit3")->text(), edit("Edit18")->text(),
                edit("Edit19")->text()};
    }

    ConsoleOnLoopback console;
};

} // namespace

TEST_F(NetworkSettings, AllFourBoxesSendNineDatagramsAndEndWithTheReset) {
    // Nine datagrams: each of the four boxes sends 0E 09 and its own command, and the closing 0E
    // 07 makes the ninth.
    console.sim.answerWith(0x81);
    commands().BitBtn4Click();
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "2B FFFFFFFF", "0E 09", "2D 09F8", "0E 09",
                                                "2E C0A80001", "0E 09", "2F FFFFFF00", "0E 07"}));
    for (const char* name : kParameterBoxes)
        EXPECT_EQ(colour(box(name)), kBlue) << name;
    EXPECT_TRUE(console.boxes.isEmpty());
}

TEST_F(NetworkSettings, EachBoxShowsItsOwnOutcomeAndTheSequenceGoesOn) {
    // The port is refused and the gateway goes unanswered.
    console.sim.setScript(
        [&](const ControllerSimulator::ReceivedCommand& c) -> QList<ControllerSimulator::Reply> {
            // 0x2D is answered 0x8D and 0x2E not at all, so CheckBox15 and CheckBox16 turn red
            // while the others stay blue, and all nine commands still go out.
            if (c.code == 0x2D)
                return {console.sim.reply(0x8D)};
            if (c.code == 0x2E)
                return {};
            return {console.sim.reply(0x81)};
        });
    commands().BitBtn4Click();
    EXPECT_EQ(colour(box("CheckBox13")), kBlue);
    EXPECT_EQ(colour(box("CheckBox15")), kRed);
    EXPECT_EQ(colour(box("CheckBox16")), kRed);
    EXPECT_EQ(colour(box("CheckBox17")), kBlue);
    const QStringList commandsSent = sentAfterSettling();
    ASSERT_EQ(commandsSent.size(), 9);
    EXPECT_EQ(commandsSent.last(), "0E 07");
    EXPECT_TRUE(console.boxes.isEmpty());
}

// The first "0E 09" is answered together with an event record, and the address 3 ms later: the
// record is handed out inside the wait that the first answer ends, so the address's own wait
// takes its answer.
TEST_F(NetworkSettings, ARecordBehindAnAnswerDoesNotAnswerTheNextCommand) {
    const QByteArray record = QByteArray::fromHex("AABBCCDD 37092518 30142512 05");
    int prepares = 0;
    console.sim.setScript(
        [&](const ControllerSimulator::ReceivedCommand& c) -> QList<ControllerSimulator::Reply> {
            // prepares counts 0E commands, so only the first one gets the extra 0x83 reply
            // carrying record.
            if (c.code == 0x0E && ++prepares == 1)
                return {console.sim.reply(0x81), console.sim.reply(0x83, record)};
            if (c.code == 0x2B)
                return {console.sim.reply(0x81, {}, 3)};
            return {console.sim.reply(0x81)};
        });
    commands().BitBtn4Click();
    for (const char* name : kParameterBoxes)
        EXPECT_EQ(colour(box(name)), kBlue) << name;
    EXPECT_EQ(sentAfterSettling().size(), 9);
}

// Silence: every one of the nine waits runs out, the one just before the reset included.
TEST_F(NetworkSettings, UnansweredSequenceWaitsOnceMoreBeforeTheReset) {
    setDelay("50");
    // contador_timeout is compared as a difference from this reading, so only the timeouts of this
    // press are counted.
    const qint64 before = console.link().contador_timeout;
    commands().BitBtn4Click();
    EXPECT_EQ(console.link().contador_timeout - before, 9);
    EXPECT_EQ(sentAfterSettling().last(), "0E 07");
    for (const char* name : kParameterBoxes)
        EXPECT_EQ(colour(box(name)), kRed) << name;
}

TEST_F(NetworkSettings, OnlyTheCheckedBoxesAreSentAndColoured) {
    console.sim.answerWith(0x81);
    // The three unchecked boxes are painted red first; ending black shows the press resets every
    // caption, checked or not, before sending.
    for (const char* name : {"CheckBox13", "CheckBox16", "CheckBox17"}) {
        box(name)->setChecked(false);
        paint(box(name), kRed);
    }
    commands().BitBtn4Click();
    // Only CheckBox15 remains, so one 0E 09, its 2D and the closing 0E 07 go out.
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "2D 09F8", "0E 07"}));
    EXPECT_EQ(colour(box("CheckBox15")), kBlue);
    for (const char* name : {"CheckBox13", "CheckBox16", "CheckBox17"})
        EXPECT_EQ(colour(box(name)), kBlack) << name;
}

TEST_F(NetworkSettings, NothingCheckedSendsNothingButStopsPolling) {
    console.sim.answerWith(0x81);
    // Polling is started and its first command awaited, so the press is seen to stop polling that
    // was really running.
    console.link().SpeedButton2Click();
    ASSERT_TRUE(console.sim.waitForCommands(1));
    for (const char* name : kParameterBoxes) {
        box(name)->setChecked(false);
        paint(box(name), kRed);
    }
    commands().BitBtn4Click();
    EXPECT_FALSE(console.link().PoolingAtivo);
    for (const char* name : kParameterBoxes)
        EXPECT_EQ(colour(box(name)), kBlack) << name;
    // sent() leaves polls out, so an empty list means no settings command went out.
    EXPECT_TRUE(sentAfterSettling().isEmpty()) << sent().join(u',').toStdString();
}

TEST_F(NetworkSettings, BoxesUncheckedDuringAWaitAreSkippedAndTheResetWithThem) {
    console.sim.setScript(
        [&](const ControllerSimulator::ReceivedCommand& c) -> QList<ControllerSimulator::Reply> {
            // Every box is unchecked while 2B's answer is awaited, so the remaining boxes are
            // skipped and, with none left to send, the closing 0E 07 is skipped too.
            if (c.code == 0x2B)
                for (const char* name : kParameterBoxes)
                    box(name)->setChecked(false);
            return {console.sim.reply(0x81)};
        });
    commands().BitBtn4Click();
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "2B FFFFFFFF"}));
    EXPECT_EQ(colour(box("CheckBox13")), kBlue);
}

TEST_F(NetworkSettings, TheServerAddressFollowsTheBroadcastBox) {
    console.sim.answerWith(0x81);
    for (const char* name : {"CheckBox15", "CheckBox16", "CheckBox17"})
        box(name)->setChecked(false);
    // With CheckBox12 unchecked 2B carries Edit9 to Edit12, 10, 20, 30 and 40 giving 0A141E28;
    // checked, it carries FFFFFFFF whatever those fields hold.
    box("CheckBox12")->setChecked(false);
    edit("Edit9")->setText("10");
    edit("Edit10")->setText("20");
    edit("Edit11")->setText("30");
    edit("Edit12")->setText("40");
    commands().BitBtn4Click();
    box("CheckBox12")->setChecked(true);
    commands().BitBtn4Click();
    EXPECT_EQ(sentAfterSettling(),
              QStringList({"0E 09", "2B 0A141E28", "0E 07", "0E 09", "2B FFFFFFFF", "0E 07"}));
}

// A value that the controller cannot take is found before anything goes out: one box names the
// field, nothing is sent, no caption changes and polling goes on.
TEST_F(NetworkSettings, AValueOutOfRangeIsRefusedBeforeTheFirstDatagram) {
    // Each row breaks one field; an empty text draws the same message as an out-of-range one.
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } rows[] = {
        {"Edit20", "70000", "PORTA SERVIDOR deve ser um número de 0 a 65535 ! Nada foi enviado."},
        {"Edit20", "", "PORTA SERVIDOR deve ser um número de 0 a 65535 ! Nada foi enviado."},
        {"Edit22", "300", "GATEWAY (3º octeto) deve ser um número de 0 a 255 ! Nada foi enviado."},
        {"Edit27", "",
         "MÁSCARA DE REDE (4º octeto) deve ser um número de 0 a 255 ! Nada foi enviado."},
        {"Edit9", "256",
         "IP SERVIDOR (1º octeto) deve ser um número de 0 a 255 ! Nada foi enviado."},
    };
    console.sim.answerWith(0x81);
    // Polling is started so the check below can show that a refused press leaves it running.
    console.link().SpeedButton2Click();
    ASSERT_TRUE(console.sim.waitForCommands(1));
    // Captions are painted blue so a press that reset them to black would be seen.
    for (const char* name : kParameterBoxes)
        paint(box(name), kBlue);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        SCOPED_TRACE(row.text);
        QLineEdit* field = edit(row.field);
        // The field's text is saved and restored after each row, so only one field is out of range
        // at a time.
        const QString good = field->text();
        field->setText(row.text);
        // Boxes and commands are cleared per row, so the counts below cover this press only.
        console.boxes.clear();
        console.sim.clearCommands();
        commands().BitBtn4Click();
        ASSERT_EQ(console.boxes.size(), 1);
        EXPECT_EQ(console.boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(console.boxes[0].text, QString::fromUtf8(row.message));
        EXPECT_TRUE(sentAfterSettling().isEmpty()) << sent().join(u',').toStdString();
        for (const char* name : kParameterBoxes)
            EXPECT_EQ(colour(box(name)), kBlue) << name;
        EXPECT_TRUE(console.link().PoolingAtivo);
        field->setText(good);
    }
}

// Only what will be sent is checked: an unchecked box's value does not hold the others back.
TEST_F(NetworkSettings, AnUncheckedBoxWithAValueOutOfRangeIsSkipped) {
    console.sim.answerWith(0x81);
    // Edit22 feeds CheckBox16's 2E command; with the box unchecked its 300 raises no box and the
    // other three parameters go out.
    box("CheckBox16")->setChecked(false);
    edit("Edit22")->setText("300");
    commands().BitBtn4Click();
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "2B FFFFFFFF", "0E 09", "2D 09F8", "0E 09",
                                                "2F FFFFFF00", "0E 07"}));
    EXPECT_TRUE(console.boxes.isEmpty());
}

// What goes out is what was checked at the press: fields edited during the sequence's own waits,
// even to a value out of range, neither stop it nor change what it sends.
TEST_F(NetworkSettings, FieldsEditedDuringTheWaitsChangeNothingThatIsSent) {
    bool edited = false;
    console.sim.setScript(
        [&](const ControllerSimulator::ReceivedCommand&) -> QList<ControllerSimulator::Reply> {
            // edited makes the script change the fields once, on the first command, inside the
            // sequence's first wait.
            if (!edited) {
                edited = true;
                edit("Edit22")->setText("300");
                edit("Edit20")->setText("70000");
                edit("Edit24")->setText("128");
            }
            return {console.sim.reply(0x81)};
        });
    // Clicked through the button, so the press arrives through its signal connection, not a direct
    // handler call.
    console.control<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "2B FFFFFFFF", "0E 09", "2D 09F8", "0E 09",
                                                "2E C0A80001", "0E 09", "2F FFFFFF00", "0E 07"}));
    for (const char* name : kParameterBoxes)
        EXPECT_EQ(colour(box(name)), kBlue) << name;
    EXPECT_TRUE(console.boxes.isEmpty());
}

// A box checked during an earlier wait sends its value as it stood at the press; one that the
// controller could not take then is not sent, shows red, and the sequence still ends with the
// reset.
TEST_F(NetworkSettings, ABoxCheckedDuringTheSequenceWithAValueOutOfRangeIsNotSent) {
    box("CheckBox16")->setChecked(false);
    edit("Edit22")->setText("300");
    box("CheckBox17")->setChecked(false);
    edit("Edit27")->setText("128");
    console.sim.setScript(
        [&](const ControllerSimulator::ReceivedCommand& c) -> QList<ControllerSimulator::Reply> {
            // During 2D's wait both boxes are checked and Edit22 is set right, yet 2E is not sent
            // and shows red because 300 was out of range at the press, while 2F carries the 128
            // set beforehand as FFFFFF80.
            if (c.code == 0x2D) {
                box("CheckBox16")->setChecked(true);
                edit("Edit22")->setText("0");
                box("CheckBox17")->setChecked(true);
            }
            return {console.sim.reply(0x81)};
        });
    console.control<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "2B FFFFFFFF", "0E 09", "2D 09F8", "0E 09",
                                                "2F FFFFFF80", "0E 07"}));
    EXPECT_EQ(colour(box("CheckBox16")), kRed);
    EXPECT_EQ(colour(box("CheckBox17")), kBlue);
    EXPECT_TRUE(console.boxes.isEmpty());
}

// The new address is a loopback one: the window takes it as its target.
class AddressChange : public NetworkSettings {
protected:
    // Edit5 to Edit8 hold the new address; tests that refuse or cancel still expect topBar to show
    // the old fourth octet, 2.
    void SetUp() override {
        NetworkSettings::SetUp();
        const char* const octets[] = {"127", "0", "0", "4"};
        const char* const fields[] = {"Edit5", "Edit6", "Edit7", "Edit8"};
        for (int i = 0; i < 4; ++i)
            edit(fields[i])->setText(octets[i]);
    }
    // Label6's colour shows the change's outcome: blue when answered, red when not.
    QLabel* label() { return console.control<QLabel>("Label6"); }
};

TEST_F(AddressChange, AnsweredChangeResetsTheOldAddressAndTakesTheNewOne) {
    // With console.answer as the fixture leaves it, the question is answered so that the change
    // goes ahead.
    console.sim.answerWith(0x81);
    commands().SpeedButton9Click();
    ASSERT_EQ(console.boxes.size(), 1);
    EXPECT_EQ(console.boxes[0].kind, BoxKind::Question);
    EXPECT_EQ(console.boxes[0].text, "Deseja alterar o IP da controladora ?");
    // All three went to the old address, where the simulator listens.
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "29 7F000004", "0E 07"}));
    EXPECT_EQ(colour(label()), kBlue);
    EXPECT_EQ(topBar(), QStringList({"127", "0", "0", "4"}));
    // ip_para_comunicar holds the new target as text once the change is done.
    EXPECT_EQ(console.link().ip_para_comunicar, "127.0.0.4");
}

TEST_F(AddressChange, UnansweredChangeTurnsRedAndStillTakesTheNewAddress) {
    // Every wait runs out after the 50 set here; 29 still goes out and the new address is still
    // taken.
    setDelay("50");
    commands().SpeedButton9Click();
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "29 7F000004", "0E 07"}));
    EXPECT_EQ(colour(label()), kRed);
    EXPECT_EQ(topBar(), QStringList({"127", "0", "0", "4"}));
    EXPECT_EQ(console.link().ip_para_comunicar, "127.0.0.4");
}

TEST_F(AddressChange, AnyAnswerButYesChangesNothing) {
    for (qint16 result : {kResultNo, kResultClosed}) {
        SCOPED_TRACE(result);
        // The lambda captures result by reference; it runs within SpeedButton9Click while result
        // still holds this iteration's value.
        console.answer = [&](const MessageBoxRequest&) { return result; };
        // Painting blue before each press shows that a refused change leaves the label untouched.
        paint(label(), kBlue);
        commands().SpeedButton9Click();
        EXPECT_TRUE(sentAfterSettling().isEmpty());
        EXPECT_EQ(colour(label()), kBlue);
        EXPECT_EQ(topBar(), QStringList({"127", "0", "0", "2"}));
        EXPECT_EQ(console.link().ip_para_comunicar, "127.0.0.2");
    }
}

TEST_F(AddressChange, AnEmptyOrOutOfRangeOctetIsRefusedBeforeTheQuestion) {
    // Edit7 is the third octet; an empty text and 300 both draw the same error box, with no
    // question and no command.
    const char* const message =
        "IP QVEN (3º octeto) deve ser um número de 0 a 255 ! Nada foi enviado.";
    console.sim.answerWith(0x81);
    for (const char* text : {"", "300"}) {
        SCOPED_TRACE(text);
        console.boxes.clear();
        edit("Edit7")->setText(text);
        paint(label(), kBlue);
        commands().SpeedButton9Click();
        ASSERT_EQ(console.boxes.size(), 1);
        EXPECT_EQ(console.boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(console.boxes[0].text, QString::fromUtf8(message));
        EXPECT_TRUE(sentAfterSettling().isEmpty());
        EXPECT_EQ(colour(label()), kBlue);
        EXPECT_EQ(topBar(), QStringList({"127", "0", "0", "2"}));
        EXPECT_EQ(console.link().ip_para_comunicar, "127.0.0.2");
    }
}

// The address checked at the press is the one sent and the one taken, whatever the fields read
// by the time "29" goes out.
TEST_F(AddressChange, FieldsEditedDuringTheWaitChangeNothingThatIsSentOrTaken) {
    console.sim.setScript(
        [&](const ControllerSimulator::ReceivedCommand& c) -> QList<ControllerSimulator::Reply> {
            // The edits run on each 0E, both the one before 29 and the closing reset, so sending
            // and taking the address both happen after them.
            if (c.code == 0x0E) {
                edit("Edit7")->setText("300");
                edit("Edit8")->setText("9");
            }
            return {console.sim.reply(0x81)};
        });
    // BitBtn3 leads to the same change as SpeedButton9Click, question included, as the single
    // Question box below shows.
    console.control<QPushButton>("BitBtn3")->click();
    EXPECT_EQ(sentAfterSettling(), QStringList({"0E 09", "29 7F000004", "0E 07"}));
    EXPECT_EQ(colour(label()), kBlue);
    EXPECT_EQ(topBar(), QStringList({"127", "0", "0", "4"}));
    EXPECT_EQ(console.link().ip_para_comunicar, "127.0.0.4");
    ASSERT_EQ(console.boxes.size(), 1);
    EXPECT_EQ(console.boxes[0].kind, BoxKind::Question);
}
