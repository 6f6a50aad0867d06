/*
 * Builds the IP-filter page: five rows of four octet fields, each row with a bold caption, and a
 * centred button under them. A table of row specs holds pointers to the member fields, so one loop
 * creates every caption and field and stores each into its member. rows() returns the same twenty
 * fields in the same row order, and the tab chain follows that order too.
 */
#include "console/pages/FiltrosPage.h"

#include "console/pages/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fendrik {

using namespace controls;

FiltrosPage::FiltrosPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet2"));
    GroupBox7 = new QGroupBox(this);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    QGroupBox* box = GroupBox7;

    // Each spec points at the members it fills and gives the object name each widget gets.
    struct RowSpec {
        QLabel** label;
        const char* labelName;
        const char* caption;
        std::array<QLineEdit**, 4> octets;
        std::array<const char*, 4> names;
    };
    const RowSpec specs[] = {
        {&Label9, "Label9", "IP 1 :", {&Edit16, &Edit17, &Edit29, &Edit40},
         {"Edit16", "Edit17", "Edit29", "Edit40"}},
        {&Label10, "Label10", "IP 2 :", {&Edit42, &Edit43, &Edit44, &Edit45},
         {"Edit42", "Edit43", "Edit44", "Edit45"}},
        {&Label11, "Label11", "IP 3 :", {&Edit46, &Edit47, &Edit48, &Edit49},
         {"Edit46", "Edit47", "Edit48", "Edit49"}},
        {&Label13, "Label13", "IP 4 :", {&Edit4, &Edit13, &Edit14, &Edit15},
         {"Edit4", "Edit13", "Edit14", "Edit15"}},
        {&Label14, "Label14", "IP 5 :", {&Edit41, &Edit50, &Edit51, &Edit52},
         {"Edit41", "Edit50", "Edit51", "Edit52"}},
    };

    // Rows 1 to 3 in the left column, rows 4 and 5 in the right one, level with rows 1 and 2.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(8);
    // Column 5 stays empty and acts as a gap of at least 40 pixels between the two groups.
    grid->setColumnMinimumWidth(5, 40);
    int index = 0;
    for (const RowSpec& spec : specs) {
        // Index 0 to 2 go to rows 0 to 2 at column 0. Index 3 goes to row 0 and index 4 to row 1,
        // both at column 6, so their caption sits in column 6 and their octets in columns 7 to 10.
        const int row = index < 3 ? index : index - 3;
        const int column = index < 3 ? 0 : 6;
        *spec.label = Label(box, spec.labelName, QString::fromLatin1(spec.caption));
        SetBold(*spec.label);
        grid->addWidget(*spec.label, row, column);
        for (int i = 0; i < 4; ++i) {
            // Each octet takes up to three characters, enough for 255, and four digits of width
            // leave a margin.
            QLineEdit* octet = Edit(box, spec.names[i], QStringLiteral("0"), 3);
            SetWidthInDigits(octet, 4);
            *spec.octets[i] = octet;
            grid->addWidget(octet, row, column + 1 + i);
        }
        ++index;
    }
    // Column 11, right of the last octet, takes all the spare width, so the fields stay packed to
    // the left.
    grid->setColumnStretch(11, 1);

    BitBtn9 = Button(box, "BitBtn9", QStringLiteral("CONFIGURA FILTROS DE IP"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(BitBtn9);
    buttonRow->addStretch(1);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 12, 8, 8);
    column->setSpacing(12);
    column->addLayout(grid);
    column->addLayout(buttonRow);
    column->addWidget(Separator(box, "FiltrosLine"));
    column->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(GroupBox7);

    // Tab follows the spec order, so it moves from IP 3 at the bottom left up to IP 4 in the right
    // column, and ends on the button.
    ChainTabOrder({Edit16, Edit17, Edit29, Edit40, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47,
                   Edit48, Edit49, Edit4,  Edit13, Edit14, Edit15, Edit41, Edit50, Edit51, Edit52,
                   BitBtn9});
}

std::array<std::array<QLineEdit*, 4>, 5> FiltrosPage::rows() const {
    return {{{Edit16, Edit17, Edit29, Edit40},
             {Edit42, Edit43, Edit44, Edit45},
             {Edit46, Edit47, Edit48, Edit49},
             {Edit4, Edit13, Edit14, Edit15},
             {Edit41, Edit50, Edit51, Edit52}}};
}

} // namespace fendrik
