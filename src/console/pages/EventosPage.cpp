/*
 * Builds the events page: one group box fills the page and holds a scrolling text area above two
 * rows of controls. The constructor creates each widget with the group box as parent, lays them
 * out and then sets the tab order. Other code reaches the widgets through the public pointers in
 * the header.
 */
#include "console/pages/EventosPage.h"

#include "console/pages/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fendrik {

using namespace controls;

EventosPage::EventosPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));
    GroupBox5 = new QGroupBox(this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    QGroupBox* box = GroupBox5;

    Memo1 = new QPlainTextEdit(box);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus out of the text area instead of inserting a tab character, so the chain
    // set at the end can leave it.
    Memo1->setTabChangesFocus(true);

    BitBtn1 = Button(box, "BitBtn1", QStringLiteral("Limpa Tela"));
    CheckBox14 = CheckBox(box, "CheckBox14", QStringLiteral("AC"), false);
    SpeedButton11 = SpeedButton(box, "SpeedButton11", QStringLiteral("Confirmar Evento"));
    SpeedButton4 = SpeedButton(box, "SpeedButton4", QStringLiteral("Limpar Eventos"));
    SpeedButton10 = SpeedButton(box, "SpeedButton10", QStringLiteral("Limpar Alarmes"));

    auto* clearRow = new QHBoxLayout;
    clearRow->addStretch(1);
    clearRow->addWidget(BitBtn1);
    clearRow->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(CheckBox14);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton11);
    bottom->addWidget(SpeedButton4);
    bottom->addWidget(SpeedButton10);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    // Stretch factor 1 gives the text area all the spare height, while both button rows keep their
    // natural height.
    column->addWidget(Memo1, 1);
    column->addLayout(clearRow);
    column->addLayout(bottom);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(GroupBox5);

    // The three speed buttons stay out of the chain, since they never take the focus.
    ChainTabOrder({Memo1, BitBtn1, CheckBox14});
}

} // namespace fendrik
