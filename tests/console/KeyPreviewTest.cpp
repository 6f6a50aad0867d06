// The window sees each typed character before its focused control and may swallow it.
#include "console/KeyPreview.h"
#include "support/QtPrint.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace fendrik;

namespace {

// Each test gets a shown window holding a line edit, an editable combo box, a memo and a push
// button, plus a KeyPreview whose callback appends every character it is given to `seen`.
class KeyPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        combo->setEditable(true);
        layout->addWidget(combo);
        layout->addWidget(memo);
        layout->addWidget(button);
        // Swallows Enter and 'x', lets everything else through.
        new KeyPreview(&window, [this](QChar& key) {
            seen += key;
            // Clearing the character to QChar(0) is what swallows it; it was already appended to
            // `seen`, so swallowed keys still show up there.
            if (key == QLatin1Char('\r') || key == QLatin1Char('x'))
                key = QChar(0);
        });
        // The window must be active before typing, or the focus set in typeInto would not take and
        // no key would reach a control.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Types into whatever has the focus, as the keyboard does.
    void typeInto(QWidget* w, const char* keys) {
        w->setFocus();
        // Keys go to whichever widget actually took the focus, which may be a child standing in
        // for `w` rather than `w` itself.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
    }

    QWidget window;
    QLineEdit* edit = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QPushButton* button = new QPushButton(QStringLiteral("OK")); // takes no characters
    QString seen;
};

} // namespace

TEST_F(KeyPreviewTest, SeesEachCharacterOnceAndSwallowsWhatItClears) {
    const struct {
        const char* name;
        QWidget* target;
        const char* typed;
    } rows[] = {
        {"line edit", edit, "axb"},
        {"combo box", combo, "5x0"},
        {"memo, Enter", memo, "a\rb"},
        {"button, passed on to its parents", button, "ab"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        seen.clear();
        typeInto(row.target, row.typed);
        // `seen` must equal the typed string exactly, so each character reached the callback once,
        // whether or not it was swallowed.
        EXPECT_EQ(seen, QString::fromLatin1(row.typed));
    }
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("50"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab")) << "Enter starts no new line";
}

// Tab is a focus key, not a character: the callback never sees it, and the focus moves from the
// edit to the combo box, the next control in layout order.
TEST_F(KeyPreviewTest, TabMovesTheFocusUnseen) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(combo->hasFocus());
}

// Only keys aimed at `window` pass through the preview; a separate top-level edit gets its 'x'
// unchanged.
TEST_F(KeyPreviewTest, KeysOfAnotherWindowAreNotSeen) {
    QLineEdit other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClicks(&other, QStringLiteral("x"));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(other.text(), QStringLiteral("x"));
}
