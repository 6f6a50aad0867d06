#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace fendrik {

// The controls of the main window that the controller link reads and writes. The window fills
// it; tests may fill it with free-standing widgets.
struct LinkControls {
    QWidget* window = nullptr; // its caption

    // Top bar: the controller's address octets, and the reply delay.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit18 = nullptr;
    QLineEdit* Edit19 = nullptr;
    QComboBox* ComboBox9 = nullptr;

    // "Rede" page: local UDP port and the two cipher keys.
    QLineEdit* Edit30 = nullptr;
    QLineEdit* Edit56 = nullptr;
    QLineEdit* Edit57 = nullptr;

    // Communication box: TX line, RX line, time-out count.
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label27 = nullptr;

    // "Comandos" page: the polling button and the eight input labels.
    QPushButton* SpeedButton2 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;

    // "Eventos" page: the event list and the automatic confirmation box "AC".
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CheckBox14 = nullptr;

    // Status bar panels 0 (host), 1 (addresses and port), 2 (counters).
    std::array<QLabel*, 3> StatusPanels{};
};

} // namespace fendrik
