/*
 * Drives the real window over loopback against the controller simulator and checks the single-card
 * operations and the card count. Each row or test builds a fresh console, so the simulator's
 * command log and the recorded boxes hold only what that one button click caused. `settle()` is
 * called before the log is read, so that every command and box of the operation has arrived. The
 * table-driven tests check the bytes sent and the one box shown as a reply code, a silent
 * controller or a choice in the form varies.
 */
#include "commands/CommandSet.h"
#include "link/ControllerLink.h"
#include "support/ConsoleOnLoopback.h"
#include "support/QtPrint.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

// The same text is expected when nothing answers and when a poll answer (0x82) ends the wait, so
// the operation does not tell these two cases apart.
const QString kNoAnswer = QStringLiteral("Controladora NÃO RESPONDEU, tente novamente !");

// ComboBox9 holds the delay that the reply wait reads. The text is set as a string, in
// milliseconds, the way an operator would type it.
void SetDelay(ConsoleOnLoopback& console, const char* ms) {
    console.control<QComboBox>("ComboBox9")->setCurrentText(QString::fromLatin1(ms));
}

// Each value is cut to one char, so bytes above 0x7F such as 0x9E keep their bit pattern in the
// array.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

// The payload is the same in every row because the form's default fields are left untouched. Only
// the button and the simulator's reply change.
TEST(CardRecord, InsertAndUpdateReportTheReplyInOneBox) {
    const struct {
        const char* name;
        const char* button;
        int reply; // 0: silent
        BoxKind kind;
        QString text;
    } rows[] = {
        {"insert accepted", "BitBtn8", 0x81, BoxKind::Information,
         QStringLiteral("Cartão CADASTRADO COM SUCESSO na controladora !")},
        {"insert refused", "BitBtn8", 0x8D, BoxKind::Warning,
         QStringLiteral("Este cartão JÁ EXISTE na controladora !")},
        {"insert unanswered", "BitBtn8", 0, BoxKind::Warning, kNoAnswer},
        {"insert ended by a poll answer", "BitBtn8", 0x82, BoxKind::Warning, kNoAnswer},
        {"update accepted", "BitBtn10", 0x81, BoxKind::Information,
         QStringLiteral("Cartão ALTERADO COM SUCESSO na controladora !")},
        {"update refused", "BitBtn10", 0x8D, BoxKind::Warning,
         QStringLiteral("Este cartão NÃO EXISTE na controladora !")},
        {"update unanswered", "BitBtn10", 0, BoxKind::Warning, kNoAnswer},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ConsoleOnLoopback console;
        ASSERT_TRUE(console.ok());
        // A silent row only has to sit out its wait, so 50 ms keeps it short. Rows that get an
        // answer use 2000 ms so that the reply lands well inside the wait.
        SetDelay(console, row.reply ? "2000" : "50");
        if (row.reply)
            console.sim.answerWith(quint8(row.reply));
        console.control<QPushButton>(row.button)->click();

        console.settle();
        ASSERT_EQ(console.sim.commands().size(), 1);
        // BitBtn8 sends command 0x08 and BitBtn10 sends 0x0A, and both carry the same record
        // layout.
        EXPECT_EQ(console.sim.commands()[0].code,
                  row.button == QLatin1String("BitBtn8") ? 0x08 : 0x0A);
        EXPECT_EQ(console.sim.commands()[0].parsed.payloadHex(),
                  QStringLiteral("00000000370925180F0000"));
        ASSERT_EQ(console.boxes.size(), 1);
        EXPECT_EQ(console.boxes[0].kind, row.kind);
        EXPECT_EQ(console.boxes[0].text, row.text);
    }
}

TEST(CardRecord, RecordCarriesTheCodeAndTheWholeTextsOfTheComboBoxes) {
    ConsoleOnLoopback console;
    ASSERT_TRUE(console.ok());
    console.sim.answerWith(0x81);
    // Edit53 holds the card code. "4021" shows up zero-padded in the payload below.
    console.control<QLineEdit>("Edit53")->setText(QStringLiteral("4021"));
    const struct {
        const char* combo;
        const char* text;
    } choices[] = {
        {"ComboBox10", "Visitante"},  {"ComboBox11", "Bloqueado"},    {"ComboBox13", "bloqueado"},
        {"ComboBox20", "Habilitado"}, {"ComboBox14", "Bloqueado"},    {"ComboBox15", "Liberado "},
        {"ComboBox12", "Habilitado"}, {"ComboBox21", "Desabilitado"},
    };
    // These texts are matched whole, so a different case or a trailing blank counts as a text that
    // sets no bit.
    for (const auto& c : choices)
        console.control<QComboBox>(c.combo)->setCurrentText(QString::fromUtf8(c.text));

    console.control<QPushButton>("BitBtn10")->click();
    console.settle();
    ASSERT_EQ(console.sim.commands().size(), 1);
    // Access: 80 + 40 + 10 + 02 + 01 (L2 in lower case and holidays with a blank stay clear).
    EXPECT_EQ(console.sim.commands()[0].parsed.payloadHex(),
              QStringLiteral("0000000000004021D30200"));
}

TEST(CardRecord, LeavingTheCodeFieldCompletesItToEightDigits) {
    ConsoleOnLoopback console;
    ASSERT_TRUE(console.ok());
    auto* edit = console.control<QLineEdit>("Edit53");
    for (const auto& [typed, shown] :
         {std::pair{"123", "00000123"}, {"", "00000000"}, {"87654321", "87654321"}}) {
        edit->setText(QString::fromLatin1(typed));
        // Sending FocusOut straight to the field runs its completion without moving the real
        // focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
        EXPECT_EQ(edit->text(), QString::fromLatin1(shown));
    }
}

TEST(CardCount, ShowsBothListsOnlyWhenBothAreCounted) {
    // The first byte tells the two reply payloads apart. The other bytes are kept exactly as they
    // are for the counts expected below.
    const QByteArray kMainData = Bytes({0x02, 0x08, 0x9E, 0x11, 0x22, 0x33, 0x44, 0x55});
    const QByteArray kSecondaryData = Bytes({0x03, 0xC5, 0xBE, 0, 0, 0, 0, 0});
    const struct {
        const char* name;
        int mainReply;      // reply code to the main list's request; 0: silent
        int secondaryReply; // the same for the secondary list
        QString box;        // empty: no box at all
    } rows[] = {
        {"both counted", 0x90, 0x90,
         QStringLiteral("Lista Principal = 6,  Lista Secundária= 3,  TOTAL = 9 cartões.")},
        {"main unanswered", 0, 0x90, {}},
        {"secondary unanswered", 0x90, 0, {}},
        {"main refused", 0x8D, 0x90, {}},
        // 81 carries no count: the data of the last count reply stands in.
        {"secondary by a plain positive reply", 0x90, 0x81,
         QStringLiteral("Lista Principal = 6,  Lista Secundária= -9493,  TOTAL = -9487 cartões.")},
        {"positive reply before any count reply", 0x81, 0x81, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ConsoleOnLoopback console;
        ASSERT_TRUE(console.ok());
        console.sim.setScript([&](const ControllerSimulator::ReceivedCommand& c) {
            QList<ControllerSimulator::Reply> replies;
            if (c.code != 0x18)
                return replies;
            // Only this exact payload counts as the main list's request. Every other 0x18 request
            // is treated as the secondary one.
            const bool main = c.parsed.payloadHex() == QLatin1String("01020003FF");
            const int code = main ? row.mainReply : row.secondaryReply;
            // Only 0x90 carries list data. Any other non-zero code goes out as a bare reply, and 0
            // sends nothing, so the wait runs out.
            if (code == 0x90)
                replies << console.sim.reply(0x90, main ? kMainData : kSecondaryData);
            else if (code)
                replies << console.sim.reply(quint8(code));
            return replies;
        });
        console.control<QPushButton>("BitBtn11")->click();

        console.settle();
        // Both requests go out in every row, even when the first one fails, so the secondary
        // request does not depend on the main one's outcome.
        ASSERT_EQ(console.sim.commands().size(), 2);
        EXPECT_EQ(console.sim.commands()[0].parsed.payloadHex(), QStringLiteral("01020003FF"));
        EXPECT_EQ(console.sim.commands()[1].parsed.payloadHex(), QStringLiteral("0102006CFF"));
        // A row with no expected box shows that a failed or missing count ends the operation
        // without any message.
        if (row.box.isEmpty()) {
            EXPECT_TRUE(console.boxes.isEmpty());
        } else {
            ASSERT_EQ(console.boxes.size(), 1);
            EXPECT_EQ(console.boxes[0].kind, BoxKind::Information);
            EXPECT_EQ(console.boxes[0].text, row.box);
        }
    }
}
