#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fendrik {

// "Cartões": one card's code and access settings, and the buttons that insert or update it.
class CartoesPage : public QWidget {
    Q_OBJECT
public:
    explicit CartoesPage(QWidget* parent = nullptr);

    QGroupBox* GroupBox9 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* Edit53 = nullptr;  // card code

    // Left column.
    QLabel* Label18 = nullptr;
    QComboBox* ComboBox10 = nullptr;  // function
    QLabel* Label29 = nullptr;
    QComboBox* ComboBox12 = nullptr;  // general block
    QLabel* Label36 = nullptr;
    QComboBox* ComboBox21 = nullptr;  // master card
    QLabel* Label28 = nullptr;
    QComboBox* ComboBox11 = nullptr;  // access L1
    QLabel* Label30 = nullptr;
    QComboBox* ComboBox13 = nullptr;  // access L2

    // Right column.
    QLabel* Label31 = nullptr;
    QComboBox* ComboBox14 = nullptr;  // out of shift
    QLabel* Label32 = nullptr;
    QComboBox* ComboBox15 = nullptr;  // holidays
    QLabel* Label33 = nullptr;
    QComboBox* ComboBox16 = nullptr;  // Sundays
    QLabel* Label34 = nullptr;
    QComboBox* ComboBox17 = nullptr;  // Saturdays
    QLabel* Label35 = nullptr;
    QComboBox* ComboBox20 = nullptr;  // anti-passback

    QPushButton* BitBtn8 = nullptr;   // "Insere Cartão"
    QPushButton* BitBtn10 = nullptr;  // "Atualiza Cartão"
};

} // namespace fendrik
