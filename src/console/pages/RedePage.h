/*
 * Declares the network page: public pointers to each of its widgets, null until the constructor
 * assigns them, and four accessors that group the address fields by row.
 */
#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fendrik {

// "Rede": the controller's own address, its network parameters, the cipher keys and the local
// UDP port.
class RedePage : public QWidget {
    Q_OBJECT
public:
    explicit RedePage(QWidget* parent = nullptr);

    QGroupBox* GroupBox4 = nullptr;

    QLabel* Label6 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // Check box for the server address row, whose four octets start disabled.
    QCheckBox* CheckBox13 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLabel* Label8 = nullptr;
    QCheckBox* CheckBox12 = nullptr;

    QCheckBox* CheckBox15 = nullptr;
    QLineEdit* Edit20 = nullptr;

    QCheckBox* CheckBox16 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit21 = nullptr;
    QLineEdit* Edit22 = nullptr;
    QLineEdit* Edit23 = nullptr;

    QCheckBox* CheckBox17 = nullptr;
    QLineEdit* Edit24 = nullptr;
    QLineEdit* Edit25 = nullptr;
    QLineEdit* Edit26 = nullptr;
    QLineEdit* Edit27 = nullptr;

    // BitBtn5, captioned "S", has a fixed width of 24 pixels.
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn4 = nullptr;

    QLabel* Label42 = nullptr;
    QLabel* Label39 = nullptr;
    QLineEdit* Edit56 = nullptr;
    QLabel* Label40 = nullptr;
    QLineEdit* Edit57 = nullptr;
    QLabel* Label43 = nullptr;
    QLineEdit* Edit30 = nullptr;

    // The address rows, each first octet first.
    using Octets = std::array<QLineEdit*, 4>;
    // Each accessor copies the four current pointers into a new array. A call made before the
    // constructor assigns the fields therefore returns nulls, so the constructor calls them only
    // after assigning.
    Octets newAddress() const { return {Edit5, Edit6, Edit7, Edit8}; }
    Octets serverAddress() const { return {Edit9, Edit10, Edit11, Edit12}; }
    Octets gateway() const { return {Edit2, Edit21, Edit22, Edit23}; }
    Octets mask() const { return {Edit24, Edit25, Edit26, Edit27}; }
};

} // namespace fendrik
