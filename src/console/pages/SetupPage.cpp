/*
 * Builds the setup page: eleven parameters, each behind a check box, set through editable lists of
 * choices or a text field for the initial message, with two buttons under a separator. The item
 * lists are fixed at file scope or made by NumberRange. The constructor creates the widgets, sizes
 * the boxes and their popups, lays out six parameters on the left and five on the right, and sets
 * the tab order. selectors() returns the eleven check boxes.
 */
#include "console/pages/SetupPage.h"

#include "console/pages/Controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fendrik {

using namespace controls;

namespace {

// Eight reader types, shared by both reader boxes, L1 and L2. Both boxes start at the third entry.
const QStringList kReaders = {QStringLiteral("Aba Track II (Motorola)"),
                              QStringLiteral("Aba Track II (HID)"),
                              QStringLiteral("Wiegand 26 bits"),
                              QStringLiteral("Wiegand 30 bits"),
                              QStringLiteral("Wiegand 34 bits"),
                              QStringLiteral("Wiegand 44 bits"),
                              QStringLiteral("ASR-BRT"),
                              QStringLiteral("Wiegand 34 bits V20")};

const QStringList kApplications = {
    QStringLiteral("Porta"),           QStringLiteral("Porta c/ Cofre"),
    QStringLiteral("Porta c/ Sensor"), QStringLiteral("Catraca Wolpac"),
    QStringLiteral("Catraca Western"), QStringLiteral("Catraca Blantech"),
    QStringLiteral("Catraca Digicon")};

// Six door arrangements. These are the longest items on the page, which is why ComboBox7 gets a
// 250-pixel popup.
const QStringList kDoorConfigurations = {QStringLiteral("1 porta / L1 = Entrada / L2 = Saída"),
                                         QStringLiteral("1 porta / L1 = Saída / L2 = Entrada"),
                                         QStringLiteral("2 portas / L1 = Entrada / L2 = Saída"),
                                         QStringLiteral("2 portas / L1 = Entrada / L2 = Entrada"),
                                         QStringLiteral("2 portas / L1 = Saída / L2 = Entrada"),
                                         QStringLiteral("2 portas / L1 = Saída / L2 = Saída")};

const QStringList kEntryFlow = {QStringLiteral("Entrada com cartão"),
                                QStringLiteral("Entrada sempre bloqueada"),
                                QStringLiteral("Entrada sempre livre")};

const QStringList kExitFlow = {QStringLiteral("Saída com cartão"),
                               QStringLiteral("Saída sempre bloqueada"),
                               QStringLiteral("Saída sempre livre")};

const QStringList kTurnstileSide = {QStringLiteral("Direita"), QStringLiteral("Esquerda")};

// NumberRange(5, 100, 5) gives 20 items from 5 to 100, and NumberRange(110, 250, 10) adds 15 more
// from 110 to 250. That makes 35 periods: five seconds apart up to 100, ten seconds apart beyond.
QStringList EventPeriods() {
    return NumberRange(5, 100, 5) + NumberRange(110, 250, 10);
}

// A narrow box still lists its items whole.
void WidenPopup(QComboBox* combo, int width) {
    // Only the drop-down list grows; the box keeps its own width.
    combo->view()->setMinimumWidth(width);
}

} // namespace

SetupPage::SetupPage(QWidget* parent) : QWidget(parent) {
    // PageFrame names the page and gives it its one frame, so only the frame's layout is built
    // below.
    GroupBox6 = PageFrame(this, "TabSheet3", "GroupBox6");
    QGroupBox* box = GroupBox6;

    CheckBox1 = CheckBox(box, "CheckBox1", QStringLiteral("Data/Hora (P.C.)"), true);
    CheckBox3 = CheckBox(box, "CheckBox3", QStringLiteral("Mensagem inicial ="), true);
    // The default message is eleven characters long, trailing space included, so it fills the
    // 11-character limit exactly.
    Edit28 = Edit(box, "Edit28", QStringLiteral("**QUORIN** "), 11);
    SetWidthInDigits(Edit28, 13);
    CheckBox7 = CheckBox(box, "CheckBox7", QStringLiteral("Leitoras :"), true);
    Label37 = Label(box, "Label37", QStringLiteral("L1"));
    ComboBox5 = ComboBox(box, "ComboBox5", kReaders, QStringLiteral("Wiegand 26 bits"));
    Label38 = Label(box, "Label38", QStringLiteral("L2"));
    ComboBox22 = ComboBox(box, "ComboBox22", kReaders, QStringLiteral("Wiegand 26 bits"));
    CheckBox5 = CheckBox(box, "CheckBox5", QStringLiteral("Aplicativo ="), true);
    ComboBox3 = ComboBox(box, "ComboBox3", kApplications, QStringLiteral("Porta"));
    CheckBox9 = CheckBox(box, "CheckBox9", QStringLiteral("Configuração porta ="), true);
    ComboBox7 = ComboBox(box, "ComboBox7", kDoorConfigurations, kDoorConfigurations.first());
    CheckBox11 =
        CheckBox(box, "CheckBox11", QStringLiteral("Controle de fluxo (catraca) = "), true);
    ComboBox18 = ComboBox(box, "ComboBox18", kEntryFlow, kEntryFlow.first());
    ComboBox19 = ComboBox(box, "ComboBox19", kExitFlow, kExitFlow.first());

    CheckBox4 = CheckBox(box, "CheckBox4", QStringLiteral("Posição da Catraca ="), true);
    ComboBox2 = ComboBox(box, "ComboBox2", kTurnstileSide, QStringLiteral("Direita"));
    CheckBox10 =
        CheckBox(box, "CheckBox10", QStringLiteral("Período envio de eventos (s.) ="), true);
    ComboBox8 = ComboBox(box, "ComboBox8", EventPeriods(), QStringLiteral("5"));
    CheckBox2 = CheckBox(box, "CheckBox2", QStringLiteral("Tempo anti-passback (s.) ="), true);
    // Each timing box offers 1 to 25 seconds, and the three start at 3, 5 and 2.
    ComboBox1 = ComboBox(box, "ComboBox1", NumberRange(1, 25, 1), QStringLiteral("3"));
    CheckBox6 = CheckBox(box, "CheckBox6", QStringLiteral("Tempo de passagem (s.) ="), true);
    ComboBox4 = ComboBox(box, "ComboBox4", NumberRange(1, 25, 1), QStringLiteral("5"));
    CheckBox8 =
        CheckBox(box, "CheckBox8", QStringLiteral("Tempo de acionamento de porta (s.) ="), true);
    ComboBox6 = ComboBox(box, "ComboBox6", NumberRange(1, 25, 1), QStringLiteral("2"));

    BitBtn7 = Button(box, "BitBtn7", QStringLiteral("S"));
    BitBtn7->setFixedWidth(24);
    BitBtn2 = Button(box, "BitBtn2", QStringLiteral("ALTERA  CONFIGURAÇÕES"));

    for (QComboBox* combo : {ComboBox5, ComboBox22, ComboBox3}) {
        // The reader and application boxes are fixed at 128 pixels, with 160-pixel popups so the
        // longer names show whole.
        combo->setFixedWidth(128);
        WidenPopup(combo, 160);
    }
    WidenPopup(ComboBox7, 250);
    for (QComboBox* combo : {ComboBox18, ComboBox19})
        WidenPopup(combo, 170);
    for (QComboBox* combo : {ComboBox2, ComboBox8, ComboBox1, ComboBox4, ComboBox6})
        SetWidthInDigits(combo, 6);
    // This comes after the loop, so 80 pixels is the width ComboBox2 keeps.
    ComboBox2->setFixedWidth(80);

    // Six parameters on the left, five on the right. The right captions are long, so their
    // values stand under them, and the left column takes the width that remains: the door
    // configuration and the two flow boxes fill it.
    auto* left = new QGridLayout;
    left->setHorizontalSpacing(4);
    left->setVerticalSpacing(4);
    left->addWidget(CheckBox1, 0, 0, 1, 3);
    left->addWidget(CheckBox3, 1, 0, 1, 3);
    // Edit28 sits under its check box in columns 1 and 2, left-aligned so it keeps its fixed
    // width.
    left->addWidget(Edit28, 2, 1, 1, 2, Qt::AlignLeft);
    left->addWidget(CheckBox7, 3, 0);
    left->addWidget(Label37, 3, 1);
    left->addWidget(ComboBox5, 3, 2, Qt::AlignLeft);
    left->addWidget(Label38, 4, 1);
    left->addWidget(ComboBox22, 4, 2, Qt::AlignLeft);
    left->addWidget(CheckBox5, 5, 0);
    left->addWidget(ComboBox3, 5, 1, 1, 2, Qt::AlignLeft);
    left->addWidget(CheckBox9, 6, 0, 1, 3);
    // The door configuration box spans all three columns so it can take the left column's full
    // width.
    left->addWidget(ComboBox7, 7, 0, 1, 3);
    left->addWidget(CheckBox11, 8, 0, 1, 3);
    auto* flow = new QHBoxLayout;
    flow->setSpacing(2);
    // Equal stretch splits the row's width evenly between the entry and exit flow boxes.
    flow->addWidget(ComboBox18, 1);
    flow->addWidget(ComboBox19, 1);
    left->addLayout(flow, 9, 0, 1, 3);
    // Column 2 takes the spare width and the empty row 10 takes the spare height, which keeps rows
    // 0 to 9 packed at the top.
    left->setColumnStretch(2, 1);
    left->setRowStretch(10, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    for (auto [check, combo] : {std::pair{CheckBox4, ComboBox2}, std::pair{CheckBox10, ComboBox8},
                                std::pair{CheckBox2, ComboBox1}, std::pair{CheckBox6, ComboBox4},
                                std::pair{CheckBox8, ComboBox6}}) {
        // Six pixels of space go before each pair except the first, CheckBox4, which starts the
        // column.
        if (check != CheckBox4)
            right->addSpacing(6);
        right->addWidget(check);
        auto* value = new QHBoxLayout;
        // Each value box is indented 18 pixels under its caption, and the stretch keeps the box at
        // its own width.
        value->addSpacing(18);
        value->addWidget(combo);
        value->addStretch(1);
        right->addLayout(value);
    }
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    // Only the left column stretches; the right one keeps the width its captions need.
    columns->addLayout(left, 1);
    columns->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn7);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addLayout(columns, 1);
    column->addWidget(Separator(box, "SetupLine"));
    column->addLayout(buttons);

    // Tab follows the left column and then the right one. It reaches BitBtn2 before BitBtn7, even
    // though BitBtn7 stands to the left.
    ChainTabOrder({CheckBox1, CheckBox3,  Edit28,    CheckBox7,  ComboBox5,  ComboBox22, CheckBox5,
                   ComboBox3, CheckBox9,  ComboBox7, CheckBox11, ComboBox18, ComboBox19, CheckBox4,
                   ComboBox2, CheckBox10, ComboBox8, CheckBox2,  ComboBox1,  CheckBox6,  ComboBox4,
                   CheckBox8, ComboBox6,  BitBtn2,   BitBtn7});
}

// Returns the eleven check boxes in the order of their numbers, 1 to 11, which is not their order
// on the page.
std::array<QCheckBox*, 11> SetupPage::selectors() const {
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4,  CheckBox5, CheckBox6,
            CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11};
}

} // namespace fendrik
