#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QUdpSocket>

namespace fendrik::test {

// A UDP port that is free on every local address right now (the system picks it), so tests
// that run in parallel never share a port.
quint16 FreeUdpPort();

struct ReceivedDatagram {
    QByteArray bytes;
    QHostAddress sender;
    quint16 senderPort = 0;
};

// A test controller on loopback: collects every datagram sent to it.
class LoopbackPeer {
public:
    // Binds addr:port (port 0: a free one); bound() tells whether it worked.
    explicit LoopbackPeer(const QHostAddress& addr = QHostAddress(QStringLiteral("127.0.0.2")),
                          quint16 port = 0);

    bool bound() const { return m_bound; }
    quint16 port() const { return m_socket.localPort(); }
    QString portText() const { return QString::number(port()); }
    // Waits for the count of datagrams to reach n.
    bool waitFor(int n, int timeoutMs = 10000);
    qint64 sendTo(const QByteArray& bytes, const QHostAddress& addr, quint16 port);

    QList<ReceivedDatagram> received;

private:
    void drain();

    QUdpSocket m_socket;
    bool m_bound = false;
};

} // namespace fendrik::test
