#include "link/ListeningSocket.h"

#include "link/HandlerGuard.h"

#include <QNetworkProxy>
#include <QUdpSocket>

namespace fendrik {

namespace {

// Arrivals kept while handlers are busy; a flood beyond this is dropped.
constexpr std::size_t kMaxArrivals = 4096;

} // namespace

ListeningSocket::ListeningSocket(QObject* parent) : QObject(parent) {}

ListeningSocket::~ListeningSocket() {
    Close();
}

void ListeningSocket::requireClosed() const {
    if (isOpen())
        throw SocketError("the socket is open: close it first");
}

void ListeningSocket::setProto(const QString& proto) {
    requireClosed();
    m_proto = proto;
}

void ListeningSocket::setAddr(const QString& addr) {
    requireClosed();
    m_addr = addr;
}

void ListeningSocket::setPort(const QString& port) {
    requireClosed();
    m_port = port;
}

void ListeningSocket::Listen() {
    requireClosed();
    const auto [local, localPort] = LocalEnd(m_proto, m_addr, m_port);
    auto* socket = new QUdpSocket(this);
    // No proxy serves a datagram socket on the controller's network; without this, every bind
    // asks the system's proxy settings first.
    socket->setProxy(QNetworkProxy::NoProxy);
    if (!socket->bind(local, localPort, QAbstractSocket::DontShareAddress)) {
        const std::string why = socket->errorString().toStdString();
        delete socket;
        throw SocketError("cannot bind " + m_addr.toStdString() + ":" + m_port.toStdString() +
                          ": " + why);
    }
    connect(socket, &QUdpSocket::readyRead, this,
            [this, socket] { RunQuietly("socket", [&] { takeArrivals(socket); }); });
    m_socket = socket;
}

void ListeningSocket::Close() {
    if (m_socket) {
        QUdpSocket* socket = m_socket;
        m_socket = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->close();
        // Freed at once, not left to the outermost event loop: no handler runs inside the
        // socket's own signals (arrivals are handed out by a queued call), so none can be the
        // caller.
        delete socket;
    }
    m_proto.clear();
    m_addr.clear();
    m_port.clear();
    m_arrivals.clear();
}

bool ListeningSocket::isOpen() const {
    return m_socket;
}

// Everything pending is read at once: Qt emits readyRead again only after this returns.
void ListeningSocket::takeArrivals(QUdpSocket* socket) {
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

void ListeningSocket::scheduleDelivery() {
    if (m_deliveryScheduled || m_arrivals.empty())
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &ListeningSocket::deliverOne, Qt::QueuedConnection);
}

void ListeningSocket::deliverOne() {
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

int ListeningSocket::HandOutReceived(int most) {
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

qint64 ListeningSocket::ReceiveFrom(QByteArray& data, QHostAddress& sender, quint16& senderPort,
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
