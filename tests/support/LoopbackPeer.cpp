/*
 * Holds a UDP socket bound on loopback that stores each arriving datagram with its sender, plus a
 * helper that finds a free port.
 */
#include "support/LoopbackPeer.h"

#include "support/EventWaits.h"

namespace fendrik::test {

quint16 FreeUdpPort() {
    QUdpSocket probe;
    // Port 0 lets the system choose; the probe closes on return, freeing the port, and 0 means
    // binding failed.
    if (!probe.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress))
        return 0;
    return probe.localPort();
}

LoopbackPeer::LoopbackPeer(const QHostAddress& addr, quint16 port) {
    m_bound = m_socket.bind(addr, port, QAbstractSocket::DontShareAddress);
    QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] { drain(); });
}

void LoopbackPeer::drain() {
    while (m_socket.hasPendingDatagrams()) {
        ReceivedDatagram d;
        // qMax keeps a -1 size from becoming a negative resize.
        d.bytes.resize(qMax<qint64>(0, m_socket.pendingDatagramSize()));
        const qint64 n =
            m_socket.readDatagram(d.bytes.data(), d.bytes.size(), &d.sender, &d.senderPort);
        if (n >= 0)
            received.append(d);
    }
}

bool LoopbackPeer::waitFor(int n, int timeoutMs) {
    return WaitUntil([&] { return received.size() >= n; }, timeoutMs);
}

qint64 LoopbackPeer::sendTo(const QByteArray& bytes, const QHostAddress& addr, quint16 port) {
    return m_socket.writeDatagram(bytes, addr, port);
}

} // namespace fendrik::test
