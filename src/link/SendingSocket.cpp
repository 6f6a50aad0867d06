#include "link/SendingSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fendrik {

SendingSocket::SendingSocket(QObject* parent) : QObject(parent) {}

// Closing here releases a descriptor that is still open when the object goes away.
SendingSocket::~SendingSocket() {
    Close();
}

// isOpen means a descriptor is held, so the setters throw between Connect and Close.
void SendingSocket::requireClosed() const {
    if (isOpen())
        throw SocketError("the socket is open: close it first");
}

void SendingSocket::setProto(const QString& proto) {
    requireClosed();
    m_proto = proto;
}

void SendingSocket::setAddr(const QString& addr) {
    requireClosed();
    m_addr = addr;
}

void SendingSocket::setPort(const QString& port) {
    requireClosed();
    m_port = port;
}

void SendingSocket::setLocalAddr(const QString& addr) {
    requireClosed();
    m_localAddr = addr;
}

void SendingSocket::setLocalPort(const QString& port) {
    requireClosed();
    m_localPort = port;
}

// A plain datagram socket: nothing reads from it, so it needs none of the event loop's watch
// that a QUdpSocket sets up (and tears down) for every datagram.
void SendingSocket::Connect() {
    requireClosed();
    // The peer is resolved before any socket exists, so a bad address throws with no descriptor to
    // release.
    const QHostAddress peer = ResolveHost(m_addr);
    const quint16 peerPort = ResolvePort(m_port);
    // Port 0 passes ResolvePort but cannot be a destination.
    if (peerPort == 0)
        throw SocketError("no destination port");
    // Empty local texts mean any local address and a port chosen by the system.
    const QString localText = m_localAddr.isEmpty() ? QStringLiteral("0.0.0.0") : m_localAddr;
    const QString portText = m_localPort.isEmpty() ? QStringLiteral("0") : m_localPort;
    const auto [local, localPort] = LocalEnd(m_proto, localText, portText);

    // SOCK_CLOEXEC keeps the descriptor out of any program started through exec.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw SocketError(std::string("cannot open a socket: ") + std::strerror(errno));
    // errno is read before close can change it; every failure after socket() closes the descriptor
    // and then throws.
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
    // Short-circuit evaluation means setsockopt runs only for the broadcast peer.
    if (peer == QHostAddress(QHostAddress::Broadcast) &&
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &broadcast, sizeof broadcast) != 0)
        fail("cannot set the broadcast option");
    // State is stored only after every step has succeeded, so a throw leaves the object closed.
    m_fd = fd;
    m_peer = peer;
    m_peerPort = peerPort;
    emit SessionConnected(0);
}

int SendingSocket::Send(const QByteArray& bytes) {
    if (m_fd < 0 || m_peerPort == 0)
        throw SocketError("the socket is not connected");
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(m_peer.toIPv4Address());
    to.sin_port = htons(m_peerPort);
    ssize_t sent;
    do
        sent = ::sendto(m_fd, bytes.constData(), size_t(bytes.size()), 0,
                        reinterpret_cast<const sockaddr*>(&to), sizeof to);
    while (sent < 0 && errno == EINTR);
    // Any count other than the full size throws, including -1; for 10 bytes, only 10 is accepted.
    if (sent != bytes.size())
        throw SocketError(std::string("send failed: ") +
                          (sent < 0 ? std::strerror(errno) : "short send"));
    return int(sent);
}

bool SendingSocket::AllSent() const {
    // A datagram socket hands each datagram to the system whole, or fails.
    return true;
}

void SendingSocket::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_proto.clear();
    m_addr.clear();
    m_port.clear();
    m_localAddr.clear();
    m_localPort.clear();
    // This resets the peer to the null address, along with the port at 0, which Send treats as not
    // connected.
    m_peer.clear();
    m_peerPort = 0;
}

bool SendingSocket::isOpen() const {
    return m_fd >= 0;
}

} // namespace fendrik
