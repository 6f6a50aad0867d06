/*
 * Builds the "Cartões" tab inside one group box: a card code field, a grid of ten label and combo
 * pairs in two columns of five, and two centred buttons below. Two tables of settings describe the
 * pairs. A lambda turns each entry into a label and a combo through the controls helpers, stores
 * the new widgets in the page's public fields, and places them in the grid. The tab order is
 * chained at the end, once every control exists.
 */
#include "console/pages/CartoesPage.h"

#include "console/pages/Controls.h"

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

CartoesPage::CartoesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet7"));
    GroupBox9 = new QGroupBox(this);
    GroupBox9->setObjectName(QStringLiteral("GroupBox9"));
    QGroupBox* box = GroupBox9;

    Label17 = Label(box, "Label17", QStringLiteral("Código do Cartão : "));
    SetBold(Label17);
    // The Edit helper sets a typing limit of 8 characters, which is the length of the default
    // code.
    Edit53 = Edit(box, "Edit53", QStringLiteral("37092518"), 8);
    SetBold(Edit53);
    // The field is made wide enough for ten zeros plus 12 pixels, so it is wider than the eight
    // characters it accepts.
    SetWidthInDigits(Edit53, 10);

    const QStringList function = {QStringLiteral("Funcionário"), QStringLiteral("Visitante")};
    const QStringList enabled = {QStringLiteral("Habilitado"), QStringLiteral("Desabilitado")};
    const QStringList access = {QStringLiteral("Bloqueado"), QStringLiteral("Liberado")};
    const QString off = QStringLiteral("Desabilitado");
    const QString open = QStringLiteral("Liberado");

    // label and combo point at the page's own fields, so that place can fill them in. items refers
    // to the lists above, which outlive the loop.
    struct Setting {
        QLabel** label;
        const char* labelName;
        QString caption;
        QComboBox** combo;
        const char* comboName;
        const QStringList& items;
        QString text;
    };
    // The loop below reads five entries from both this table and the right one by index, so each
    // table must keep exactly five.
    const Setting left[] = {
        {&Label18, "Label18", QStringLiteral("Função :"), &ComboBox10, "ComboBox10", function,
         QStringLiteral("Funcionário")},
        {&Label29, "Label29", QStringLiteral("Bloqueio GERAL :"), &ComboBox12, "ComboBox12",
         enabled, off},
        {&Label36, "Label36", QStringLiteral("Cartão MESTRE :"), &ComboBox21, "ComboBox21",
         enabled, off},
        {&Label28, "Label28", QStringLiteral("Acesso L1 :"), &ComboBox11, "ComboBox11", access,
         open},
        {&Label30, "Label30", QStringLiteral("Acesso L2 :"), &ComboBox13, "ComboBox13", access,
         open},
    };
    const Setting right[] = {
        {&Label31, "Label31", QStringLiteral("Acesso Fora de Turno :"), &ComboBox14, "ComboBox14",
         access, open},
        {&Label32, "Label32", QStringLiteral("Acesso Feriados :"), &ComboBox15, "ComboBox15",
         access, open},
        {&Label33, "Label33", QStringLiteral("Acesso Domingos :"), &ComboBox16, "ComboBox16",
         access, open},
        {&Label34, "Label34", QStringLiteral("Acesso Sábados :"), &ComboBox17, "ComboBox17",
         access, open},
        {&Label35, "Label35", QStringLiteral("Anti-passback :"), &ComboBox20, "ComboBox20",
         enabled, off},
    };

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    // Column 2 stays empty and serves as a 24-pixel gap between the left pairs (columns 0 and 1)
    // and the right pairs (columns 3 and 4).
    grid->setColumnMinimumWidth(2, 24);
    // The ComboBox helper selects the item that matches text, or writes text into the edit line
    // when no item matches. A fixed width of 110 lines up every combo.
    auto place = [&](const Setting& s, int row, int column) {
        *s.label = Label(box, s.labelName, s.caption);
        *s.combo = ComboBox(box, s.comboName, s.items, s.text);
        (*s.combo)->setFixedWidth(110);
        grid->addWidget(*s.label, row, column);
        grid->addWidget(*s.combo, row, column + 1);
    };
    // Row i holds left[i] and right[i]. For example, i = 4 places Label30 and ComboBox13 at
    // columns 0 and 1, and Label35 and ComboBox20 at columns 3 and 4.
    for (int i = 0; i < 5; ++i) {
        place(left[i], i, 0);
        place(right[i], i, 3);
    }
    // Column 5 takes up any extra width, so the pairs stay packed to the left.
    grid->setColumnStretch(5, 1);

    BitBtn8 = Button(box, "BitBtn8", QStringLiteral("Insere Cartão"));
    BitBtn10 = Button(box, "BitBtn10", QStringLiteral("Atualiza Cartão"));

    auto* code = new QHBoxLayout;
    code->setSpacing(4);
    code->addWidget(Label17);
    code->addWidget(Edit53);
    code->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    // Equal stretches on both sides keep the two buttons centred.
    buttons->addStretch(1);
    buttons->addWidget(BitBtn8);
    buttons->addWidget(BitBtn10);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 10, 8, 8);
    column->setSpacing(14);
    column->addLayout(code);
    column->addLayout(grid);
    column->addLayout(buttons);
    column->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(GroupBox9);

    // The labels are left out of the chain. Tab goes from the code field down the left column,
    // then down the right column, then to the two buttons.
    ChainTabOrder({Edit53, ComboBox10, ComboBox12, ComboBox21, ComboBox11, ComboBox13, ComboBox14,
                   ComboBox15, ComboBox16, ComboBox17, ComboBox20, BitBtn8, BitBtn10});
}

} // namespace fendrik
