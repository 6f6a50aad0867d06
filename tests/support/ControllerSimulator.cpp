/*
 * Plays a controller on loopback: free functions build reply datagrams and take command datagrams
 * apart, and the simulator binds a UDP socket, records every datagram it reads and answers valid
 * ones through a replaceable script. Replies pass through send(), which may delay them, to the
 * port given by setConsole(); with no port set they are dropped. Replies from another loopback
 * address use extra sockets made on first use.
 */
#include "support/ControllerSimulator.h"

#include "core/Frame.h"
#include "support/EventWaits.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace fendrik::test {

QByteArray ReplyFrame(quint8 code, const QByteArray& payload, int len, quint8 address) {
    QByteArray frame = QuadroComando(address, code, payload);
    // Index 2 is LEN in the frame before the cipher, the same place ParseCommandDatagram checks
    // it.
    if (len >= 0)
        frame[2] = char(quint8(len));
    return frame;
}

QByteArray ReplyDatagram(quint8 code, const QByteArray& payload, quint8 k1, quint8 k2, int len) {
    return Cifrar(ReplyFrame(code, payload, len), k1, k2);
}

QString ParsedCommand::payloadHex() const {
    return BytesToHex(payload);
}

ParsedCommand ParseCommandDatagram(const QByteArray& datagram, quint8 k1, quint8 k2) {
    ParsedCommand c;
    const auto byte = [](const QByteArray& b, int i) { return quint8(b[i]); };
    const int size = int(datagram.size());
    // 14 is the smallest size that leaves 8 inner bytes: two markers at each end, LEN, address,
    // code and checksum, with no payload.
    if (size < 14) {
        c.fault = QStringLiteral("shorter than 14 bytes: %1").arg(size);
        return c;
    }
    // Byte 0 counts the ciphered inner part, the datagram without its 4-byte header and 2-byte
    // trailer, and byte 1 is its complement; a 14-byte datagram needs 08 F7.
    if (byte(datagram, 0) != size - 6 || byte(datagram, 1) != (byte(datagram, 0) ^ 0xFF)) {
        c.fault = QStringLiteral("outer length bytes do not match the size");
        return c;
    }
    if (byte(datagram, 2) != 0x19 || byte(datagram, 3) != 0xFF) {
        c.fault = QStringLiteral("outer tag is not 19 FF");
        return c;
    }
    if (byte(datagram, size - 2) != 0 || byte(datagram, size - 1) != 0) {
        c.fault = QStringLiteral("trailer is not 00 00");
        return c;
    }
    const QByteArray inner = Cifrar(datagram.mid(4, size - 6), k1, k2);
    // n is the payload size: the smallest datagram gives 8 inner bytes, so n is 0 and the end
    // markers sit at 6 and 7.
    const int n = int(inner.size()) - 8;
    if (byte(inner, 0) != 0x5A || byte(inner, 1) != 0xA5 || byte(inner, n + 6) != 0x5F ||
        byte(inner, n + 7) != 0xF5) {
        c.fault = QStringLiteral("inner markers wrong (keys?): %1").arg(BytesToHex(inner));
        return c;
    }
    if (byte(inner, 2) != n + 5) {
        c.fault = QStringLiteral("LEN %1 for %2 payload bytes").arg(byte(inner, 2)).arg(n);
        return c;
    }
    quint8 sum = 0;
    // The checksum is the complement of the XOR over LEN, address, code and payload, placed right
    // after the payload.
    for (int i = 2; i < 5 + n; ++i)
        sum ^= byte(inner, i);
    if (byte(inner, 5 + n) != quint8(~sum)) {
        c.fault = QStringLiteral("checksum wrong: %1").arg(BytesToHex(inner));
        return c;
    }
    c.valid = true;
    c.address = byte(inner, 3);
    c.code = byte(inner, 4);
    c.payload = inner.mid(5, n);
    return c;
}

ControllerSimulator::ControllerSimulator(quint8 k1, quint8 k2, const QString& address,
                                         QObject* parent)
    : QObject(parent), m_address(address), m_k1(k1), m_k2(k2) {}

ControllerSimulator::~ControllerSimulator() = default;

bool ControllerSimulator::start(quint16 port) {
    // Calling start again drops the earlier socket; DontShareAddress keeps any other socket off
    // the same port.
    delete m_socket;
    m_socket = new QUdpSocket(this);
    if (!m_socket->bind(QHostAddress(m_address), port, QAbstractSocket::DontShareAddress))
        return false;
    connect(m_socket, &QUdpSocket::readyRead, this, &ControllerSimulator::readPending);
    return true;
}

quint16 ControllerSimulator::port() const {
    return m_socket ? m_socket->localPort() : 0;
}

void ControllerSimulator::setKeys(quint8 k1, quint8 k2) {
    m_k1 = k1;
    m_k2 = k2;
}

void ControllerSimulator::setConsole(quint16 port, const QString& address) {
    m_consolePort = port;
    m_consoleAddress = address;
}

void ControllerSimulator::answerWith(quint8 code, const QByteArray& payload, int delayMs) {
    m_script = [this, code, payload, delayMs](const ReceivedCommand&) {
        return QList<Reply>{reply(code, payload, delayMs)};
    };
}

ControllerSimulator::Reply ControllerSimulator::reply(quint8 code, const QByteArray& payload,
                                                      int delayMs, int len) const {
    return Reply{ReplyDatagram(code, payload, m_k1, m_k2, len), delayMs, {}};
}

void ControllerSimulator::send(const Reply& reply) {
    if (reply.delayMs <= 0) {
        sendNow(reply);
        return;
    }
    // The timer is tied to the simulator, so a reply still pending when it is destroyed is never
    // sent.
    QTimer::singleShot(reply.delayMs, this, [this, reply] { sendNow(reply); });
}

void ControllerSimulator::sendNow(const Reply& reply) {
    QUdpSocket* socket = socketFor(reply.from);
    if (socket && m_consolePort != 0)
        socket->writeDatagram(reply.bytes, QHostAddress(m_consoleAddress), m_consolePort);
}

QUdpSocket* ControllerSimulator::socketFor(const QString& from) {
    if (from.isEmpty() || from == m_address)
        return m_socket;
    // Made once per address, bound to an ephemeral port there, and reused for later replies.
    QUdpSocket*& socket = m_otherSenders[from];
    if (!socket) {
        socket = new QUdpSocket(this);
        socket->bind(QHostAddress(from), 0);
    }
    return socket;
}

void ControllerSimulator::readPending() {
    // Drains every pending datagram; invalid ones are recorded and counted but never answered, and
    // commandReceived goes out before the script runs.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        ReceivedCommand c;
        c.arrival = std::chrono::steady_clock::now();
        c.raw = datagram.data();
        c.parsed = ParseCommandDatagram(c.raw, m_k1, m_k2);
        c.code = c.parsed.code;
        c.payload = c.parsed.payload;
        bool ok = false;
        // Read through its IPv4 form so the sender shows as a dotted quad.
        c.sender = QHostAddress(datagram.senderAddress().toIPv4Address(&ok)).toString();
        c.senderPort = quint16(datagram.senderPort());
        m_commands.append(c);
        ++m_receivedInAll;
        emit commandReceived(c);
        // A copy: the script may install another one while it runs.
        const Script script = m_script;
        if (c.valid() && script)
            for (const Reply& r : script(c))
                send(r);
    }
}

bool ControllerSimulator::waitForCommands(int count, int timeoutMs) {
    // Counts the list as it stands, so clearCommands() restarts what this waits for.
    return WaitUntil([&] { return m_commands.size() >= count; }, timeoutMs);
}

} // namespace fendrik::test
