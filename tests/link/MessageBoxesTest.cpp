// Real boxes, closed the ways an operator closes them.
#include "link/MessageBoxes.h"
#include "support/QtPrint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace fendrik;

namespace {

using BoxAction = std::function<void(QMessageBox*)>;

// Compares the whole text, mnemonic marker included (so "&Sim", not "Sim"). Returns null when no
// button matches, which Click turns into a failed assertion.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Where a typed key goes: the box's focused button.
QWidget* KeyTarget(QMessageBox* box) {
    // Falls back to the box itself when no child has focus, so the key still reaches the dialog.
    return box->focusWidget() ? box->focusWidget() : box;
}

void Press(QMessageBox* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyTarget(box), key, modifiers);
}

// Snapshot of the box as it was on screen, taken in RunBox before the action runs. focused,
// defaultButton and escapeButton stay empty when the box has no such button.
struct Shown {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString focused;
    QString defaultButton;
    QString escapeButton;
};

// Shows the box through `show`, acts on it once it is up, and records what it looked like.
// A box still up after 5 s is closed, so no test ever waits for a person.
template <typename Show> auto RunBox(Show show, const BoxAction& act, Shown* shown = nullptr) {
    // QPointer goes null if the box is deleted, so the watchdog never closes a box that is already
    // gone.
    QPointer<QMessageBox> seen;
    // A zero-delay timer fires only once an event loop runs; here that is the box's own modal
    // loop, entered inside show(), so the active modal widget is the box.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT only returns from this lambda: the action is skipped and the failure is
        // recorded.
        ASSERT_TRUE(seen);
        // As for an operator: keys reach the box once it is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(seen));
        if (shown) {
            shown->caption = seen->windowTitle();
            shown->text = seen->text();
            shown->icon = seen->icon();
            for (QAbstractButton* b : seen->buttons())
                shown->buttons << b->text();
            if (auto* f = qobject_cast<QAbstractButton*>(seen->focusWidget()))
                shown->focused = f->text();
            if (seen->defaultButton())
                shown->defaultButton = seen->defaultButton()->text();
            if (seen->escapeButton())
                shown->escapeButton = seen->escapeButton()->text();
        }
        act(seen);
    });
    // A local timer that dies when RunBox returns, so it can only fire while show() is still
    // blocked in the box's loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (seen)
            seen->close();
        // Reached only when the action left the box up for the full 5000 ms.
        ADD_FAILURE() << "the box was left open";
    });
    watchdog.start(5000);
    // Returns whatever the shown function returns; both timers fire from inside this call.
    return show();
}

const BoxAction kEnter = [](QMessageBox* b) { Press(b, Qt::Key_Return); };
// Tab moves focus off the default button to the next one, so the Return after it presses that
// button instead.
const BoxAction kTabEnter = [](QMessageBox* b) {
    Press(b, Qt::Key_Tab);
    Press(b, Qt::Key_Return);
};
const BoxAction kEsc = [](QMessageBox* b) { Press(b, Qt::Key_Escape); };
const BoxAction kCloseBox = [](QMessageBox* b) { b->close(); };
// A bare letter with no Alt; the tables expect it to act like that button's mnemonic.
const BoxAction kKeyS = [](QMessageBox* b) { Press(b, Qt::Key_S); };
const BoxAction kKeyN = [](QMessageBox* b) { Press(b, Qt::Key_N); };
const BoxAction kAltS = [](QMessageBox* b) { Press(b, Qt::Key_S, Qt::AltModifier); };
const BoxAction kAltN = [](QMessageBox* b) { Press(b, Qt::Key_N, Qt::AltModifier); };
// The button is looked up when the action runs, not when it is built, because the box exists only
// then.
BoxAction Click(const QString& text) {
    return [text](QMessageBox* b) {
        QAbstractButton* button = ButtonWithText(b, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

// Clears any handler before each test, so the real QMessageBox path is exercised.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { SetMessageBoxHandler({}); }
};

} // namespace

// Yes comes from Enter on opening, S, Alt+S or clicking &Sim. No comes from Esc, Tab then Enter,
// N, Alt+N or clicking &Não. kResultClosed comes only from closing the window without a button.
TEST_F(MessageBoxes, QuestionResultForEveryWayOfClosing) {
    const struct {
        const char* name;
        BoxAction act;
        qint16 result;
    } rows[] = {
        {"Enter as it opens", kEnter, kResultYes},
        {"Enter after Tab to No", kTabEnter, kResultNo},
        {"Esc", kEsc, kResultNo},
        {"click Sim", Click(QStringLiteral("&Sim")), kResultYes},
        {"click Nao", Click(QStringLiteral("&Não")), kResultNo},
        {"key S", kKeyS, kResultYes},
        {"key N", kKeyN, kResultNo},
        {"Alt+S", kAltS, kResultYes},
        {"Alt+N", kAltN, kResultNo},
        {"close box", kCloseBox, kResultClosed},
    };
    for (const auto& row : rows) {
        // Names the row in every failure raised within this iteration.
        SCOPED_TRACE(row.name);
        const qint16 result = RunBox(
            [] {
                return MostraPergunta(QStringLiteral("Continuar ?"), QStringLiteral("Pergunta"),
                                      QStringLiteral("&Sim"), QStringLiteral("&Não"));
            },
            row.act);
        EXPECT_EQ(result, row.result);
    }
}

// Enter on opening gives true because &Sim is both focused and default. Esc gives false because
// &Não is the escape button; the snapshot checks each of these.
TEST_F(MessageBoxes, ConfirmationIsTrueOnlyForSim) {
    const struct {
        const char* name;
        BoxAction act;
        bool result;
    } rows[] = {
        {"Enter as it opens", kEnter, true},
        {"Enter after Tab to No", kTabEnter, false},
        {"Esc", kEsc, false},
        {"close box", kCloseBox, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Shown shown;
        const bool result =
            RunBox([] { return MostraConfirmacao(QStringLiteral("Limpar ?")); }, row.act, &shown);
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(shown.caption, QStringLiteral("Confirmação."));
        EXPECT_EQ(shown.text, QStringLiteral("Limpar ?"));
        EXPECT_EQ(shown.icon, QMessageBox::Question);
        EXPECT_EQ(shown.buttons, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não")}));
        EXPECT_EQ(shown.focused, QStringLiteral("&Sim"));
        EXPECT_EQ(shown.defaultButton, QStringLiteral("&Sim"));
        EXPECT_EQ(shown.escapeButton, QStringLiteral("&Não"));
    }
}

// Crosses every one-button kind with every way of closing. Each box shows the text exactly as
// passed, markup included, and has one OK button that is focused, default and escape.
TEST_F(MessageBoxes, OneButtonBoxesLookAndClose) {
    const struct {
        const char* name;
        void (*show)(const QString&);
        QString caption;
        QMessageBox::Icon icon;
    } kinds[] = {
        {"information", MostraInformacao, QStringLiteral("Informação."), QMessageBox::Information},
        {"warning", MostraAtencao, QStringLiteral("Atenção !"), QMessageBox::Warning},
        {"error", MostraErro, QStringLiteral("Erro !"), QMessageBox::Critical},
        {"notice", ShowNotice, QStringLiteral("Aviso !"), QMessageBox::Warning},
    };
    const struct {
        const char* name;
        BoxAction act;
    } ways[] = {{"Enter", kEnter},
                {"Esc", kEsc},
                {"click OK", Click(QStringLiteral("OK"))},
                {"close box", kCloseBox}};
    for (const auto& kind : kinds) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
            Shown shown;
            // Set only once kind.show has come back, so it shows that the void call really
            // completed inside RunBox.
            bool returned = false;
            RunBox(
                [&] {
                    kind.show(QStringLiteral("A <b>texto</b>"));
                    returned = true;
                    return 0;
                },
                way.act, &shown);
            EXPECT_TRUE(returned);
            EXPECT_EQ(shown.caption, kind.caption);
            EXPECT_EQ(shown.icon, kind.icon);
            EXPECT_EQ(shown.text, QStringLiteral("A <b>texto</b>"));
            EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
            EXPECT_EQ(shown.focused, QStringLiteral("OK"));
            EXPECT_EQ(shown.defaultButton, QStringLiteral("OK"));
            EXPECT_EQ(shown.escapeButton, QStringLiteral("OK"));
        }
    }
}

// Enter, Esc and clicking OK all give kResultOk because OK is also the escape button. Only closing
// the window gives kResultClosed.
TEST_F(MessageBoxes, OneButtonResults) {
    const struct {
        const char* name;
        BoxAction act;
        qint16 result;
    } rows[] = {{"Enter", kEnter, kResultOk},
                {"Esc", kEsc, kResultOk},
                {"click OK", Click(QStringLiteral("OK")), kResultOk},
                {"close box", kCloseBox, kResultClosed}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const qint16 result = RunBox(
            [] {
                return ShowMessageBox(
                    {BoxKind::Error, QStringLiteral("Erro !"), QString(), {}, {}});
            },
            row.act);
        EXPECT_EQ(result, row.result);
    }
}

// A 5 ms timer must keep firing while the modal box runs its loop. Closing is left to the ticks,
// so the box closing at all shows that events went on being processed.
TEST_F(MessageBoxes, EventsGoOnWhileABoxIsUp) {
    int ticks = 0;
    QPointer<QMessageBox> shown;
    QTimer timer;
    // The box is closed by the ticks themselves, so a stalled machine only makes it stay longer.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Ticks before the action sets shown still count, so the close comes on the first tick
        // after the box is known.
        if (++ticks >= 4 && shown)
            shown->close();
    });
    timer.start(5);
    RunBox(
        [] {
            MostraInformacao(QStringLiteral("x"));
            return 0;
        },
        [&](QMessageBox* box) {
            shown = box;
            QTimer::singleShot(10000, box, [box] { box->close(); });
        });
    EXPECT_GE(ticks, 4);
}
