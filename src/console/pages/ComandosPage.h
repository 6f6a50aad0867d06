#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace fendrik {

// "Comandos": the controller's inputs, polling, single commands and the card list.
class ComandosPage : public QWidget {
    Q_OBJECT
public:
    explicit ComandosPage(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;

    // Left column: the input labels and the button that asks for them.
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QPushButton* SpeedButton7 = nullptr;

    // Middle column.
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* BitBtn13 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton14 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;

    // Right column.
    QPushButton* SpeedButton6 = nullptr;
    QPushButton* BitBtn15 = nullptr;
    QPushButton* BitBtn11 = nullptr;
    QPushButton* SpeedButton3 = nullptr;

    // Card list progress, hidden until a list is sent.
    QLabel* Label41 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Label19 to Label26, top to bottom.
    std::array<QLabel*, 8> inputLabels() const;
};

} // namespace fendrik
