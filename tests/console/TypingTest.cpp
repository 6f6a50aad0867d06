// Typing into the main window's fields: each field keeps to its limit and its filter, and
// writing a value that is already there raises no change.
#include "console/MainWindowFixture.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using fendrik::test::MainWindow;

namespace {

// Types each character as a key of its own; keyClicks() knows ASCII only.
void Type(QWidget* widget, const QString& text) {
    // The key code is the upper-case code point, which equals the Qt::Key value for ASCII letters
    // and digits. The event text carries the character as typed, so the field's filter sees a
    // lower-case 'a' or an 'é' as it is.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

} // namespace

TEST_F(MainWindow, TypingIntoLimitedFields) {
    const struct {
        const char* field;
        const char* start; // nullptr: keep the design text
        QString typed;
        QString result;
    } rows[] = {
        {"Edit1", nullptr, "4", "192"},
        {"Edit27", nullptr, "12", "012"},
        {"Edit20", nullptr, "01", "25520"},
        {"Edit53", nullptr, "9", "37092518"},
        {"Edit54", "", "abc", "AB"},
        {"Edit55", "", QString(101, QLatin1Char('f')), QString(100, QLatin1Char('F'))},
        {"Edit56", "", "ab7", "AB"},
        {"Edit57", "", "9e", "9E"},
        {"Edit28", "", "abcdefghijkl", "abcdefghijk"},
        {"Edit30", "", QString(300, QChar(0x00E9)) + "x! ", QString(300, QChar(0x00E9)) + "x! "},
    };
    // Each row is a worked limit. Edit55 is given 101 'f' and keeps 100 'F', so it both
    // upper-cases and stops at 100 characters. Edit1 keeps "192" after a '4', because the field is
    // already full.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        auto* edit = control<QLineEdit>(row.field);
        // A null `start` keeps the text the window opened with. An empty string clears the field
        // first.
        if (row.start)
            edit->setText(QString::fromLatin1(row.start));
        // end(false) moves the cursor to the end without selecting, so typed keys append instead
        // of replacing marked text.
        edit->end(false);
        Type(edit, row.typed);
        EXPECT_EQ(edit->text(), row.result);
    }

    // ComboBox9 opens with "500", as the later test confirms. Typing "12" gives "5001", so its
    // edit takes four characters and drops the rest. Typing into it leaves its 23 items as they
    // were.
    auto* delay = control<QComboBox>("ComboBox9");
    delay->lineEdit()->end(false);
    QTest::keyClicks(delay->lineEdit(), QStringLiteral("12"));
    EXPECT_EQ(delay->currentText(), QStringLiteral("5001"));
    delay->setEditText(QStringLiteral("99"));
    QTest::keyClicks(delay->lineEdit(), QStringLiteral("123"));
    EXPECT_EQ(delay->currentText(), QStringLiteral("9912"));
    EXPECT_EQ(delay->count(), 23);
}

// setText with the text already shown emits no textChanged. Edit1 opens with "192", so only the
// change to "10" counts.
TEST_F(MainWindow, WritingTheSameValueRunsNoHandler) {
    auto* edit = control<QLineEdit>("Edit1");
    QSignalSpy edited(edit, &QLineEdit::textChanged);
    edit->setText(QStringLiteral("192"));
    EXPECT_EQ(edited.count(), 0);
    edit->setText(QStringLiteral("10"));
    EXPECT_EQ(edited.count(), 1);

    auto* delay = control<QComboBox>("ComboBox9");
    QSignalSpy delayChanged(delay, &QComboBox::editTextChanged);
    delay->setEditText(QStringLiteral("500"));
    EXPECT_EQ(delayChanged.count(), 0);
    delay->setEditText(QStringLiteral("50"));
    EXPECT_EQ(delayChanged.count(), 1);

    // CheckBox12 opens checked, so checking it again emits nothing, and the second
    // setChecked(false) emits nothing either. The mouse click toggles it back and emits the second
    // signal.
    auto* broadcast = control<QCheckBox>("CheckBox12");
    QSignalSpy toggled(broadcast, &QCheckBox::toggled);
    broadcast->setChecked(true);
    EXPECT_EQ(toggled.count(), 0);
    broadcast->setChecked(false);
    broadcast->setChecked(false);
    EXPECT_EQ(toggled.count(), 1);
    QTest::mouseClick(broadcast, Qt::LeftButton);
    EXPECT_EQ(toggled.count(), 2);
    EXPECT_TRUE(broadcast->isChecked());
}
