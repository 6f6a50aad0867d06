// The main window as built: every control, its item lists, tab orders and field limits.
#include "console/TForm1.h"
#include "console/pages/CommunicationBox.h"
#include "link/ControllerLink.h"
#include "support/LoopbackPeer.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace fendrik;

namespace {

// Kind picks the class a row is cast to and the properties checked on it; Button and Speed are
// both QPushButton and differ only in whether Tab reaches them.
enum class Kind { Edit, Combo, Check, Label, Button, Speed, Memo, Progress };
// Each flag is a single bit, so a row ORs them: Bold | Disabled is 3. Checked is read only for
// Kind::Check rows.
enum Flag { Bold = 1, Disabled = 2, Hidden = 4, Checked = 8 };
// Rows with maxLength 0 are compared against this value, so they assert that the field was left
// without a limit of its own.
constexpr int kNoLimit = 32767; // QLineEdit's own ceiling

// One control as designed: the group box it must sit in, its object name (unique in the window),
// its widget kind, its initial text and its limits.
struct ControlRow {
    // `frame` is the object name of a group box that must be an ancestor of the control, not
    // necessarily its direct parent.
    const char* frame;
    const char* name;
    Kind kind;
    const char* text;  // nullptr: not checked here
    int maxLength = 0; // edits and combo boxes only; 0 means no limit
    // A bitwise OR of Flag values; 0 means enabled, not hidden, not bold and unchecked.
    int flags = 0;
};

// Every control of the window with its design value.
const ControlRow kControls[] = {
    {"GroupBox3", "Label5", Kind::Label, "IP QVEN --->>>", 0, Bold},
    {"GroupBox3", "Edit1", Kind::Edit, "192", 3, Bold},
    {"GroupBox3", "Edit3", Kind::Edit, "168", 3, Bold},
    {"GroupBox3", "Edit18", Kind::Edit, "0", 3, Bold},
    {"GroupBox3", "Edit19", Kind::Edit, "200", 3, Bold},
    {"GroupBox3", "BitBtn6", Kind::Button, "Aplicar"},
    {"GroupBox3", "Label12", Kind::Label, "Delay Resposta (ms.):"},
    {"GroupBox3", "ComboBox9", Kind::Combo, "500", 4},

    {"GroupBox4", "Label6", Kind::Label, "IP QVEN ------------------->", 0, Bold},
    {"GroupBox4", "Edit5", Kind::Edit, "192", 3, Bold},
    {"GroupBox4", "Edit6", Kind::Edit, "168", 3, Bold},
    {"GroupBox4", "Edit7", Kind::Edit, "0", 3, Bold},
    {"GroupBox4", "Edit8", Kind::Edit, "100", 3, Bold},
    {"GroupBox4", "BitBtn3", Kind::Button, "ALTERA IP QVEN"},
    {"GroupBox4", "CheckBox13", Kind::Check, "IP SERVIDOR -------------->", 0, Checked},
    {"GroupBox4", "Edit9", Kind::Edit, "255", 3, Disabled},
    {"GroupBox4", "Edit10", Kind::Edit, "255", 3, Disabled},
    {"GroupBox4", "Edit11", Kind::Edit, "255", 3, Disabled},
    {"GroupBox4", "Edit12", Kind::Edit, "255", 3, Disabled},
    {"GroupBox4", "Label8", Kind::Label, ">>>"},
    {"GroupBox4", "CheckBox12", Kind::Check, "Broadcast", 0, Checked},
    {"GroupBox4", "CheckBox15", Kind::Check, "PORTA SERVIDOR ----->", 0, Checked},
    {"GroupBox4", "Edit20", Kind::Edit, "2552", 5},
    {"GroupBox4", "CheckBox16", Kind::Check, "GATEWAY ------------------->", 0, Checked},
    {"GroupBox4", "Edit2", Kind::Edit, "192", 3},
    {"GroupBox4", "Edit21", Kind::Edit, "168", 3},
    {"GroupBox4", "Edit22", Kind::Edit, "0", 3},
    {"GroupBox4", "Edit23", Kind::Edit, "1", 3},
    {"GroupBox4", "CheckBox17", Kind::Check, "MÁSCARA DE REDE --->", 0, Checked},
    {"GroupBox4", "Edit24", Kind::Edit, "255", 3},
    {"GroupBox4", "Edit25", Kind::Edit, "255", 3},
    {"GroupBox4", "Edit26", Kind::Edit, "255", 3},
    {"GroupBox4", "Edit27", Kind::Edit, "0", 3},
    {"GroupBox4", "BitBtn5", Kind::Button, "S"},
    {"GroupBox4", "BitBtn4", Kind::Button, "ALTERA  CONFIGURAÇÕES"},
    {"GroupBox4", "Label42", Kind::Label, "Criptografia (local) :"},
    {"GroupBox4", "Label39", Kind::Label, "K1:"},
    {"GroupBox4", "Edit56", Kind::Edit, nullptr, 2},
    {"GroupBox4", "Label40", Kind::Label, "K2:"},
    {"GroupBox4", "Edit57", Kind::Edit, nullptr, 2},
    {"GroupBox4", "Label43", Kind::Label, "Porta UDP (local) : "},
    {"GroupBox4", "Edit30", Kind::Edit, "2552", 0},

    {"GroupBox7", "Label9", Kind::Label, "IP 1 :", 0, Bold},
    {"GroupBox7", "Edit16", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit17", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit29", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit40", Kind::Edit, "0", 3},
    {"GroupBox7", "Label10", Kind::Label, "IP 2 :", 0, Bold},
    {"GroupBox7", "Edit42", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit43", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit44", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit45", Kind::Edit, "0", 3},
    {"GroupBox7", "Label11", Kind::Label, "IP 3 :", 0, Bold},
    {"GroupBox7", "Edit46", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit47", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit48", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit49", Kind::Edit, "0", 3},
    {"GroupBox7", "Label13", Kind::Label, "IP 4 :", 0, Bold},
    {"GroupBox7", "Edit4", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit13", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit14", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit15", Kind::Edit, "0", 3},
    {"GroupBox7", "Label14", Kind::Label, "IP 5 :", 0, Bold},
    {"GroupBox7", "Edit41", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit50", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit51", Kind::Edit, "0", 3},
    {"GroupBox7", "Edit52", Kind::Edit, "0", 3},
    {"GroupBox7", "BitBtn9", Kind::Button, "CONFIGURA FILTROS DE IP"},

    {"GroupBox6", "CheckBox1", Kind::Check, "Data/Hora (P.C.)", 0, Checked},
    {"GroupBox6", "CheckBox3", Kind::Check, "Mensagem inicial =", 0, Checked},
    {"GroupBox6", "Edit28", Kind::Edit, "**QUORIN** ", 11},
    {"GroupBox6", "CheckBox7", Kind::Check, "Leitoras :", 0, Checked},
    {"GroupBox6", "Label37", Kind::Label, "L1"},
    {"GroupBox6", "ComboBox5", Kind::Combo, "Wiegand 26 bits"},
    {"GroupBox6", "Label38", Kind::Label, "L2"},
    {"GroupBox6", "ComboBox22", Kind::Combo, "Wiegand 26 bits"},
    {"GroupBox6", "CheckBox5", Kind::Check, "Aplicativo =", 0, Checked},
    {"GroupBox6", "ComboBox3", Kind::Combo, "Porta"},
    {"GroupBox6", "CheckBox9", Kind::Check, "Configuração porta =", 0, Checked},
    {"GroupBox6", "ComboBox7", Kind::Combo, "1 porta / L1 = Entrada / L2 = Saída"},
    {"GroupBox6", "CheckBox11", Kind::Check, "Controle de fluxo (catraca) = ", 0, Checked},
    {"GroupBox6", "ComboBox18", Kind::Combo, "Entrada com cartão"},
    {"GroupBox6", "ComboBox19", Kind::Combo, "Saída com cartão"},
    {"GroupBox6", "CheckBox4", Kind::Check, "Posição da Catraca =", 0, Checked},
    {"GroupBox6", "ComboBox2", Kind::Combo, "Direita"},
    {"GroupBox6", "CheckBox10", Kind::Check, "Período envio de eventos (s.) =", 0, Checked},
    {"GroupBox6", "ComboBox8", Kind::Combo, "5"},
    {"GroupBox6", "CheckBox2", Kind::Check, "Tempo anti-passback (s.) =", 0, Checked},
    {"GroupBox6", "ComboBox1", Kind::Combo, "3"},
    {"GroupBox6", "CheckBox6", Kind::Check, "Tempo de passagem (s.) =", 0, Checked},
    {"GroupBox6", "ComboBox4", Kind::Combo, "5"},
    {"GroupBox6", "CheckBox8", Kind::Check, "Tempo de acionamento de porta (s.) =", 0, Checked},
    {"GroupBox6", "ComboBox6", Kind::Combo, "2"},
    {"GroupBox6", "BitBtn7", Kind::Button, "S"},
    {"GroupBox6", "BitBtn2", Kind::Button, "ALTERA  CONFIGURAÇÕES"},

    {"GroupBox5", "Memo1", Kind::Memo, ""},
    {"GroupBox5", "BitBtn1", Kind::Button, "Limpa Tela"},
    {"GroupBox5", "CheckBox14", Kind::Check, "AC"},
    {"GroupBox5", "SpeedButton11", Kind::Speed, "Confirmar Evento"},
    {"GroupBox5", "SpeedButton4", Kind::Speed, "Limpar Eventos"},
    {"GroupBox5", "SpeedButton10", Kind::Speed, "Limpar Alarmes"},

    {"GroupBox1", "Label19", Kind::Label, "IN EXP 6 = ***"},
    {"GroupBox1", "Label20", Kind::Label, "IN EXP 5 = ***"},
    {"GroupBox1", "Label21", Kind::Label, "IN EXP 4 = ***"},
    {"GroupBox1", "Label22", Kind::Label, "IN EXP 3 = ***"},
    {"GroupBox1", "Label23", Kind::Label, "IN EXP 2 = ***"},
    {"GroupBox1", "Label24", Kind::Label, "IN EXP 1 = ***"},
    {"GroupBox1", "Label25", Kind::Label, "IN 4 = ***"},
    {"GroupBox1", "Label26", Kind::Label, "IN 3 = ***"},
    {"GroupBox1", "SpeedButton7", Kind::Speed, "Solicita INPUTS"},
    {"GroupBox1", "SpeedButton2", Kind::Speed, "Iniciar Pooling"},
    {"GroupBox1", "BitBtn13", Kind::Button, "Libera Acesso"},
    {"GroupBox1", "SpeedButton1", Kind::Speed, "Testa Saídas"},
    {"GroupBox1", "SpeedButton14", Kind::Speed, "Msg Sistema"},
    {"GroupBox1", "Button2", Kind::Button, "Aciona Display"},
    {"GroupBox1", "Button1", Kind::Button, "Aciona Buzzer"},
    {"GroupBox1", "Button3", Kind::Button, "Reset"},
    {"GroupBox1", "SpeedButton6", Kind::Speed, "Limpar Memória"},
    {"GroupBox1", "BitBtn15", Kind::Button, "Carrega LISTA"},
    {"GroupBox1", "BitBtn11", Kind::Button, "N. Cartões"},
    {"GroupBox1", "SpeedButton3", Kind::Speed, "Msg Padrões"},
    {"GroupBox1", "Label41", Kind::Label, "Label41", 0, Hidden},
    {"GroupBox1", "ProgressBar1", Kind::Progress, nullptr, 0, Hidden},

    {"GroupBox8", "Label15", Kind::Label, "Comando : "},
    {"GroupBox8", "Edit54", Kind::Edit, "01", 2},
    {"GroupBox8", "Label16", Kind::Label, "Dados : "},
    {"GroupBox8", "Edit55", Kind::Edit, "01", 100},
    {"GroupBox8", "BitBtn14", Kind::Button, "Envia Comando"},

    {"GroupBox9", "Label17", Kind::Label, "Código do Cartão : ", 0, Bold},
    {"GroupBox9", "Edit53", Kind::Edit, "37092518", 8, Bold},
    {"GroupBox9", "Label18", Kind::Label, "Função :"},
    {"GroupBox9", "ComboBox10", Kind::Combo, "Funcionário"},
    {"GroupBox9", "Label29", Kind::Label, "Bloqueio GERAL :"},
    {"GroupBox9", "ComboBox12", Kind::Combo, "Desabilitado"},
    {"GroupBox9", "Label36", Kind::Label, "Cartão MESTRE :"},
    {"GroupBox9", "ComboBox21", Kind::Combo, "Desabilitado"},
    {"GroupBox9", "Label28", Kind::Label, "Acesso L1 :"},
    {"GroupBox9", "ComboBox11", Kind::Combo, "Liberado"},
    {"GroupBox9", "Label30", Kind::Label, "Acesso L2 :"},
    {"GroupBox9", "ComboBox13", Kind::Combo, "Liberado"},
    {"GroupBox9", "Label31", Kind::Label, "Acesso Fora de Turno :"},
    {"GroupBox9", "ComboBox14", Kind::Combo, "Liberado"},
    {"GroupBox9", "Label32", Kind::Label, "Acesso Feriados :"},
    {"GroupBox9", "ComboBox15", Kind::Combo, "Liberado"},
    {"GroupBox9", "Label33", Kind::Label, "Acesso Domingos :"},
    {"GroupBox9", "ComboBox16", Kind::Combo, "Liberado"},
    {"GroupBox9", "Label34", Kind::Label, "Acesso Sábados :"},
    {"GroupBox9", "ComboBox17", Kind::Combo, "Liberado"},
    {"GroupBox9", "Label35", Kind::Label, "Anti-passback :"},
    {"GroupBox9", "ComboBox20", Kind::Combo, "Desabilitado"},
    {"GroupBox9", "BitBtn8", Kind::Button, "Insere Cartão"},
    {"GroupBox9", "BitBtn10", Kind::Button, "Atualiza Cartão"},

    {"GroupBox2", "Label3", Kind::Label, "TX:"},
    {"GroupBox2", "Label4", Kind::Label, "**********"},
    {"GroupBox2", "Label2", Kind::Label, "RX:"},
    {"GroupBox2", "Label1", Kind::Label, "**********"},
    {"GroupBox2", "Label7", Kind::Label, "Time-Out :"},
    {"GroupBox2", "Label27", Kind::Label, "0"},
};

// Types each character as a key of its own; keyClicks() knows ASCII only.
void Type(QWidget* widget, const QString& text) {
    // The key code is the upper-case code point: 'a' goes as Qt::Key_A (0x41) with the text "a".
    // The field inserts the text, so lower case and accented letters arrive as typed unless the
    // field changes them.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// Decimal strings from `from` up to `to` inclusive, by `step`. Range(5, 100, 5) gives 20 items and
// Range(110, 250, 10) gives 15, the 35 items ComboBox8 must hold.
QStringList Range(int from, int to, int step) {
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

// Each test builds a fresh TForm1 that stays hidden unless the test shows it; control() looks up a
// descendant by object name.
class MainWindow : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

    // findChild searches the whole tree. A missing or wrongly typed widget records a non-fatal
    // failure naming it and returns nullptr, so the caller must not go on with it.
    template <typename T = QWidget> T* control(const char* name) const {
        auto* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The frame's controls in the order in which Tab visits them, starting at `first`.
    QStringList tabOrder(const char* frameName, const char* first) const {
        QWidget* frame = control(frameName);
        QWidget* start = control(first);
        QStringList names;
        QWidget* w = start;
        do {
            // Qt::TabFocus is a bit within the policy: StrongFocus and WheelFocus include it,
            // ClickFocus and NoFocus do not.
            const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
            // Widgets whose parent is a combo box, such as its line edit, are skipped, so the
            // combo box is listed once under its own name.
            const bool insideCombo = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr;
            // The frame test drops the other frames' controls, which the walk passes on its way
            // round the window.
            if (takesTab && !insideCombo && frame->isAncestorOf(w))
                names << w->objectName();
            w = w->nextInFocusChain();
        } while (w != start);
        return names;
    }
};

} // namespace

// Window-level design: a fixed 552x470 size, an 11-pixel font, seven named pages with the first
// selected, a top-to-bottom stacking of the bars and boxes, the status panel widths and the file
// dialog.
TEST_F(MainWindow, Frame) {
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form->size(), QSize(552, 470));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_FALSE(form->font().bold());

    const QStringList pages = {"Rede",     "Filtros de IP", "Setup",  "Eventos",
                               "Comandos", "FenDrik",       "Cartões"};
    QTabWidget* tabs = form->PageControl1;
    EXPECT_EQ(tabs->objectName(), QStringLiteral("PageControl1"));
    ASSERT_EQ(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        EXPECT_EQ(tabs->tabText(i), pages[i]);
        // Page index i holds TabSheet(i+1): index 0 is TabSheet1 and index 6 is TabSheet7.
        EXPECT_EQ(tabs->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
    }
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Top to bottom: the top bar, the pages, the communication box, the status bar.
    auto* top = control("GroupBox3");
    auto* comm = control<QGroupBox>("GroupBox2");
    EXPECT_EQ(comm->title(), QStringLiteral(" Comunicação "));
    EXPECT_TRUE(control<QGroupBox>("GroupBox3")->title().isEmpty());
    for (QLabel* panel : form->StatusPanels)
        EXPECT_TRUE(panel && panel->text().isEmpty()); // written once the window shows
    // Geometry is settled only once the window is shown, so every position check comes after
    // show().
    form->show();
    EXPECT_LT(top->geometry().bottom(), tabs->geometry().top());
    EXPECT_LT(tabs->geometry().bottom(), comm->geometry().top());
    // 469 is the last pixel row of a window 470 pixels high, so the status bar lies wholly inside
    // it.
    EXPECT_LE(form->StatusBar1->geometry().bottom(), 469);
    // The communication box's position is mapped into window coordinates, because its own geometry
    // is relative to its parent; the status bar must start below it.
    EXPECT_GT(form->StatusBar1->geometry().top(), comm->mapTo(form.get(), QPoint(0, 0)).y());

    const int widths[] = {140, 270, 50};
    // The first two panels must match their widths exactly. The third needs only its minimum, and
    // its right edge must come within 10 pixels of the bar's width.
    for (int i = 0; i < 3; ++i) {
        QLabel* panel = form->StatusPanels[i];
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parentWidget(), form->StatusBar1);
        if (i < 2) {
            EXPECT_EQ(panel->width(), widths[i]);
        } else { // the last one reaches to the right edge
            EXPECT_GE(panel->width(), widths[i]);
            EXPECT_GT(panel->geometry().right(), form->StatusBar1->width() - 10);
        }
    }
    EXPECT_EQ(form->StatusBar1->objectName(), QStringLiteral("StatusBar1"));

    QFileDialog* dialog = form->OpenDialog1;
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Arquivo TXT (*.txt)")});
    EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
    // The file dialog opens in the process's current working directory.
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::currentPath());
}

// Each row is checked for a single occurrence in the list, exactly one widget of that name, its
// frame, its enabled, hidden and bold state, then the properties of its kind. Finally no
// component-named widget may be missing from the list.
TEST_F(MainWindow, EveryControlAtItsDesignValue) {
    std::set<QString> listed;
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        // insert() returns false in `.second` when the name is already in the set, so a duplicated
        // row fails here.
        EXPECT_TRUE(listed.insert(name).second) << "listed twice";
        const QList<QWidget*> found = form->findChildren<QWidget*>(name);
        // A missing or repeated name ends the whole test here, since every check below needs
        // exactly one widget.
        ASSERT_EQ(found.size(), 1) << "one control of this name";
        QWidget* w = found.front();
        EXPECT_TRUE(control(row.frame)->isAncestorOf(w)) << "in " << row.frame;
        EXPECT_EQ(w->isEnabled(), !(row.flags & Disabled));
        // isHidden() reads the widget's own hidden flag, so this holds while the window is not
        // shown; isVisible() would be false for every control.
        EXPECT_EQ(w->isHidden(), bool(row.flags & Hidden));
        EXPECT_EQ(w->font().bold(), bool(row.flags & Bold));
        // Only Edit rows use nullptr to skip the text check. Other kinds compare against the empty
        // string, and Progress checks no text at all.
        const QString text = QString::fromUtf8(row.text ? row.text : "");
        // A zero limit becomes kNoLimit, so Edit30's row asserts a maxLength of 32767.
        const int maxLength = row.maxLength ? row.maxLength : kNoLimit;
        switch (row.kind) {
        case Kind::Edit: {
            auto* edit = qobject_cast<QLineEdit*>(w);
            ASSERT_NE(edit, nullptr);
            if (row.text) {
                EXPECT_EQ(edit->text(), text);
            }
            EXPECT_EQ(edit->maxLength(), maxLength);
            break;
        }
        case Kind::Combo: {
            auto* combo = qobject_cast<QComboBox*>(w);
            ASSERT_NE(combo, nullptr);
            // Every combo box is editable, never adds typed text as a new item and has no
            // completer, so typing neither grows its list nor completes a word.
            EXPECT_TRUE(combo->isEditable());
            EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
            EXPECT_EQ(combo->completer(), nullptr);
            EXPECT_EQ(combo->currentText(), text);
            // A combo box keeps its length limit on its line edit; ComboBox9's row allows four
            // characters.
            EXPECT_EQ(combo->lineEdit()->maxLength(), maxLength);
            break;
        }
        case Kind::Check: {
            auto* box = qobject_cast<QCheckBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->isChecked(), bool(row.flags & Checked));
            break;
        }
        case Kind::Label: {
            auto* label = qobject_cast<QLabel*>(w);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            break;
        }
        case Kind::Button:
        case Kind::Speed: {
            auto* button = qobject_cast<QPushButton*>(w);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), text);
            // focusPolicy() is a bitmask, and masking with TabFocus asks whether Tab can reach the
            // button: plain buttons must take it, speed buttons must not.
            const bool takesFocus = button->focusPolicy() & Qt::TabFocus;
            EXPECT_EQ(takesFocus, row.kind == Kind::Button);
            break;
        }
        case Kind::Memo: {
            auto* memo = qobject_cast<QPlainTextEdit*>(w);
            ASSERT_NE(memo, nullptr);
            EXPECT_EQ(memo->toPlainText(), text);
            EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            EXPECT_FALSE(memo->isReadOnly());
            break;
        }
        case Kind::Progress:
            EXPECT_NE(qobject_cast<QProgressBar*>(w), nullptr);
            break;
        }
    }

    // No control of these kinds beyond the list.
    const QRegularExpression componentName(
        QStringLiteral("^(Edit|ComboBox|CheckBox|Label|BitBtn|Button|SpeedButton)\\d+$"));
    // The pattern takes a known prefix followed by digits only, so "Edit52" is checked while
    // "GroupBox3" and "PageControl1" are not.
    for (QWidget* w : form->findChildren<QWidget*>(componentName))
        EXPECT_EQ(listed.count(w->objectName()), 1u) << w->objectName().toStdString();
}

TEST_F(MainWindow, KeyFieldsHoldTwoHexDigitsShownAsStars) {
    for (const char* name : {"Edit56", "Edit57"}) {
        SCOPED_TRACE(name);
        auto* key = control<QLineEdit>(name);
        // The design value must be exactly two upper-case hex digits, e.g. "A7", with no spaces or
        // lower case.
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[0-9A-F]{2}$")).match(key->text()).hasMatch());
        EXPECT_EQ(key->echoMode(), QLineEdit::Password);
        EXPECT_EQ(key->displayText(), QStringLiteral("**"));
        // The field is cleared first so that its two-character limit does not block the typed key.
        key->clear();
        QTest::keyClicks(key, QStringLiteral("c"));
        // Typing "c" stores "C", so the field upper-cases what is typed; Password echo shows one
        // star per character stored.
        EXPECT_EQ(key->text(), QStringLiteral("C"));
        EXPECT_EQ(key->displayText(), QStringLiteral("*"));
    }
}

// Every combo box's items are compared, in order, to its expected list; rows group the combo boxes
// that share one list.
TEST_F(MainWindow, ItemLists) {
    const QStringList readers = {
        "Aba Track II (Motorola)", "Aba Track II (HID)", "Wiegand 26 bits", "Wiegand 30 bits",
        "Wiegand 34 bits",         "Wiegand 44 bits",    "ASR-BRT",         "Wiegand 34 bits V20"};
    const QStringList onOff = {"Habilitado", "Desabilitado"};
    const QStringList access = {"Bloqueado", "Liberado"};
    // The 25 strings "1" to "25".
    const QStringList seconds = Range(1, 25, 1);
    const struct {
        std::vector<const char*> combos;
        QStringList items;
    } rows[] = {
        {{"ComboBox9"},
         {"10",  "20",  "30",  "40",  "50",  "60",  "70",  "80",  "90",  "100", "150", "200",
          "250", "300", "350", "400", "450", "500", "600", "700", "800", "900", "1000"}},
        {{"ComboBox5", "ComboBox22"}, readers},
        {{"ComboBox3"},
         {"Porta", "Porta c/ Cofre", "Porta c/ Sensor", "Catraca Wolpac", "Catraca Western",
          "Catraca Blantech", "Catraca Digicon"}},
        {{"ComboBox7"},
         {"1 porta / L1 = Entrada / L2 = Saída", "1 porta / L1 = Saída / L2 = Entrada",
          "2 portas / L1 = Entrada / L2 = Saída", "2 portas / L1 = Entrada / L2 = Entrada",
          "2 portas / L1 = Saída / L2 = Entrada", "2 portas / L1 = Saída / L2 = Saída"}},
        {{"ComboBox18"},
         {"Entrada com cartão", "Entrada sempre bloqueada", "Entrada sempre livre"}},
        {{"ComboBox19"}, {"Saída com cartão", "Saída sempre bloqueada", "Saída sempre livre"}},
        {{"ComboBox2"}, {"Direita", "Esquerda"}},
        {{"ComboBox8"}, Range(5, 100, 5) + Range(110, 250, 10)},
        {{"ComboBox1", "ComboBox4", "ComboBox6"}, seconds},
        {{"ComboBox10"}, {"Funcionário", "Visitante"}},
        {{"ComboBox12", "ComboBox21", "ComboBox20"}, onOff},
        {{"ComboBox11", "ComboBox13", "ComboBox14", "ComboBox15", "ComboBox16", "ComboBox17"},
         access},
    };
    int combos = 0;
    for (const auto& row : rows) {
        for (const char* name : row.combos) {
            SCOPED_TRACE(name);
            ++combos;
            auto* combo = control<QComboBox>(name);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            EXPECT_EQ(items, row.items);
        }
    }
    // The 22 names visited must match every QComboBox under the central widget, so no combo box
    // goes without a check.
    EXPECT_EQ(form->centralWidget()->findChildren<QComboBox*>().size(), combos);
    // 35 is 20 + 15 from the two Ranges; 23 is the number of delays, from 10 ms to 1000 ms.
    EXPECT_EQ(control<QComboBox>("ComboBox8")->count(), 35);
    EXPECT_EQ(control<QComboBox>("ComboBox9")->count(), 23);
}

// Each frame's Tab order is compared to the listed names, starting from the first of them.
// GroupBox2, which has no Tab stops, starts its walk at the frame itself and must yield an empty
// list.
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
        // An empty order starts the walk at the frame's own name; otherwise it starts at the first
        // expected name. firstName keeps those bytes alive while tabOrder reads them.
        const char* first = row.order.isEmpty() ? row.frame : nullptr;
        const QByteArray firstName =
            row.order.isEmpty() ? QByteArray(row.frame) : row.order.front().toLatin1();
        EXPECT_EQ(tabOrder(row.frame, first ? first : firstName.constData()), row.order);
    }

    // The top bar comes before the pages.
    QStringList chain;
    // A single pass over the whole window's chain, from the window's successor back to the window,
    // gives each name a position to compare.
    for (QWidget* w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain())
        chain << w->objectName();
    const auto bitBtn6 = chain.indexOf(QStringLiteral("BitBtn6"));
    EXPECT_LT(chain.indexOf(QStringLiteral("Edit1")), bitBtn6);
    // BitBtn6 closes the top bar, and it must come before Edit5 and Edit53, the first Tab stops of
    // GroupBox4 and GroupBox9.
    EXPECT_LT(bitBtn6, chain.indexOf(QStringLiteral("Edit5")));
    EXPECT_LT(bitBtn6, chain.indexOf(QStringLiteral("Edit53")));
}

// "Setup": six parameters in the left column and five in the right, each column top to bottom in
// the order of its boxes, every value beside or under its box, all above the buttons and inside
// the page.
TEST_F(MainWindow, SetupPageHoldsSixParametersLeftAndFiveRight) {
    // Page index 2 is "Setup" in Frame's list; processEvents lets its layout run, so the
    // geometries read below are final.
    form->show();
    form->PageControl1->setCurrentIndex(2);
    QCoreApplication::processEvents();
    // rect() maps a control into window coordinates, so controls with different parents can be
    // compared in one system.
    const auto rect = [&](const char* name) {
        QWidget* w = control(name);
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    };
    // The left column has six boxes but seven values: CheckBox1 has none, while CheckBox7 (two
    // readers) and CheckBox11 (two flow directions) have two each.
    const struct Column {
        std::vector<const char*> boxes;
        std::vector<const char*> values;
    } left = {{"CheckBox1", "CheckBox3", "CheckBox7", "CheckBox5", "CheckBox9", "CheckBox11"},
              {"Edit28", "ComboBox5", "ComboBox22", "ComboBox3", "ComboBox7", "ComboBox18",
               "ComboBox19"}},
      right = {{"CheckBox4", "CheckBox10", "CheckBox2", "CheckBox6", "CheckBox8"},
               {"ComboBox2", "ComboBox8", "ComboBox1", "ComboBox4", "ComboBox6"}};
    const QRect page = rect("GroupBox6");
    // The higher of the two buttons' tops is the line that every box and value must stay above.
    const int buttons = std::min(rect("BitBtn2").top(), rect("BitBtn7").top());
    // leftEdge grows to the rightmost edge of any left-column control; rightStart shrinks to the
    // leftmost edge of any right-column control, starting from the page's right edge.
    int leftEdge = 0;
    int rightStart = page.right();
    for (const Column* column : {&left, &right}) {
        int previousTop = -1;
        // In each column the boxes share the first box's left edge and their tops strictly
        // increase. previousTop starts at -1, so a first top of 0 or more passes.
        for (const char* name : column->boxes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(rect(name).left(), rect(column->boxes.front()).left());
            EXPECT_GT(rect(name).top(), previousTop);
            previousTop = rect(name).top();
        }
        for (const auto& names : {column->boxes, column->values}) {
            for (const char* name : names) {
                SCOPED_TRACE(name);
                const QRect r = rect(name);
                EXPECT_TRUE(page.contains(r)) << "outside the page";
                EXPECT_LT(r.bottom(), buttons);
                if (column == &left)
                    leftEdge = std::max(leftEdge, r.right());
                else
                    rightStart = std::min(rightStart, r.left());
            }
        }
    }
    // The columns must not overlap horizontally: every left control ends before any right control
    // begins.
    EXPECT_LT(leftEdge, rightStart);
    // The two flow boxes side by side, under their box.
    EXPECT_EQ(rect("ComboBox18").top(), rect("ComboBox19").top());
    EXPECT_LT(rect("ComboBox18").right(), rect("ComboBox19").left());
    EXPECT_GT(rect("ComboBox18").top(), rect("CheckBox11").top());
}

// Each field, cleared first when `start` is given, takes keys at its end, which shows its limit
// and its filter. Edit1 is full at "192", so "4" is dropped. Edit20 holds "2552" with a limit of
// 5, so only "0" fits. Edit54 turns "abc" into "AB". Edit30 keeps all 303 characters.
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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        auto* edit = control<QLineEdit>(row.field);
        if (row.start)
            edit->setText(QString::fromLatin1(row.start));
        // end(false) puts the cursor after the text without selecting it, so the keys append
        // rather than replace.
        edit->end(false);
        Type(edit, row.typed);
        EXPECT_EQ(edit->text(), row.result);
    }

    // ComboBox9 holds "500" with a limit of 4, so typing "12" keeps only the "1". After "99",
    // typing "123" keeps "12". Typing never adds an item, so there are still 23.
    auto* delay = control<QComboBox>("ComboBox9");
    delay->lineEdit()->end(false);
    QTest::keyClicks(delay->lineEdit(), QStringLiteral("12"));
    EXPECT_EQ(delay->currentText(), QStringLiteral("5001"));
    delay->setEditText(QStringLiteral("99"));
    QTest::keyClicks(delay->lineEdit(), QStringLiteral("123"));
    EXPECT_EQ(delay->currentText(), QStringLiteral("9912"));
    EXPECT_EQ(delay->count(), 23);
}

// Writing a value equal to the current one emits no change signal, so its handlers do not run; the
// same holds for line edits, combo box text and check boxes.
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

    auto* broadcast = control<QCheckBox>("CheckBox12");
    QSignalSpy toggled(broadcast, &QCheckBox::toggled);
    // CheckBox12 starts checked, so setting it true emits nothing. The first false emits once and
    // the second false nothing, leaving the count at 1.
    broadcast->setChecked(true);
    EXPECT_EQ(toggled.count(), 0);
    broadcast->setChecked(false);
    broadcast->setChecked(false);
    EXPECT_EQ(toggled.count(), 1);
    // A mouse click toggles it back to checked and emits the second signal.
    QTest::mouseClick(broadcast, Qt::LeftButton);
    EXPECT_EQ(toggled.count(), 2);
    EXPECT_TRUE(broadcast->isChecked());
}

namespace {

// Counts the paints and layout requests that reach one widget.
class RepaintCounter : public QObject {
public:
    // The counter installs itself as an event filter at construction; it has no parent, so whoever
    // creates it owns it.
    explicit RepaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    int layoutRequests = 0;

protected:
    // Adding each comparison counts a Paint or a LayoutRequest as 1 and anything else as 0.
    // Returning false passes every event on to the widget.
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        layoutRequests += e->type() == QEvent::LayoutRequest;
        return false;
    }
};

} // namespace

// The lines that change with every datagram repaint alone: neither the box nor the bar behind
// them is laid out or painted again, whatever the new text.
TEST_F(MainWindow, LinesThatChangeWithEveryDatagramRepaintAlone) {
    // The sizes are recorded before any text changes, to be compared at the end.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    CommunicationBox* box = form->communication();
    QLabel* counters = form->StatusPanels[2];
    const QList<QLabel*> lines = {box->Label4, box->Label1, box->Label27, counters};
    QList<QSize> sizes;
    for (QLabel* line : lines)
        sizes << line->size();
    // With a predicate that is never true, the call just runs the event loop for its whole time
    // limit.
    fendrik::test::WaitUntil([] { return false; }, 100); // the window's first paint is done

    // The filters go on only after the first paint, so they count only what the text changes
    // cause.
    RepaintCounter bar(form->StatusBar1), boxBehind(box), panel(counters);
    // Odd n writes 2 repeats of "0A " (6 characters) and even n writes 60 (180 characters), so the
    // text swings between short and long on every step.
    for (int n = 1; n <= 200; ++n) {
        // Longer and shorter texts than the lines can show, like datagrams of any size.
        const QString bytes = QStringLiteral("0A ").repeated(n % 2 ? 2 : 60);
        box->Label4->setText(bytes + QString::number(n));
        box->Label1->setText(bytes);
        box->Label27->setText(QString::number(n * 1000));
        // Both %1 get the same number: at n = 200 the panel reads " TX: 20000   /   RX: 20000".
        counters->setText(QStringLiteral(" TX: %1   /   RX: %1").arg(n * 100));
        QCoreApplication::processEvents();
    }
    fendrik::test::WaitUntil([] { return false; }, 100);

    // The panel itself must repaint, while the bar and the box behind the labels receive no paint
    // and no layout request at all.
    EXPECT_GT(panel.paints, 0);
    EXPECT_EQ(bar.paints, 0);
    EXPECT_EQ(boxBehind.paints, 0);
    EXPECT_EQ(bar.layoutRequests + boxBehind.layoutRequests, 0);
    // Each label keeps the size recorded before the loop, however long its text became.
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]->size(), sizes[i]) << lines[i]->objectName().toStdString();
}

namespace {

// The width in which a label draws its text: its contents less its margin and the indent that
// a framed label takes when none is set.
int TextRoom(const QLabel* label) {
    // A negative indent means none is set.
    int indent = label->indent();
    // A framed label with no indent set takes half the width of 'x', less its margin. With 'x' 6
    // px wide and margin 0 that is 3.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    // The room is the contents width less both margins and the indent; a 50-pixel contents rect
    // with the figures above leaves 47.
    return label->contentsRect().width() - 2 * label->margin() - qMax(indent, 0);
}

} // namespace

// Hours of polling bring both counters to six digits: the panel shows them whole, within the
// window's size and the other panels' widths.
TEST_F(MainWindow, CountersPanelShowsSixDigitCountsWhole) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QLabel* counters = form->StatusPanels[2];
    // The bar's lines are pinned once the window is laid out.
    ASSERT_TRUE(fendrik::test::WaitUntil(
        [&] { return counters->minimumSize() == counters->maximumSize(); }));

    ControllerLink* link = form->link();
    // 999999 is the largest six-digit count; AtualizaTXRX writes both counters into the panel in
    // the format asserted next.
    link->contador_tx = 999999;
    link->contador_rx = 999999;
    link->AtualizaTXRX();
    ASSERT_EQ(counters->text(), QStringLiteral(" TX: 999999   /   RX: 999999"));
    // The text's pixel width must fit the label's room, or some digits would be clipped.
    EXPECT_LE(counters->fontMetrics().horizontalAdvance(counters->text()), TextRoom(counters))
        << "room " << TextRoom(counters) << " px in " << counters->font().toString().toStdString();

    // Fitting six-digit counts must not have grown the window or narrowed the other two panels.
    EXPECT_EQ(form->size(), QSize(552, 470));
    EXPECT_EQ(form->StatusPanels[0]->width(), 140);
    EXPECT_EQ(form->StatusPanels[1]->width(), 270);
}
