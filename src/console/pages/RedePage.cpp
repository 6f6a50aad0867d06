/*
 * Builds the network page. It shows the controller's new address with its own button, then the
 * server address, server port, gateway and mask rows, each behind a check box. Below a separator
 * come the two cipher key fields and the local UDP port. One seven-column grid holds the rows,
 * with the caption or check box in column 0 and the octets in columns 1 to 4. The header's
 * accessors hand the address rows to AddOctets.
 */
#include "console/pages/RedePage.h"

#include "console/pages/Controls.h"

#include <QCheckBox>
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

// Four octet fields in columns 1 to 4 of a row.
void AddOctets(QGridLayout* grid, int row, const RedePage::Octets& octets) {
    // Columns start at 1 because column 0 holds each row's caption or check box.
    int column = 1;
    for (QLineEdit* octet : octets) {
        SetWidthInDigits(octet, 4);
        grid->addWidget(octet, row, column++);
    }
}

} // namespace

RedePage::RedePage(QWidget* parent) : QWidget(parent) {
    // PageFrame names the page and makes the group box its only content, so no layout for the page
    // itself is set here.
    GroupBox4 = PageFrame(this, "TabSheet1", "GroupBox4");
    QGroupBox* box = GroupBox4;

    Label6 = Label(box, "Label6", QStringLiteral("IP QVEN ------------------->"));
    SetBold(Label6);
    Edit5 = Edit(box, "Edit5", QStringLiteral("192"), 3);
    Edit6 = Edit(box, "Edit6", QStringLiteral("168"), 3);
    Edit7 = Edit(box, "Edit7", QStringLiteral("0"), 3);
    Edit8 = Edit(box, "Edit8", QStringLiteral("100"), 3);
    // newAddress() reads the members, so it must run after the four fields are assigned. Called
    // earlier, it would return null pointers.
    for (QLineEdit* octet : newAddress())
        SetBold(octet);
    BitBtn3 = Button(box, "BitBtn3", QStringLiteral("ALTERA IP QVEN"));

    const QString all255 = QStringLiteral("255");
    CheckBox13 = CheckBox(box, "CheckBox13", QStringLiteral("IP SERVIDOR -------------->"), true);
    Edit9 = Edit(box, "Edit9", all255, 3);
    Edit10 = Edit(box, "Edit10", all255, 3);
    Edit11 = Edit(box, "Edit11", all255, 3);
    Edit12 = Edit(box, "Edit12", all255, 3);
    // The server octets start disabled, each holding 255. Qt also skips disabled fields when Tab
    // moves the focus.
    for (QLineEdit* octet : serverAddress())
        octet->setEnabled(false);
    Label8 = Label(box, "Label8", QStringLiteral(">>>"));
    CheckBox12 = CheckBox(box, "CheckBox12", QStringLiteral("Broadcast"), true);

    CheckBox15 = CheckBox(box, "CheckBox15", QStringLiteral("PORTA SERVIDOR ----->"), true);
    // The port takes at most five characters, the number of digits in 65535.
    Edit20 = Edit(box, "Edit20", QStringLiteral("2552"), 5);
    SetWidthInDigits(Edit20, 6);

    CheckBox16 = CheckBox(box, "CheckBox16", QStringLiteral("GATEWAY ------------------->"), true);
    Edit2 = Edit(box, "Edit2", QStringLiteral("192"), 3);
    Edit21 = Edit(box, "Edit21", QStringLiteral("168"), 3);
    Edit22 = Edit(box, "Edit22", QStringLiteral("0"), 3);
    Edit23 = Edit(box, "Edit23", QStringLiteral("1"), 3);

    CheckBox17 = CheckBox(box, "CheckBox17", QStringLiteral("MÁSCARA DE REDE --->"), true);
    Edit24 = Edit(box, "Edit24", all255, 3);
    Edit25 = Edit(box, "Edit25", all255, 3);
    Edit26 = Edit(box, "Edit26", all255, 3);
    Edit27 = Edit(box, "Edit27", QStringLiteral("0"), 3);

    BitBtn5 = Button(box, "BitBtn5", QStringLiteral("S"));
    BitBtn5->setFixedWidth(24);
    BitBtn4 = Button(box, "BitBtn4", QStringLiteral("ALTERA  CONFIGURAÇÕES"));

    Label42 = Label(box, "Label42", QStringLiteral("Criptografia (local) :"));
    Label39 = Label(box, "Label39", QStringLiteral("K1:"));
    Edit56 = Edit(box, "Edit56", QStringLiteral("A5"), 2);
    Label40 = Label(box, "Label40", QStringLiteral("K2:"));
    Edit57 = Edit(box, "Edit57", QStringLiteral("5A"), 2);
    // Both key fields get the same setup: at most two characters from Edit, upper-case typing,
    // stars on screen and three digits of width.
    for (QLineEdit* key : {Edit56, Edit57}) {
        SetUpperCaseTyping(key);
        SetStarEcho(key);
        SetWidthInDigits(key, 3);
    }
    Label43 = Label(box, "Label43", QStringLiteral("Porta UDP (local) : "));
    // A length of 0 sets no limit of this code's own on the local port.
    Edit30 = Edit(box, "Edit30", QStringLiteral("2552"), 0);
    SetWidthInDigits(Edit30, 6);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    grid->addWidget(Label6, 0, 0);
    AddOctets(grid, 0, newAddress());
    // The button spans columns 5 and 6, beside the new-address octets.
    grid->addWidget(BitBtn3, 0, 5, 1, 2);
    grid->addWidget(Separator(box, "RedeAddressLine"), 1, 0, 1, 7);
    grid->addWidget(CheckBox13, 2, 0);
    AddOctets(grid, 2, serverAddress());
    // On the server row, column 5 holds the arrow label and column 6 the Broadcast box.
    grid->addWidget(Label8, 2, 5);
    grid->addWidget(CheckBox12, 2, 6);
    grid->addWidget(CheckBox15, 3, 0);
    grid->addWidget(Edit20, 3, 1, 1, 2);
    grid->addWidget(CheckBox16, 4, 0);
    AddOctets(grid, 4, gateway());
    grid->addWidget(CheckBox17, 5, 0);
    AddOctets(grid, 5, mask());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn5);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn4);
    // Stretch 1 before BitBtn4 and stretch 2 after it place the button at a third of the free
    // width. With 90 pixels free, 30 go to its left and 60 to its right.
    buttons->addStretch(2);
    grid->addLayout(buttons, 6, 0, 1, 7);
    // Column 6 takes all the spare width, which keeps the octet columns narrow.
    grid->setColumnStretch(6, 1);

    auto* keys = new QGridLayout;
    keys->setHorizontalSpacing(4);
    keys->addWidget(Label42, 0, 0, 1, 4);
    keys->addWidget(Label39, 1, 0);
    keys->addWidget(Edit56, 1, 1);
    keys->addWidget(Label40, 1, 2);
    keys->addWidget(Edit57, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addLayout(keys);
    bottom->addWidget(Separator(box, "RedeKeysLine", true));
    bottom->addWidget(Label43);
    bottom->addWidget(Edit30);
    bottom->addStretch(1);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addLayout(grid);
    column->addWidget(Separator(box, "RedePortLine"));
    column->addLayout(bottom);
    column->addStretch(1);

    // Tab runs through the grid row by row, then through the keys, and ends on the local port.
    ChainTabOrder({Edit5,  Edit6,  Edit7,   Edit8,      BitBtn3,    CheckBox13, Edit9,
                   Edit10, Edit11, Edit12,  CheckBox12, CheckBox15, Edit20,     CheckBox16,
                   Edit2,  Edit21, Edit22,  Edit23,     CheckBox17, Edit24,     Edit25,
                   Edit26, Edit27, BitBtn5, BitBtn4,    Edit56,     Edit57,     Edit30});
}

} // namespace fendrik
