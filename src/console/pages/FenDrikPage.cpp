/*
 * Builds the raw-command page: a command field and a data field on one row, with a centred send
 * button below, all inside one group box that fills the page.
 */
#include "console/pages/FenDrikPage.h"

#include "console/pages/Controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fendrik {

using namespace controls;

FenDrikPage::FenDrikPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet6"));
    GroupBox8 = new QGroupBox(this);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    QGroupBox* box = GroupBox8;

    Label15 = Label(box, "Label15", QStringLiteral("Comando : "));
    // The command code takes at most two characters, typed in upper case, and starts at "01".
    // Three digits of width leave room for the two.
    Edit54 = Edit(box, "Edit54", QStringLiteral("01"), 2);
    SetUpperCaseTyping(Edit54);
    SetWidthInDigits(Edit54, 3);
    Label16 = Label(box, "Label16", QStringLiteral("Dados : "));
    Edit55 = Edit(box, "Edit55", QStringLiteral("01"), 100);
    SetUpperCaseTyping(Edit55);
    BitBtn14 = Button(box, "BitBtn14", QStringLiteral("Envia Comando"));

    auto* fields = new QHBoxLayout;
    fields->setSpacing(4);
    fields->addWidget(Label15);
    fields->addWidget(Edit54);
    fields->addSpacing(12);
    fields->addWidget(Label16);
    // Stretch 1 lets the data field, which holds up to 100 characters, take all the width left on
    // the row.
    fields->addWidget(Edit55, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(BitBtn14);
    buttonRow->addStretch(1);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 16, 8, 8);
    column->setSpacing(16);
    column->addLayout(fields);
    column->addLayout(buttonRow);
    // The trailing stretch keeps both rows at the top when the page is taller than they need.
    column->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(GroupBox8);

    ChainTabOrder({Edit54, Edit55, BitBtn14});
}

} // namespace fendrik
