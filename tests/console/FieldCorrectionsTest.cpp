/*
 * Checks the input corrections TForm1 puts on its fields: digit-only edits, hexadecimal edits and
 * the editable delay combo. Each test builds a fresh window and swaps in a message box handler
 * that answers OK and records each request with the watched field's text at that moment, so a test
 * sees both the rejected input shown during the box and the text left afterwards. Rejected
 * characters are removed rather than the old text restored, and the caret stays in place;
 * hexadecimal fields upper-case letters before checking; an emptied delay reads 500 again.
 * TearDown puts the previous handler back.
 */
#include "console/FieldCorrections.h"

#include "console/TForm1.h"
#include "link/MessageBoxes.h"
#include "support/QtPrint.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace fendrik;

namespace {

struct Box {
    MessageBoxRequest request;
    QString fieldText; // what the watched field read while the box was up
};

// Answers every box with OK and notes what the watched field read at that moment.
class FieldCorrectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TForm1>();
        // SetMessageBoxHandler returns the handler it replaces; keeping it lets TearDown restore
        // it for later tests.
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            // With no watched field, the recorded text is empty.
            boxes.push_back({request, watched ? watched->text() : QString()});
            return kResultOk;
        });
    }
    void TearDown() override { SetMessageBoxHandler(std::move(previous)); }

    // A missing field fails the test through EXPECT and returns null, so callers that use the
    // result still ASSERT on it.
    QLineEdit* Edit(const char* name) {
        auto* edit = window->findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    QComboBox* Delay() {
        auto* delay = window->findChild<QComboBox*>(kDelayFieldName);
        EXPECT_NE(delay, nullptr);
        return delay;
    }

    // Empties the field without a box, watches it and gives it the focus for typing.
    QLineEdit* Prepare(QLineEdit* edit, const QString& text = {}) {
        // The text is set before the field is watched and the boxes are cleared after it, so
        // anything the setting raised is dropped and the test starts from an empty record.
        edit->setText(text);
        watched = edit;
        boxes.clear();
        return edit;
    }

    std::unique_ptr<TForm1> window;
    QLineEdit* watched = nullptr;
    std::vector<Box> boxes;
    MessageBoxHandler previous;
};

// Delay acts as Digits but never stays empty: an emptied field reads 500.
enum class Correction { Digits, Hexadecimal, Delay };

struct FieldRow {
    const char* name;
    Correction correction;
    int maxLength;
};

// Every field with a correction and its character limit; the static_assert below fails if a row is
// added or dropped without the count changing.
const FieldRow kFieldRows[] = {
    {"Edit1", Correction::Digits, 3},         {"Edit3", Correction::Digits, 3},
    {"Edit18", Correction::Digits, 3},        {"Edit19", Correction::Digits, 3},
    {"ComboBox9", Correction::Delay, 4},      {"Edit5", Correction::Digits, 3},
    {"Edit6", Correction::Digits, 3},         {"Edit7", Correction::Digits, 3},
    {"Edit8", Correction::Digits, 3},         {"Edit9", Correction::Digits, 3},
    {"Edit10", Correction::Digits, 3},        {"Edit11", Correction::Digits, 3},
    {"Edit12", Correction::Digits, 3},        {"Edit20", Correction::Digits, 5},
    {"Edit2", Correction::Digits, 3},         {"Edit21", Correction::Digits, 3},
    {"Edit22", Correction::Digits, 3},        {"Edit23", Correction::Digits, 3},
    {"Edit24", Correction::Digits, 3},        {"Edit25", Correction::Digits, 3},
    {"Edit26", Correction::Digits, 3},        {"Edit27", Correction::Digits, 3},
    {"Edit16", Correction::Digits, 3},        {"Edit17", Correction::Digits, 3},
    {"Edit29", Correction::Digits, 3},        {"Edit40", Correction::Digits, 3},
    {"Edit42", Correction::Digits, 3},        {"Edit43", Correction::Digits, 3},
    {"Edit44", Correction::Digits, 3},        {"Edit45", Correction::Digits, 3},
    {"Edit46", Correction::Digits, 3},        {"Edit47", Correction::Digits, 3},
    {"Edit48", Correction::Digits, 3},        {"Edit49", Correction::Digits, 3},
    {"Edit4", Correction::Digits, 3},         {"Edit13", Correction::Digits, 3},
    {"Edit14", Correction::Digits, 3},        {"Edit15", Correction::Digits, 3},
    {"Edit41", Correction::Digits, 3},        {"Edit50", Correction::Digits, 3},
    {"Edit51", Correction::Digits, 3},        {"Edit52", Correction::Digits, 3},
    {"Edit53", Correction::Digits, 8},        {"Edit54", Correction::Hexadecimal, 2},
    {"Edit55", Correction::Hexadecimal, 100},
};

} // namespace

TEST_F(FieldCorrectionsTest, EveryCorrectedFieldHasItsSetAndLength) {
    static_assert(std::size(kFieldRows) == 45);
    for (const FieldRow& row : kFieldRows) {
        SCOPED_TRACE(row.name);
        QLineEdit* edit = nullptr;
        // The delay correction lives on the combo's own line edit, so that is the field driven
        // here.
        if (row.correction == Correction::Delay) {
            QComboBox* delay = Delay();
            ASSERT_TRUE(delay && delay->isEditable());
            edit = delay->lineEdit();
        } else {
            edit = Edit(row.name);
        }
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), row.maxLength);

        // "A" tells the two sets apart: a hexadecimal digit, not a decimal one.
        const bool hex = row.correction == Correction::Hexadecimal;
        Prepare(edit, "1");
        // setText goes through the correction as typing does: a digits field shows 1A while its
        // box is up, then keeps 1.
        edit->setText("1A");
        EXPECT_EQ(edit->text(), hex ? "1A" : "1");
        ASSERT_EQ(boxes.size(), hex ? 0u : 1u);
        if (!hex) {
            EXPECT_EQ(boxes[0].request.kind, BoxKind::Error);
            EXPECT_EQ(boxes[0].request.text, kDigitsOnlyMessage);
            EXPECT_EQ(boxes[0].fieldText, "1A");
        }

        // G is outside both sets, so every row gets exactly one box and drops back to 1.
        Prepare(edit, "1");
        edit->setText("1G");
        EXPECT_EQ(edit->text(), "1");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].request.text, hex ? kHexadecimalOnlyMessage : kDigitsOnlyMessage);

        // Only the delay field refuses to stay empty.
        Prepare(edit, "1");
        edit->setText("");
        EXPECT_EQ(edit->text(), row.correction == Correction::Delay ? "500" : "");
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(FieldCorrectionsTest, FieldsWithoutACorrectionTakeAnyText) {
    // These edits have no correction: text outside both sets stays, and no box appears.
    for (const char* name : {"Edit28", "Edit30", "Edit56", "Edit57"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = Prepare(Edit(name));
        ASSERT_NE(edit, nullptr);
        edit->setText("Z!");
        EXPECT_EQ(edit->text(), "Z!");
    }
    // Only the delay combo is corrected; these take empty text and non-digits alike.
    for (const char* name : {"ComboBox1", "ComboBox5", "ComboBox8", "ComboBox10", "ComboBox21"}) {
        SCOPED_TRACE(name);
        auto* combo = window->findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr);
        combo->setEditText("");
        EXPECT_EQ(combo->currentText(), "");
        combo->setEditText("x 1");
        EXPECT_EQ(combo->currentText(), "x 1");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FieldCorrectionsTest, LetterTypedAfterADigitGivesOneBoxThenGoes) {
    QLineEdit* edit = Prepare(Edit("Edit1"));
    QTest::keyClicks(edit, "7");
    // The spy starts after the 7, so it counts only what the letter causes.
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    QTest::keyClicks(edit, "a");

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, kDigitsOnlyMessage);
    EXPECT_EQ(boxes[0].request.caption, "Erro !");
    EXPECT_EQ(boxes[0].fieldText, "7a");
    EXPECT_EQ(edit->text(), "7");
    // The caret returns to where the letter was typed, right after the 7.
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(changes.count(), 2); // "7a" typed, "7" written back

    // The next valid key goes on normally, with no further box.
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(edit->text(), "75");
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(FieldCorrectionsTest, BlankPastedBetweenDigitsGivesOneBox) {
    QLineEdit* edit = Prepare(Edit("Edit5"));
    // A single paste is one change, so one box covers it; only the blank is removed, keeping 1 and
    // 2 rather than going back to the empty text.
    QApplication::clipboard()->setText("1 2");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].fieldText, "1 2");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->cursorPosition(), 2);
}

// With the caret at 2, typing x makes 12x34; removing it leaves 1234 with the caret still at 2, so
// the next key, 5, lands in the same spot.
TEST_F(FieldCorrectionsTest, LetterTypedInTheMiddleKeepsTheCaretThere) {
    QLineEdit* edit = Prepare(Edit("Edit53"), "1234");
    edit->setCursorPosition(2);
    QTest::keyClicks(edit, "x");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].fieldText, "12x34");
    EXPECT_EQ(edit->text(), "1234");
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(edit->text(), "12534");
}

TEST_F(FieldCorrectionsTest, EmptiedOctetFieldStaysEmptyWithoutABox) {
    QLineEdit* edit = Prepare(Edit("Edit19"), "200");
    // end(false) moves the caret to the end without selecting, so each Backspace removes one
    // digit.
    edit->end(false);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    // Digit fields accept empty text: an octet left blank raises no box.
    EXPECT_EQ(edit->text(), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FieldCorrectionsTest, EmptiedDelayTurnsBackTo500WithoutABox) {
    QComboBox* delay = Delay();
    QLineEdit* edit = Prepare(delay->lineEdit(), "500");
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // 50 and 5 pass untouched; only the empty text is replaced.
    EXPECT_EQ(delay->currentText(), "5");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(delay->currentText(), "500");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FieldCorrectionsTest, LetterTypedOverTheWholeDelayGivesOneBoxThen500) {
    QComboBox* delay = Delay();
    QLineEdit* edit = Prepare(delay->lineEdit(), "250");
    edit->selectAll();
    QTest::keyClicks(edit, "x");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, kDigitsOnlyMessage);
    // The box shows x alone, the text that replaced the selection; stripping it leaves the field
    // empty, which then turns into 500.
    EXPECT_EQ(boxes[0].fieldText, "x");
    EXPECT_EQ(delay->currentText(), "500");
}

TEST_F(FieldCorrectionsTest, DelayItemsAndZeroPassWithoutABox) {
    QComboBox* delay = Delay();
    watched = delay->lineEdit();
    // Every item of the list must pass unchanged, so the list and the correction agree.
    for (int i = 0; i < delay->count(); ++i) {
        delay->setCurrentIndex(i);
        EXPECT_EQ(delay->currentText(), delay->itemText(i));
    }
    // A zero delay is kept as typed; its users treat it as 1.
    delay->setEditText("0");
    EXPECT_EQ(delay->currentText(), "0");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FieldCorrectionsTest, LowerCaseHexTypedArrivesInUpperCaseWithoutABox) {
    for (const char* name : {"Edit54", "Edit55"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = Prepare(Edit(name));
        // Typed lower-case letters arrive upper-cased, so af becomes AF with no box.
        QTest::keyClicks(edit, "af");
        EXPECT_EQ(edit->text(), "AF");
        EXPECT_TRUE(boxes.empty());
    }
    QLineEdit* data = Prepare(Edit("Edit55"));
    QTest::keyClicks(data, "1g");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, kHexadecimalOnlyMessage);
    // The box already shows 1G, so upper-casing comes before the hex check; the G is then removed.
    EXPECT_EQ(boxes[0].fieldText, "1G");
    EXPECT_EQ(data->text(), "1");
}
