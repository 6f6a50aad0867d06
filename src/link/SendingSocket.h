#pragma once

#include "link/SocketAddress.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

namespace fendrik {

// The sending socket, opened for one datagram and closed after it: its texts are set while it
// is closed, then Connect, Send, AllSent and Close. Its one event arrives on the GUI thread as a
// signal. No address reuse: a port held by another program fails.
class SendingSocket : public QObject {
    Q_OBJECT
public:
    explicit SendingSocket(QObject* parent = nullptr);
    ~SendingSocket() override;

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
    bool isOpen() const;

signals:
    void SessionConnected(int errCode);

private:
    void requireClosed() const;

    QString m_proto;
    QString m_addr;
    QString m_port;
    QString m_localAddr;
    QString m_localPort;

    int m_fd = -1;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
};

} // namespace fendrik
