#include "link/WSocket.h"

#include "link/HandlerGuard.h"

#include <QHostInfo>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fendrik {

namespace {

// Arrivals kept while handlers are busy; a flood beyond this is dropped.
constexpr std::size_t kMaxArrivals = 4096;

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
    if (isOpen())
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

std::pair<QHostAddress, quint16> WSocket::localEnd(const QString& addr, const QString& port) const {
    if (m_proto.compare(QLatin1String("udp"), Qt::CaseInsensitive) != 0)
        throw SocketError("only udp is supported, not '" + m_proto.toStdString() + "'");
    return {ResolveHost(addr), ResolvePort(port)};
}

QUdpSocket* WSocket::openBound(const QString& addr, const QString& port) {
    requireClosed();
    const auto [local, localPort] = localEnd(addr, port);
    auto* socket = new QUdpSocket(this);
    // No proxy serves a datagram socket on the controller's network; without this, every bind
    // asks the system's proxy settings first.
    socket->setProxy(QNetworkProxy::NoProxy);
    if (!socket->bind(local, localPort, QAbstractSocket::DontShareAddress)) {
        const std::string why = socket->errorString().toStdString();
        delete socket;
        throw SocketError("cannot bind " + addr.toStdString() + ":" + port.toStdString() + ": " +
                          why);
    }
    return socket;
}

// A plain datagram socket: nothing reads from it, so it needs none of the event loop's watch
// that a QUdpSocket sets up (and tears down) for every datagram.
void WSocket::Connect() {
    requireClosed();
    const QHostAddress peer = ResolveHost(m_addr);
    const quint16 peerPort = ResolvePort(m_port);
    if (peerPort == 0)
        throw SocketError("no destination port");
    const QString localText = m_localAddr.isEmpty() ? QStringLiteral("0.0.0.0") : m_localAddr;
    const QString portText = m_localPort.isEmpty() ? QStringLiteral("0") : m_localPort;
    const auto [local, localPort] = localEnd(localText, portText);

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw SocketError(std::string("cannot open a socket: ") + std::strerror(errno));
    const auto fail = [fd](const std::string& what) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        throw SocketError(what + ": " + why);
    };
    // No address reuse: a port held by another program fails.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(local.toIPv4Address());
    at.sin_port = htons(localPort);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0)
        fail("cannot bind " + localText.toStdString() + ":" + portText.toStdString());
    // Only the all-ones address may have broadcast; a new socket has it off.
    const int broadcast = 1;
    if (peer == QHostAddress(QHostAddress::Broadcast) &&
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &broadcast, sizeof broadcast) != 0)
        fail("cannot set the broadcast option");
    m_sendFd = fd;
    m_peer = peer;
    m_peerPort = peerPort;
    emit SessionConnected(0);
}

int WSocket::Send(const QByteArray& bytes) {
    if (m_sendFd < 0 || m_peerPort == 0)
        throw SocketError("the socket is not connected");
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(m_peer.toIPv4Address());
    to.sin_port = htons(m_peerPort);
    ssize_t sent;
    do
        sent = ::sendto(m_sendFd, bytes.constData(), size_t(bytes.size()), 0,
                        reinterpret_cast<const sockaddr*>(&to), sizeof to);
    while (sent < 0 && errno == EINTR);
    if (sent != bytes.size())
        throw SocketError(std::string("send failed: ") +
                          (sent < 0 ? std::strerror(errno) : "short send"));
    return int(sent);
}

bool WSocket::AllSent() const {
    // A datagram socket hands each datagram to the system whole, or fails.
    return true;
}

void WSocket::Close() {
    if (m_sendFd >= 0) {
        ::close(m_sendFd);
        m_sendFd = -1;
    }
    if (m_socket) {
        QUdpSocket* socket = m_socket;
        m_socket = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->close();
        // Freed at once: a deferred delete would wait for the outermost event loop, and the
        // sends of one button press (a card list) would pile up their sockets meanwhile. No
        // handler runs inside the socket's own signals (arrivals are handed out by a queued
        // call), so none can be the caller.
        delete socket;
    }
    m_proto.clear();
    m_addr.clear();
    m_port.clear();
    m_localAddr.clear();
    m_localPort.clear();
    m_peer.clear();
    m_peerPort = 0;
    m_arrivals.clear();
}

void WSocket::Listen() {
    QUdpSocket* socket = openBound(m_addr, m_port);
    connect(socket, &QUdpSocket::readyRead, this,
            [this, socket] { RunQuietly("socket", [&] { takeArrivals(socket); }); });
    m_socket = socket;
}

bool WSocket::isOpen() const {
    return m_socket || m_sendFd >= 0;
}

// Everything pending is read at once: Qt emits readyRead again only after this returns.
void WSocket::takeArrivals(QUdpSocket* socket) {
    while (m_socket == socket && socket->hasPendingDatagrams()) {
        const qint64 size = socket->pendingDatagramSize();
        if (size < 0 || m_arrivals.size() >= kMaxArrivals) {
            socket->readDatagram(nullptr, 0);
            continue;
        }
        Arrival arrival;
        arrival.data.resize(size);
        const qint64 read =
            socket->readDatagram(arrival.data.data(), size, &arrival.sender, &arrival.senderPort);
        if (read < 0)
            continue;
        arrival.data.resize(read);
        arrival.id = ++m_nextArrival;
        m_arrivals.push_back(std::move(arrival));
    }
    scheduleDelivery();
}

void WSocket::scheduleDelivery() {
    if (m_deliveryScheduled || m_arrivals.empty())
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &WSocket::deliverOne, Qt::QueuedConnection);
}

void WSocket::deliverOne() {
    m_deliveryScheduled = false;
    if (!m_socket || m_arrivals.empty())
        return;
    const quint64 id = m_arrivals.front().id;
    // The next one may be handed out inside this handler's nested event loop.
    if (m_arrivals.size() > 1)
        scheduleDelivery();
    emit DataAvailable(0);
    // A datagram that the handler left unread is dropped.
    if (!m_arrivals.empty() && m_arrivals.front().id == id)
        m_arrivals.pop_front();
    scheduleDelivery();
}

int WSocket::HandOutReceived(int most) {
    if (!m_socket)
        return 0;
    RunQuietly("socket", [&] { takeArrivals(m_socket); });
    // Only what is here now: a handler's own nested loop may take in more meanwhile.
    const quint64 last = m_nextArrival;
    int handed = 0;
    while (handed < most && m_socket && !m_arrivals.empty() && m_arrivals.front().id <= last) {
        const quint64 id = m_arrivals.front().id;
        emit DataAvailable(0);
        if (!m_arrivals.empty() && m_arrivals.front().id == id)
            m_arrivals.pop_front();
        ++handed;
    }
    return handed;
}

qint64 WSocket::ReceiveFrom(QByteArray& data, QHostAddress& sender, quint16& senderPort,
                            int capacity) {
    data.clear();
    if (!m_socket || m_arrivals.empty())
        return -1;
    Arrival arrival = std::move(m_arrivals.front());
    m_arrivals.pop_front();
    if (arrival.data.size() > capacity)
        return -1;
    data = std::move(arrival.data);
    sender = arrival.sender;
    senderPort = arrival.senderPort;
    return data.size();
}

} // namespace fendrik
