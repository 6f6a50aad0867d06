#pragma once

#include "link/SocketAddress.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>

class QUdpSocket;

namespace fendrik {

// The listening socket, open from the window's show to its close: its texts are set while it
// is closed, then Listen, and one DataAvailable on the GUI thread for each datagram that
// arrives, read by ReceiveFrom. No address reuse: a port held by another program fails.
class ListeningSocket : public QObject {
    Q_OBJECT
public:
    explicit ListeningSocket(QObject* parent = nullptr);
    ~ListeningSocket() override;

    // Accepted only while the socket is closed; throw SocketError otherwise.
    void setProto(const QString& proto);
    void setAddr(const QString& addr);
    void setPort(const QString& port);

    // Opens a datagram socket bound to Addr:Port.
    void Listen();
    // Allowed in every state: closes, resets the properties and drops what was not handed out.
    void Close();
    bool isOpen() const;

    // Reads one pending datagram into at most `capacity` bytes. Gives its size, or -1 when the
    // receive failed or the datagram did not fit (it is then dropped whole).
    qint64 ReceiveFrom(QByteArray& data, QHostAddress& sender, quint16& senderPort, int capacity);

    // Hands out at once, one DataAvailable each, the datagrams that the socket holds now, at
    // most `most` of them; later ones wait for the event loop. Gives the count.
    int HandOutReceived(int most);

signals:
    void DataAvailable(int errCode);

private:
    void requireClosed() const;
    void takeArrivals(QUdpSocket* socket);
    void scheduleDelivery();
    void deliverOne();

    QString m_proto;
    QString m_addr;
    QString m_port;

    QPointer<QUdpSocket> m_socket;

    // Datagrams taken off the socket as they arrive and handed out one event each, so that a
    // handler's nested event loop (a message box, a wait) still sees the next ones.
    struct Arrival {
        quint64 id = 0;
        QByteArray data;
        QHostAddress sender;
        quint16 senderPort = 0;
    };
    std::deque<Arrival> m_arrivals;
    quint64 m_nextArrival = 0;
    bool m_deliveryScheduled = false;
};

} // namespace fendrik
