/*
 * Builds the "Comandos" tab inside the frame that PageFrame gives it. On the left is a fixed-width
 * column of eight input labels with the button that asks for them. A vertical line follows, then a
 * two-column grid of command buttons. Under everything sit a count label and a progress bar that
 * start hidden but keep their space. inputLabels returns the eight labels in display order, both
 * for the layout here and for code that rewrites them.
 */
#include "console/pages/ComandosPage.h"

#include "console/PaintPacer.h"
#include "console/pages/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace fendrik {

using namespace controls;

ComandosPage::ComandosPage(QWidget* parent) : QWidget(parent) {
    GroupBox1 = PageFrame(this, "TabSheet5", "GroupBox1");
    QGroupBox* box = GroupBox1;

    Label19 = Label(box, "Label19", QStringLiteral("IN EXP 6 = ***"));
    Label20 = Label(box, "Label20", QStringLiteral("IN EXP 5 = ***"));
    Label21 = Label(box, "Label21", QStringLiteral("IN EXP 4 = ***"));
    Label22 = Label(box, "Label22", QStringLiteral("IN EXP 3 = ***"));
    Label23 = Label(box, "Label23", QStringLiteral("IN EXP 2 = ***"));
    Label24 = Label(box, "Label24", QStringLiteral("IN EXP 1 = ***"));
    Label25 = Label(box, "Label25", QStringLiteral("IN 4 = ***"));
    Label26 = Label(box, "Label26", QStringLiteral("IN 3 = ***"));
    // The SpeedButton helper gives a button no focus, so it never takes part in Tab navigation.
    SpeedButton7 = SpeedButton(box, "SpeedButton7", QStringLiteral("Solicita INPUTS"));

    SpeedButton2 = SpeedButton(box, "SpeedButton2", QStringLiteral("Iniciar Pooling"));
    BitBtn13 = Button(box, "BitBtn13", QStringLiteral("Libera Acesso"));
    SpeedButton1 = SpeedButton(box, "SpeedButton1", QStringLiteral("Testa Saídas"));
    SpeedButton14 = SpeedButton(box, "SpeedButton14", QStringLiteral("Msg Sistema"));
    Button2 = Button(box, "Button2", QStringLiteral("Aciona Display"));
    Button1 = Button(box, "Button1", QStringLiteral("Aciona Buzzer"));
    Button3 = Button(box, "Button3", QStringLiteral("Reset"));

    SpeedButton6 = SpeedButton(box, "SpeedButton6", QStringLiteral("Limpar Memória"));
    BitBtn15 = Button(box, "BitBtn15", QStringLiteral("Carrega LISTA"));
    BitBtn11 = Button(box, "BitBtn11", QStringLiteral("N. Cartões"));
    SpeedButton3 = SpeedButton(box, "SpeedButton3", QStringLiteral("Msg Padrões"));

    Label41 = TextLine(box, "Label41", QStringLiteral("Label41"), QStringLiteral("10000/10000"));
    Label41->setFixedSize(Label41->sizeHint()); // a new count lays out nothing
    Label41->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label41->setVisible(false);
    ProgressBar1 = new QProgressBar(box);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar runs from 0 to 100, and its percentage text is hidden.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(14);
    ProgressBar1->setVisible(false);
    // Showing the progress must not move the buttons.
    for (QWidget* w : {static_cast<QWidget*>(Label41), static_cast<QWidget*>(ProgressBar1)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    // The input labels are rewritten with the controller's answer; the column keeps its width.
    auto* inputs = new QVBoxLayout;
    inputs->setSpacing(6);
    // Labels are placed in inputLabels order: Label19 ("IN EXP 6") at the top, down to Label26
    // ("IN 3").
    for (QLabel* input : inputLabels())
        inputs->addWidget(input);
    inputs->addSpacing(6);
    inputs->addWidget(SpeedButton7);
    inputs->addStretch(1);

    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(10);
    buttons->setVerticalSpacing(6);
    // row numbers the middle column's seven buttons as rows 0 to 6. It is then reset, and the
    // right column's four buttons take rows 0 to 3.
    int row = 0;
    for (QPushButton* b :
         {SpeedButton2, BitBtn13, SpeedButton1, SpeedButton14, Button2, Button1, Button3}) {
        b->setMinimumWidth(130);
        buttons->addWidget(b, row++, 0);
    }
    row = 0;
    for (QPushButton* b : {SpeedButton6, BitBtn15, BitBtn11, SpeedButton3}) {
        b->setMinimumWidth(130);
        buttons->addWidget(b, row++, 1);
    }
    // After the second loop row is 4, so the stretch goes on row 7. That is the first row below
    // the seven middle buttons, and it pushes every button to the top.
    buttons->setRowStretch(row + 3, 1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(14);
    auto* inputsHolder = new QWidget(box);
    inputsHolder->setObjectName(QStringLiteral("ComandosInputs"));
    inputsHolder->setLayout(inputs);
    inputs->setContentsMargins(0, 0, 0, 0);
    // The 130-pixel width of the input column matches the buttons' minimum width of 130.
    inputsHolder->setFixedWidth(130);
    columns->addWidget(inputsHolder);
    columns->addWidget(Separator(box, "ComandosLine", true));
    columns->addLayout(buttons);
    columns->addStretch(1);

    auto* progress = new QHBoxLayout;
    progress->addStretch(1);
    progress->addWidget(Label41);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 6);
    column->setSpacing(4);
    // Stretch factor 1 gives all spare height to the columns, which keeps the count and the
    // progress bar at the bottom edge.
    column->addLayout(columns, 1);
    column->addLayout(progress);
    column->addWidget(ProgressBar1);

    // Only the controls made with Button are chained; the SpeedButton ones take no focus.
    ChainTabOrder({Button2, Button1, BitBtn15, BitBtn13, Button3, BitBtn11});
}

// Returns the eight labels top to bottom, in the order they appear on screen.
std::array<QLabel*, 8> ComandosPage::inputLabels() const {
    return {Label19, Label20, Label21, Label22, Label23, Label24, Label25, Label26};
}

} // namespace fendrik
