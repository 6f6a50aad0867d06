/*
 * Tests the UDP sender and listener over loopback. The sender is set up through text properties,
 * then bound by Connect, which emits SessionConnected; Send is called next, and Close resets it.
 * The listener emits DataAvailable once for each pending datagram, and the handler reads it with
 * ReceiveFrom under a size limit. A LoopbackPeer records what arrives, and counting the entries of
 * /proc/self/fd shows whether a send leaves a descriptor open.
 */
#include "link/ListeningSocket.h"
#include "link/SendingSocket.h"
#include "support/EventWaits.h"
#include "support/LoopbackPeer.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QScopeGuard>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>

using namespace fendrik;
using namespace fendrik::test;

namespace {

// The address every sender binds to, so it is the sender address that the peer and the listener
// see.
const QHostAddress kLocal(QStringLiteral("127.0.0.1"));

// Entries of /proc/self/fd; the listing's own descriptor counts in every call alike.
int OpenDescriptors() {
    // Gives -1 where /proc is not mounted; callers catch that with their ASSERT_GT on the first
    // count.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    // Names that start with '.' ("." and "..") are not descriptors and are skipped.
    int count = 0;
    while (const dirent* entry = ::readdir(dir))
        count += entry->d_name[0] != '.';
    ::closedir(dir);
    return count;
}

void SetUpSender(SendingSocket& s, const QString& addr, const QString& port, quint16 localPort) {
    s.setLocalAddr(QStringLiteral("127.0.0.1"));
    s.setLocalPort(QString::number(localPort));
    s.setProto(QStringLiteral("udp"));
    s.setAddr(addr);
    s.setPort(port);
}

} // namespace

TEST(Sockets, SendsOneDatagramFromTheBoundPortAndReopensAfterClose) {
    LoopbackPeer peer;
    ASSERT_TRUE(peer.bound());
    const quint16 sendPort = FreeUdpPort();
    SendingSocket s;
    int connectedEvents = 0;
    QObject::connect(&s, &SendingSocket::SessionConnected, [&](int) { ++connectedEvents; });

    // The second round shows that a closed socket can be set up and connected again.
    for (int round = 0; round < 2; ++round) {
        SetUpSender(s, QStringLiteral("127.0.0.2"), peer.portText(), sendPort);
        s.Connect();
        // The count rises before Connect returns, so the signal is emitted inside the call, not
        // queued.
        EXPECT_EQ(connectedEvents, round + 1) << "the event comes before Connect returns";
        // The target cannot be changed while the socket is open.
        EXPECT_THROW(s.setAddr(QStringLiteral("127.0.0.3")), SocketError);
        const QByteArray bytes("\x09\xF6\x19\xFF\x00\x5A", 6);
        EXPECT_EQ(s.Send(bytes), bytes.size());
        EXPECT_TRUE(s.AllSent());
        s.Close();
        EXPECT_FALSE(s.isOpen());
        // The peer's count is cumulative: one datagram after the first round, two after the
        // second.
        ASSERT_TRUE(peer.waitFor(round + 1));
        EXPECT_EQ(peer.received.last().bytes, bytes);
        EXPECT_EQ(peer.received.last().sender, kLocal);
        // The datagram comes from the local port given before Connect, not from a port the system
        // picked.
        EXPECT_EQ(peer.received.last().senderPort, sendPort);
    }
    // Close resets the properties: nothing is aimed anywhere any more.
    EXPECT_THROW(s.Connect(), SocketError);
    s.Close(); // allowed on a closed socket too
}

// Each datagram opens and closes a socket of its own, and a send that fails at its bind closes
// it too: no descriptor is left open, also inside a nested event loop (a button handler's wait),
// where deferred deletes never run. No proxy setting of the application stands between the
// socket and the wire.
TEST(Sockets, SendsLeaveNothingBehindAndAskNoProxy) {
    LoopbackPeer peer;
    ASSERT_TRUE(peer.bound());
    const quint16 sendPort = FreeUdpPort();
    // A port that another program holds.
    QUdpSocket held;
    // Port 0 lets the system pick a free port. DontShareAddress makes every later bind to that
    // port fail, so each send from it is refused.
    ASSERT_TRUE(held.bind(kLocal, 0, QAbstractSocket::DontShareAddress));
    // A proxy that is not there: a socket that asked for it could not bind.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));
    // Clears the bogus application proxy again even if an assertion ends the test early.
    const auto noProxy = qScopeGuard([] { QNetworkProxy::setApplicationProxy({}); });
    SendingSocket s;
    constexpr int kSends = 50;
    // Taken after the peer and the held socket exist, so only the sender's own sockets can change
    // the count.
    const int before = OpenDescriptors();
    ASSERT_GT(before, 0);
    int leftOver = 0, sent = 0, refused = 0;
    // Gives whether the datagram left; the socket is closed after it either way.
    const auto sendFrom = [&](quint16 localPort, int i) {
        bool ok = true;
        try {
            SetUpSender(s, QStringLiteral("127.0.0.2"), peer.portText(), localPort);
            s.Connect();
            s.Send(QByteArray(1, char(i)));
        } catch (const SocketError&) {
            ok = false;
        }
        s.Close();
        // Keeps the largest excess seen after any close, so one socket still open after any send
        // shows up.
        leftOver = std::max(leftOver, OpenDescriptors() - before);
        return ok;
    };
    // The sends run from a timer inside this loop, which makes them run in a nested event loop as
    // a button handler's wait would.
    QEventLoop handler;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < kSends; ++i) {
            // Each round makes one good send and one refused send, so both totals should reach
            // kSends.
            sent += sendFrom(sendPort, i);
            refused += !sendFrom(held.localPort(), i);
        }
        handler.quit();
    });
    handler.exec();
    EXPECT_EQ(leftOver, 0);
    EXPECT_EQ(sent, kSends);
    EXPECT_EQ(refused, kSends);
    EXPECT_TRUE(peer.waitFor(kSends));

    // Run while the unreachable proxy is still set, so a listener that asked for the proxy would
    // fail to bind.
    ListeningSocket listener;
    listener.setProto(QStringLiteral("udp"));
    listener.setAddr(QStringLiteral("127.0.0.1"));
    listener.setPort(QString::number(FreeUdpPort()));
    EXPECT_NO_THROW(listener.Listen());
}

TEST(Sockets, RefusesTextsThatAreNoPlainAddressOrPort) {
    LoopbackPeer peer;
    ASSERT_TRUE(peer.bound());
    const struct {
        const char* name;
        const char* addr;
        QString port;
        const char* proto;
    } rows[] = {
        {"empty address", "", peer.portText(), "udp"},
        {"empty octet", "192.168..200", peer.portText(), "udp"},
        {"empty octet on loopback", "127.0..2", peer.portText(), "udp"},
        {"leading zero (octal elsewhere)", "127.0.0.02", peer.portText(), "udp"},
        {"short form", "127.2", peer.portText(), "udp"},
        {"octet over 255", "127.0.0.256", peer.portText(), "udp"},
        {"hexadecimal form", "0x7f.0.0.2", peer.portText(), "udp"},
        {"IPv6", "::1", peer.portText(), "udp"},
        {"blank after address", "127.0.0.2 x", peer.portText(), "udp"},
        {"empty port", "127.0.0.2", "", "udp"},
        {"port 0", "127.0.0.2", "0", "udp"},
        {"port over 65535", "127.0.0.2", "65536", "udp"},
        {"port with blank", "127.0.0.2", peer.portText() + " ", "udp"},
        {"tcp", "127.0.0.2", peer.portText(), "tcp"},
    };
    SendingSocket s;
    bool connected = false;
    QObject::connect(&s, &SendingSocket::SessionConnected, [&](int) { connected = true; });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Closing first clears the previous row's properties, so each row fails only on its own
        // fault.
        s.Close();
        s.setLocalAddr(QStringLiteral("127.0.0.1"));
        // Local port 0 cannot clash, so the bind itself is never the reason for the failure.
        s.setLocalPort(QStringLiteral("0"));
        s.setProto(QString::fromLatin1(row.proto));
        s.setAddr(QString::fromLatin1(row.addr));
        s.setPort(row.port);
        EXPECT_THROW(s.Connect(), SocketError);
        EXPECT_FALSE(s.isOpen());
        // Send fails too after a refused Connect.
        EXPECT_THROW(s.Send("x"), SocketError);
    }
    EXPECT_FALSE(connected);
    // Leaves time for any datagram that did leave to reach the peer before checking that none
    // came.
    ProcessEventsFor(50);
    EXPECT_TRUE(peer.received.isEmpty());
}

TEST(Sockets, PortHeldByAnotherSocketFailsUntilReleased) {
    const quint16 port = FreeUdpPort();
    LoopbackPeer peer;
    auto holder = std::make_unique<QUdpSocket>();
    ASSERT_TRUE(holder->bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress));

    SendingSocket sender;
    SetUpSender(sender, QStringLiteral("127.0.0.2"), peer.portText(), port);
    EXPECT_THROW(sender.Connect(), SocketError);
    ListeningSocket listener;
    listener.setProto(QStringLiteral("udp"));
    listener.setAddr(QStringLiteral("0.0.0.0"));
    listener.setPort(QString::number(port));
    EXPECT_THROW(listener.Listen(), SocketError);
    EXPECT_FALSE(listener.isOpen());

    // Destroying the holder releases the port for the binds that follow.
    holder.reset();
    sender.Close();
    SetUpSender(sender, QStringLiteral("127.0.0.2"), peer.portText(), port);
    EXPECT_NO_THROW(sender.Connect());
    sender.Close();
    listener.setProto(QStringLiteral("udp"));
    listener.setAddr(QStringLiteral("0.0.0.0"));
    listener.setPort(QString::number(port));
    EXPECT_NO_THROW(listener.Listen());
    EXPECT_TRUE(listener.isOpen());

    // A listener with no port set is refused.
    ListeningSocket empty;
    empty.setProto(QStringLiteral("udp"));
    empty.setAddr(QStringLiteral("0.0.0.0"));
    EXPECT_THROW(empty.Listen(), SocketError);
}

// Every pending datagram gets its own event, also when many arrive at once and when a
// handler runs a nested event loop; oversized ones are dropped whole.
TEST(Sockets, ListenerHandsOutEveryDatagramOnceAndDropsOversizedOnes) {
    const quint16 port = FreeUdpPort();
    ListeningSocket listener;
    listener.setProto(QStringLiteral("udp"));
    listener.setAddr(QStringLiteral("0.0.0.0"));
    listener.setPort(QString::number(port));
    listener.Listen();

    QList<QByteArray> got;
    int refused = 0;
    int events = 0;
    QHostAddress lastSender;
    // Reads with a limit of 16 bytes. A negative result means the datagram was refused.
    QObject::connect(&listener, &ListeningSocket::DataAvailable, [&](int) {
        ++events;
        QByteArray data;
        quint16 senderPort = 0;
        if (listener.ReceiveFrom(data, lastSender, senderPort, 16) < 0)
            ++refused;
        else
            got.append(data);
        // Only the first event runs a nested 30 ms loop. The remaining datagrams pile up
        // meanwhile, and each must still get its own event.
        if (events == 1)
            ProcessEventsFor(30); // datagrams pile up meanwhile
    });

    LoopbackPeer peer;
    const int count = 100;
    for (int i = 0; i < count; ++i) {
        // Datagram 50 is 17 bytes, one over the limit. So got skips from "49" to "51", and index
        // 50 holds "51".
        const QByteArray bytes = (i == 50) ? QByteArray(17, 'x') : QByteArray::number(i);
        ASSERT_EQ(peer.sendTo(bytes, kLocal, port), bytes.size());
    }
    ASSERT_TRUE(WaitUntil([&] { return events >= count; }));
    // The extra 50 ms gives any duplicate event time to show, so an exact count proves each
    // datagram was handed out once.
    ProcessEventsFor(50);
    EXPECT_EQ(events, count);
    EXPECT_EQ(refused, 1);
    ASSERT_EQ(got.size(), count - 1);
    EXPECT_EQ(got[49], "49");
    EXPECT_EQ(got[50], "51");
    EXPECT_EQ(got.last(), "99");
    EXPECT_EQ(lastSender, QHostAddress(QStringLiteral("127.0.0.2")));

    // A datagram that a handler leaves unread does not block the ones after it.
    listener.disconnect();
    int unread = 0;
    QObject::connect(&listener, &ListeningSocket::DataAvailable, [&](int) { ++unread; });
    peer.sendTo("a", kLocal, port);
    peer.sendTo("b", kLocal, port);
    EXPECT_TRUE(WaitUntil([&] { return unread == 2; }));
}
