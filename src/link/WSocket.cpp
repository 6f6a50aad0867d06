#include "link/WSocket.h"

#include <QHostInfo>
#include <QRegularExpression>
#include <QUdpSocket>
#include <sys/socket.h>

namespace fendrik {

namespace {

// A handler may keep the GUI busy; after this many datagrams in one pass the rest wait for the
// next pass of the event loop, so a flood of datagrams cannot freeze the window.
constexpr int kDatagramsPerPass = 64;

// Four decimal numbers from 0 to 255, without leading zeros, joined by dots.
bool ParseDottedQuad(const QString& text, QHostAddress& out) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part[0] == u'0'))
            return false;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        const uint octet = part.toUInt();
        if (octet > 255)
            return false;
        value = (value << 8) | octet;
    }
    out = QHostAddress(value);
    return true;
}

// Only a plain dotted address or a host name is taken. Texts that the platform would read as
// some other numeric form (short, octal, hexadecimal, IPv6, or a dotted text with an empty or
// out-of-range part) are refused before any lookup: they name a host other than the one shown,
// and a name lookup would send such a text out to the name servers.
QHostAddress ResolveHost(const QString& text) {
    if (text.isEmpty())
        throw SocketError("no address given");
    QHostAddress address;
    if (ParseDottedQuad(text, address))
        return address;
    static const QRegularExpression hostName(
        QStringLiteral("^[A-Za-z0-9.-]*[A-Za-z][A-Za-z0-9.-]*$"));
    QHostAddress numeric;
    if (!hostName.match(text).hasMatch() || numeric.setAddress(text))
        throw SocketError("not an IPv4 address: " + text.toStdString());
    const QHostInfo info = QHostInfo::fromName(text);
    for (const QHostAddress& found : info.addresses())
        if (found.protocol() == QAbstractSocket::IPv4Protocol)
            return found;
    throw SocketError("host not found: " + text.toStdString());
}

// A port text: decimal digits only, from 0 to 65535.
quint16 ResolvePort(const QString& text) {
    bool ok = !text.isEmpty() && text.size() <= 5;
    for (QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    const uint port = ok ? text.toUInt() : 0;
    if (!ok || port > 65535)
        throw SocketError("not a port: '" + text.toStdString() + "'");
    return quint16(port);
}

} // namespace

WSocket::WSocket(QObject* parent) : QObject(parent) {}

WSocket::~WSocket() {
    Close();
}

void WSocket::requireClosed() const {
    if (m_socket)
        throw SocketError("the socket is open: close it first");
}

void WSocket::setProto(const QString& proto) {
    requireClosed();
    m_proto = proto;
}

void WSocket::setAddr(const QString& addr) {
    requireClosed();
    m_addr = addr;
}

void WSocket::setPort(const QString& port) {
    requireClosed();
    m_port = port;
}

void WSocket::setLocalAddr(const QString& addr) {
    requireClosed();
    m_localAddr = addr;
}

void WSocket::setLocalPort(const QString& port) {
    requireClosed();
    m_localPort = port;
}

QUdpSocket* WSocket::openBound(const QString& addr, const QString& port) {
    requireClosed();
    if (m_proto.compare(QLatin1String("udp"), Qt::CaseInsensitive) != 0)
        throw SocketError("only udp is supported, not '" + m_proto.toStdString() + "'");
    const QHostAddress local = ResolveHost(addr);
    const quint16 localPort = ResolvePort(port);
    auto* socket = new QUdpSocket(this);
    if (!socket->bind(local, localPort, QAbstractSocket::DontShareAddress)) {
        const std::string why = socket->errorString().toStdString();
        delete socket;
        throw SocketError("cannot bind " + addr.toStdString() + ":" + port.toStdString() + ": " +
                          why);
    }
    return socket;
}

void WSocket::Connect() {
    requireClosed();
    const QHostAddress peer = ResolveHost(m_addr);
    const quint16 peerPort = ResolvePort(m_port);
    if (peerPort == 0)
        throw SocketError("no destination port");
    QUdpSocket* socket = openBound(m_localAddr.isEmpty() ? QStringLiteral("0.0.0.0") : m_localAddr,
                                   m_localPort.isEmpty() ? QStringLiteral("0") : m_localPort);
    // Qt switches broadcast on for every UDP socket; only the all-ones address may have it.
    const int broadcast = peer == QHostAddress(QHostAddress::Broadcast) ? 1 : 0;
    if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_BROADCAST, &broadcast,
                     sizeof broadcast) != 0) {
        delete socket;
        throw SocketError("cannot set the broadcast option");
    }
    m_socket = socket;
    m_peer = peer;
    m_peerPort = peerPort;
    emit SessionConnected(0);
}

int WSocket::Send(const QByteArray& bytes) {
    if (!m_socket || m_peerPort == 0)
        throw SocketError("the socket is not connected");
    const qint64 sent = m_socket->writeDatagram(bytes, m_peer, m_peerPort);
    if (sent != bytes.size())
        throw SocketError("send failed: " + m_socket->errorString().toStdString());
    return int(sent);
}

bool WSocket::AllSent() const {
    return !m_socket || m_socket->bytesToWrite() == 0;
}

void WSocket::Close() {
    if (m_socket) {
        QUdpSocket* socket = m_socket;
        m_socket = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->close();
        // A handler of this very socket may be the caller.
        socket->deleteLater();
    }
    m_proto.clear();
    m_addr.clear();
    m_port.clear();
    m_localAddr.clear();
    m_localPort.clear();
    m_peer.clear();
    m_peerPort = 0;
}

void WSocket::Listen() {
    QUdpSocket* socket = openBound(m_addr, m_port);
    connect(socket, &QUdpSocket::readyRead, this, [this, socket] { deliverPending(socket); });
    m_socket = socket;
}

bool WSocket::isOpen() const {
    return m_socket;
}

// Qt does not emit readyRead again while a handler runs (not even from a nested event loop), so
// datagrams that arrived meanwhile are handed out here, one event each.
void WSocket::deliverPending(QUdpSocket* socket) {
    const QPointer<QUdpSocket> guard(socket);
    for (int i = 0; i < kDatagramsPerPass; ++i) {
        if (!guard || m_socket != socket || !socket->hasPendingDatagrams())
            return;
        const quint64 readsBefore = m_reads;
        emit DataAvailable(0);
        // A datagram that the handler left unread is dropped, or the socket would stall on it.
        if (guard && m_socket == socket && m_reads == readsBefore && socket->hasPendingDatagrams())
            socket->readDatagram(nullptr, 0);
    }
}

qint64 WSocket::ReceiveFrom(QByteArray& data, QHostAddress& sender, quint16& senderPort,
                            int capacity) {
    data.clear();
    if (!m_socket || !m_socket->hasPendingDatagrams())
        return -1;
    ++m_reads;
    const qint64 size = m_socket->pendingDatagramSize();
    if (size < 0 || size > capacity) {
        m_socket->readDatagram(nullptr, 0);
        return -1;
    }
    data.resize(size);
    const qint64 read = m_socket->readDatagram(data.data(), size, &sender, &senderPort);
    if (read < 0) {
        data.clear();
        return -1;
    }
    data.resize(read);
    return read;
}

} // namespace fendrik
