// The main window's controls as designed: each one's kind, text, limit and state, the key
// fields, and the item lists of the combo boxes.
#include "console/MainWindowFixture.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using fendrik::test::MainWindow;

namespace {

// Button and Speed both expect a QPushButton and differ only in focus: Button takes tab focus,
// Speed does not. Memo expects a QPlainTextEdit, Progress a QProgressBar.
enum class Kind { Edit, Combo, Check, Label, Button, Speed, Memo, Progress };
// Bits or-ed into ControlRow::flags; a clear bit expects the opposite state, so flags 0 expects an
// enabled, shown, regular-weight control and, for a check box, an unticked one.
enum Flag { Bold = 1, Disabled = 2, Hidden = 4, Checked = 8 };
// Rows with maxLength 0 are compared against this, so they expect the field's limit left at its
// default.
constexpr int kNoLimit = 32767; // QLineEdit's own ceiling

// One designed control: where it sits, what type it must be and the values it starts with; fields
// left out take their defaults, so a plain label row gives only frame, name, kind and text.
struct ControlRow {
    // Object name of the group box that must hold the control, at any depth.
    const char* frame;
    const char* name;
    Kind kind;
    const char* text;  // nullptr: not checked here
    int maxLength = 0; // edits and combo boxes only; 0 means no limit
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

// Counts from from in steps of step while not past to, so to is included only when a step lands on
// it: Range(5, 100, 5) gives 5 to 100, twenty items, and Range(110, 250, 10) fifteen more. When
// from is above to, the list is empty.
QStringList Range(int from, int to, int step) {
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

} // namespace

// Walks the table once, checking each row against the one widget of its name, then walks the
// form's widgets back against the table, so a control missing from either side fails.
TEST_F(MainWindow, EveryControlAtItsDesignValue) {
    std::set<QString> listed;
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        // insert reports false for a name already present, which flags a row given twice.
        EXPECT_TRUE(listed.insert(name).second) << "listed twice";
        // findChildren searches the whole tree by exact object name, so a size other than one
        // means the control is missing or its name is shared.
        const QList<QWidget*> found = form->findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1) << "one control of this name";
        QWidget* w = found.front();
        // control comes from the fixture; isAncestorOf accepts nesting at any depth inside the
        // frame.
        EXPECT_TRUE(control(row.frame)->isAncestorOf(w)) << "in " << row.frame;
        EXPECT_EQ(w->isEnabled(), !(row.flags & Disabled));
        // isHidden reports whether the widget itself was hidden, apart from its parents; only
        // Label41 and ProgressBar1 carry Hidden.
        EXPECT_EQ(w->isHidden(), bool(row.flags & Hidden));
        EXPECT_EQ(w->font().bold(), bool(row.flags & Bold));
        // A null text compares as empty in every case except the edit case, which skips the
        // comparison; the progress case checks no text at all.
        const QString text = QString::fromUtf8(row.text ? row.text : "");
        // Example: Edit1's 3 stays 3, while Edit30's 0 becomes 32767.
        const int maxLength = row.maxLength ? row.maxLength : kNoLimit;
        switch (row.kind) {
        case Kind::Edit: {
            auto* edit = qobject_cast<QLineEdit*>(w);
            ASSERT_NE(edit, nullptr);
            // Only Edit56 and Edit57 have null text among the edits; their contents are checked by
            // the key test below.
            if (row.text) {
                EXPECT_EQ(edit->text(), text);
            }
            EXPECT_EQ(edit->maxLength(), maxLength);
            break;
        }
        case Kind::Combo: {
            auto* combo = qobject_cast<QComboBox*>(w);
            ASSERT_NE(combo, nullptr);
            // Editable with NoInsert and no completer: the user can type any value, but typed text
            // is neither added to the item list nor completed from it.
            EXPECT_TRUE(combo->isEditable());
            EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
            EXPECT_EQ(combo->completer(), nullptr);
            EXPECT_EQ(combo->currentText(), text);
            // The limit sits on the combo's line edit; only ComboBox9 sets one (4), and every
            // other combo expects the default.
            EXPECT_EQ(combo->lineEdit()->maxLength(), maxLength);
            break;
        }
        case Kind::Check: {
            auto* box = qobject_cast<QCheckBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), text);
            // Only rows flagged Checked expect a tick; CheckBox14 is the one check box that starts
            // unticked.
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
            // Tab focus is the only trait that tells a Button row from a Speed row: BitBtn13 must
            // accept tab focus, SpeedButton2 must not.
            const bool takesFocus = button->focusPolicy() & Qt::TabFocus;
            EXPECT_EQ(takesFocus, row.kind == Kind::Button);
            break;
        }
        case Kind::Memo: {
            auto* memo = qobject_cast<QPlainTextEdit*>(w);
            ASSERT_NE(memo, nullptr);
            EXPECT_EQ(memo->toPlainText(), text);
            // The event memo starts empty, does not wrap lines, always shows both scroll bars and
            // stays editable.
            EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            EXPECT_FALSE(memo->isReadOnly());
            break;
        }
        case Kind::Progress:
            // Only the type is checked; the row's null text and zero limit are not used here.
            EXPECT_NE(qobject_cast<QProgressBar*>(w), nullptr);
            break;
        }
    }

    // No control of these kinds beyond the list.
    const QRegularExpression componentName(
        QStringLiteral("^(Edit|ComboBox|CheckBox|Label|BitBtn|Button|SpeedButton)\\d+$"));
    // A match absent from listed is a control of one of these kinds that the table does not
    // describe.
    for (QWidget* w : form->findChildren<QWidget*>(componentName))
        EXPECT_EQ(listed.count(w->objectName()), 1u) << w->objectName().toStdString();
}

// Both key fields must start with exactly two upper-case hex digits and show them masked; typing a
// lower-case letter into an emptied field stores it upper-cased, with one star shown.
TEST_F(MainWindow, KeyFieldsHoldTwoHexDigitsShownAsStars) {
    for (const char* name : {"Edit56", "Edit57"}) {
        SCOPED_TRACE(name);
        auto* key = control<QLineEdit>(name);
        // Checks the form of the starting text only, not its value.
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[0-9A-F]{2}$")).match(key->text()).hasMatch());
        EXPECT_EQ(key->echoMode(), QLineEdit::Password);
        EXPECT_EQ(key->displayText(), QStringLiteral("**"));
        // Clearing first leaves room under the two-character limit for the typed letter.
        key->clear();
        QTest::keyClicks(key, QStringLiteral("c"));
        EXPECT_EQ(key->text(), QStringLiteral("C"));
        EXPECT_EQ(key->displayText(), QStringLiteral("*"));
    }
}

// Compares every combo's items, in order, with its row and counts the combos visited, so a combo
// with no row here fails the final size check.
TEST_F(MainWindow, ItemLists) {
    const QStringList readers = {
        "Aba Track II (Motorola)", "Aba Track II (HID)", "Wiegand 26 bits", "Wiegand 30 bits",
        "Wiegand 34 bits",         "Wiegand 44 bits",    "ASR-BRT",         "Wiegand 34 bits V20"};
    const QStringList onOff = {"Habilitado", "Desabilitado"};
    const QStringList access = {"Bloqueado", "Liberado"};
    // 1 to 25 in steps of 1, twenty-five items shared by ComboBox1, ComboBox4 and ComboBox6.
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
    // Counts the combos checked, for comparison with how many the window really holds.
    int combos = 0;
    for (const auto& row : rows) {
        for (const char* name : row.combos) {
            SCOPED_TRACE(name);
            ++combos;
            auto* combo = control<QComboBox>(name);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            // QStringList equality depends on order, so a reordered list fails as well as a
            // changed one.
            EXPECT_EQ(items, row.items);
        }
    }
    // Every QComboBox under the central widget must have been visited: 22 names across the rows
    // above.
    EXPECT_EQ(form->centralWidget()->findChildren<QComboBox*>().size(), combos);
    // ComboBox8's 35 is the 20 items of Range(5, 100, 5) plus the 15 of Range(110, 250, 10);
    // ComboBox9's 23 is its literal list.
    EXPECT_EQ(control<QComboBox>("ComboBox8")->count(), 35);
    EXPECT_EQ(control<QComboBox>("ComboBox9")->count(), 23);
}
