#include "support/LoopbackPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace fendrik::test {

quint16 FreeUdpPort() {
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress))
        return 0;
    return probe.localPort();
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick; // wakes the event loop even when nothing else happens
    tick.start(5);
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            // A thread that was held up past the time still sees what came meanwhile.
            QCoreApplication::processEvents();
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

LoopbackPeer::LoopbackPeer(const QHostAddress& addr, quint16 port) {
    m_bound = m_socket.bind(addr, port, QAbstractSocket::DontShareAddress);
    QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] { drain(); });
}

void LoopbackPeer::drain() {
    while (m_socket.hasPendingDatagrams()) {
        ReceivedDatagram d;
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
