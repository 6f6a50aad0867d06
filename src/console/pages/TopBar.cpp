/*
 * Builds the bar as a single horizontal row in the group box. The row holds an address label, four
 * three-digit octet fields prefilled with 192, 168, 0 and 200, the "Aplicar" button and a stretch,
 * then the reply-delay label and its combo box, which starts at "500". The constructor only
 * creates and lays out widgets; it connects no signal.
 */
#include "console/pages/TopBar.h"

#include "console/pages/Controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fendrik {

using namespace controls;

namespace {

QStringList DelayItems() {
    // The delay choices are three NumberRange lists joined in this order into one item list.
    return NumberRange(10, 100, 10) + NumberRange(150, 500, 50) + NumberRange(600, 1000, 100);
}

} // namespace

TopBar::TopBar(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("GroupBox3"));

    Label5 = Label(this, "Label5", QStringLiteral("IP QVEN --->>>"));
    SetBold(Label5);
    Edit1 = Edit(this, "Edit1", QStringLiteral("192"), 3);
    Edit3 = Edit(this, "Edit3", QStringLiteral("168"), 3);
    Edit18 = Edit(this, "Edit18", QStringLiteral("0"), 3);
    Edit19 = Edit(this, "Edit19", QStringLiteral("200"), 3);
    BitBtn6 = Button(this, "BitBtn6", QStringLiteral("Aplicar"));
    BitBtn6->setFixedWidth(64);
    Label12 = Label(this, "Label12", QStringLiteral("Delay Resposta (ms.):"));
    ComboBox9 = ComboBox(this, "ComboBox9", DelayItems(), QStringLiteral("500"));
    SetTypingLimit(ComboBox9->lineEdit(), 4);
    SetWidthInDigits(ComboBox9, 6);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);
    row->addWidget(Label5);
    for (QLineEdit* octet : {Edit1, Edit3, Edit18, Edit19}) {
        SetBold(octet);
        SetWidthInDigits(octet, 3);
        row->addWidget(octet);
    }
    row->addSpacing(6);
    row->addWidget(BitBtn6);
    row->addStretch(1);
    row->addWidget(Label12);
    row->addWidget(ComboBox9);

    // Tab order differs from the visual order: after the last octet, focus goes to the delay box
    // and only then to "Aplicar".
    ChainTabOrder({Edit1, Edit3, Edit18, Edit19, ComboBox9, BitBtn6});
}

} // namespace fendrik
