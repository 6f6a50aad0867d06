#include "console/pages/CommunicationBox.h"

#include "console/PaintPacer.h"
#include "console/pages/Controls.h"

#include <QGridLayout>
#include <QLabel>

namespace fendrik {

using namespace controls;

CommunicationBox::CommunicationBox(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("GroupBox2"));
    setTitle(QStringLiteral(" Comunicação "));

    const QString stars = QStringLiteral("**********");
    Label3 = Label(this, "Label3", QStringLiteral("TX:"));
    // Cut at the box's edge: their width comes from the box, not from the text.
    Label4 = TextLine(this, "Label4", stars, QStringLiteral("0"));
    Label2 = Label(this, "Label2", QStringLiteral("RX:"));
    Label1 = TextLine(this, "Label1", stars, QStringLiteral("0"));
    Label7 = Label(this, "Label7", QStringLiteral("Time-Out :"));
    Label27 = TextLine(this, "Label27", QStringLiteral("0"), QStringLiteral("0"));
    // Datagram lines can be long: they are cut at the box's edge instead of widening the window.
    for (QLabel* line : {Label4, Label1, Label27})
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label27->setMinimumWidth(60);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Label4, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(Label7, 1, 2);
    grid->addWidget(Label27, 1, 3);
    grid->setColumnStretch(1, 1);
}

} // namespace fendrik
