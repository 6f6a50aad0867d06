// The order in which Tab visits the controls of each frame of the main window.
#include "console/MainWindowFixture.h"
#include "support/QtPrint.h"

#include <QByteArray>
#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>

using fendrik::test::MainWindow;

namespace {

// The frame's controls in the order in which Tab visits them, starting at `start`.
QStringList TabOrder(QWidget* frame, QWidget* start) {
    // Names are collected in visiting order, so the result can be compared with an expected list
    // element by element.
    QStringList names;
    QWidget* w = start;
    do {
        // Masking with Qt::TabFocus also keeps controls with StrongFocus or WheelFocus, since both
        // include the tab bit; controls that take focus only by click, or not at all, are left
        // out.
        const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        // The line edit inside an editable combo box has its own place in the focus chain;
        // skipping it keeps each combo as a single name, as the expected lists write it.
        const bool insideCombo = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr;
        // The chain runs through the whole window, so isAncestorOf keeps only the controls of this
        // frame.
        if (takesTab && !insideCombo && frame->isAncestorOf(w))
            names << w->objectName();
        // The walk ends when the chain returns to `start`, after one full cycle, so `start` is
        // listed first if it takes Tab.
        w = w->nextInFocusChain();
    } while (w != start);
    return names;
}

} // namespace

TEST_F(MainWindow, TabOrderOfEachFrame) {
    const struct {
        const char* frame;
        QStringList order;
    } rows[] = {
        {"GroupBox3", {"Edit1", "Edit3", "Edit18", "Edit19", "ComboBox9", "BitBtn6"}},
        {"GroupBox4",
         {"Edit5",  "Edit6",  "Edit7",   "Edit8",      "BitBtn3",    "CheckBox13", "Edit9",
          "Edit10", "Edit11", "Edit12",  "CheckBox12", "CheckBox15", "Edit20",     "CheckBox16",
          "Edit2",  "Edit21", "Edit22",  "Edit23",     "CheckBox17", "Edit24",     "Edit25",
          "Edit26", "Edit27", "BitBtn5", "BitBtn4",    "Edit56",     "Edit57",     "Edit30"}},
        {"GroupBox7", {"Edit16", "Edit17", "Edit29", "Edit40", "Edit42", "Edit43", "Edit44",
                       "Edit45", "Edit46", "Edit47", "Edit48", "Edit49", "Edit4",  "Edit13",
                       "Edit14", "Edit15", "Edit41", "Edit50", "Edit51", "Edit52", "BitBtn9"}},
        {"GroupBox6", {"CheckBox1",  "CheckBox3",  "Edit28",     "CheckBox7", "ComboBox5",
                       "ComboBox22", "CheckBox5",  "ComboBox3",  "CheckBox9", "ComboBox7",
                       "CheckBox11", "ComboBox18", "ComboBox19", "CheckBox4", "ComboBox2",
                       "CheckBox10", "ComboBox8",  "CheckBox2",  "ComboBox1", "CheckBox6",
                       "ComboBox4",  "CheckBox8",  "ComboBox6",  "BitBtn2",   "BitBtn7"}},
        {"GroupBox5", {"Memo1", "BitBtn1", "CheckBox14"}},
        {"GroupBox1", {"Button2", "Button1", "BitBtn15", "BitBtn13", "Button3", "BitBtn11"}},
        {"GroupBox8", {"Edit54", "Edit55", "BitBtn14"}},
        {"GroupBox9",
         {"Edit53", "ComboBox10", "ComboBox12", "ComboBox21", "ComboBox11", "ComboBox13",
          "ComboBox14", "ComboBox15", "ComboBox16", "ComboBox17", "ComboBox20", "BitBtn8",
          "BitBtn10"}},
        {"GroupBox2", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frame);
        // A row with no expected controls starts the walk at the frame itself, which should list
        // nothing. Any other row starts at its first expected control, so the list is checked from
        // that control onwards.
        const char* first = row.order.isEmpty() ? row.frame : nullptr;
        // The QByteArray holds the Latin-1 name alive while constData() is passed to control().
        const QByteArray firstName =
            row.order.isEmpty() ? QByteArray(row.frame) : row.order.front().toLatin1();
        EXPECT_EQ(TabOrder(control(row.frame), control(first ? first : firstName.constData())),
                  row.order);
    }

    // The top bar comes before the pages.
    QStringList chain;
    // Starts at the form's successor and stops on returning to the form, so each index is a
    // position in one pass through the whole window's chain.
    for (QWidget* w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain())
        chain << w->objectName();
    // Edit1 and BitBtn6 are the first and last controls of GroupBox3. Edit5 and Edit53 are the
    // first controls of GroupBox4 and GroupBox9.
    const auto bitBtn6 = chain.indexOf(QStringLiteral("BitBtn6"));
    EXPECT_LT(chain.indexOf(QStringLiteral("Edit1")), bitBtn6);
    EXPECT_LT(bitBtn6, chain.indexOf(QStringLiteral("Edit5")));
    EXPECT_LT(bitBtn6, chain.indexOf(QStringLiteral("Edit53")));
}
