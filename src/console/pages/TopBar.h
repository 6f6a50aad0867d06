#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fendrik {

// The bar above the pages: the controller's address, "Aplicar" and the reply delay.
class TopBar : public QGroupBox {
    Q_OBJECT
public:
    explicit TopBar(QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit18 = nullptr;
    QLineEdit* Edit19 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* ComboBox9 = nullptr;
};

} // namespace fendrik
