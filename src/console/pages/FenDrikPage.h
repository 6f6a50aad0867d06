#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fendrik {

// "FenDrik": a raw command, its code and data typed as hexadecimal text.
class FenDrikPage : public QWidget {
    Q_OBJECT
public:
    explicit FenDrikPage(QWidget* parent = nullptr);

    QGroupBox* GroupBox8 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Edit54 = nullptr;  // command code
    QLabel* Label16 = nullptr;
    QLineEdit* Edit55 = nullptr;  // command data
    QPushButton* BitBtn14 = nullptr;
};

} // namespace fendrik
