#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <deque>
#include <stdexcept>
#include <utility>

#include <QPointer>

class QUdpSocket;

namespace fendrik {

// A failure of the socket layer, with the layer's own (English) message.
class SocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The UDP socket that the link drives: text properties set while closed, Connect/Send/AllSent/
// Close for the sending side, Listen and ReceiveFrom for the listening side. Events arrive on the
// GUI thread as signals. No address reuse: a port held by another program fails.
class WSocket : public QObject {
    Q_OBJECT
public:
    explicit WSocket(QObject* parent = nullptr);
    ~WSocket() override;

    // Accepted only while the socket is closed; throw SocketError otherwise.
    void setProto(const QString& proto);
    void setAddr(const QString& addr);
    void setPort(const QString& port);
    void setLocalAddr(const QString& addr);
    void setLocalPort(const QString& port);

    // Opens a datagram socket bound to LocalAddr:LocalPort and aimed at Addr:Port; broadcast is
    // switched on for 255.255.255.255 only. Emits SessionConnected before it returns.
    void Connect();
    // Hands the bytes over as one datagram; gives the count handed over.
    int Send(const QByteArray& bytes);
    bool AllSent() const;
    // Allowed in every state: closes and resets the properties.
    void Close();
    // Opens a datagram socket bound to Addr:Port.
    void Listen();
    bool isOpen() const;

    // Reads one pending datagram into at most `capacity` bytes. Gives its size, or -1 when the
    // receive failed or the datagram did not fit (it is then dropped whole).
    qint64 ReceiveFrom(QByteArray& data, QHostAddress& sender, quint16& senderPort, int capacity);

    // Hands out at once, one DataAvailable each, the datagrams that the listening socket holds
    // now, at most `most` of them; later ones wait for the event loop. Gives the count.
    int HandOutReceived(int most);

signals:
    void SessionConnected(int errCode);
    void DataAvailable(int errCode);

private:
    void requireClosed() const;
    // The local end that a socket binds to: the protocol checked, address and port resolved.
    std::pair<QHostAddress, quint16> localEnd(const QString& addr, const QString& port) const;
    QUdpSocket* openBound(const QString& addr, const QString& port);
    void takeArrivals(QUdpSocket* socket);
    void scheduleDelivery();
    void deliverOne();

    QString m_proto;
    QString m_addr;
    QString m_port;
    QString m_localAddr;
    QString m_localPort;

    QPointer<QUdpSocket> m_socket; // the listening side
    int m_sendFd = -1;             // the sending side
    QHostAddress m_peer;
    quint16 m_peerPort = 0;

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
