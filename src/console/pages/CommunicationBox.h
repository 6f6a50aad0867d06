#pragma once

#include <QGroupBox>

class QLabel;

namespace fendrik {

// " Comunicação ": the last datagram sent and received, and the time-out count.
class CommunicationBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CommunicationBox(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;  // "TX:"
    QLabel* Label4 = nullptr;  // the last command datagram
    QLabel* Label2 = nullptr;  // "RX:"
    QLabel* Label1 = nullptr;  // the last datagram received
    QLabel* Label7 = nullptr;  // "Time-Out :"
    QLabel* Label27 = nullptr; // the time-out count
};

} // namespace fendrik
