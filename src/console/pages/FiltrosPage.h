/*
 * Declares the IP-filter page. Its widget pointers stay null until the constructor builds and
 * assigns them, and Qt deletes the widgets with the page because each one has a parent inside it.
 */
#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fendrik {

// "Filtros de IP": five addresses that the controller accepts.
class FiltrosPage : public QWidget {
    Q_OBJECT
public:
    explicit FiltrosPage(QWidget* parent = nullptr);

    QGroupBox* GroupBox7 = nullptr;

    // Each caption is followed by its four octet fields, first octet first. IP 1 to IP 3 form the
    // left column.
    QLabel* Label9 = nullptr;
    QLineEdit* Edit16 = nullptr;
    QLineEdit* Edit17 = nullptr;
    QLineEdit* Edit29 = nullptr;
    QLineEdit* Edit40 = nullptr;

    QLabel* Label10 = nullptr;
    QLineEdit* Edit42 = nullptr;
    QLineEdit* Edit43 = nullptr;
    QLineEdit* Edit44 = nullptr;
    QLineEdit* Edit45 = nullptr;

    QLabel* Label11 = nullptr;
    QLineEdit* Edit46 = nullptr;
    QLineEdit* Edit47 = nullptr;
    QLineEdit* Edit48 = nullptr;
    QLineEdit* Edit49 = nullptr;

    // IP 4 and IP 5 stand in the right column, level with IP 1 and IP 2.
    QLabel* Label13 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit15 = nullptr;

    QLabel* Label14 = nullptr;
    QLineEdit* Edit41 = nullptr;
    QLineEdit* Edit50 = nullptr;
    QLineEdit* Edit51 = nullptr;
    QLineEdit* Edit52 = nullptr;

    QPushButton* BitBtn9 = nullptr;

    // The five addresses in sending order, each first octet first.
    std::array<std::array<QLineEdit*, 4>, 5> rows() const;
};

} // namespace fendrik
