#pragma once

#include "support/ControllerSimulator.h"
#include "support/LinkFixture.h"

namespace fendrik::test {

// A link and a simulated controller talking over loopback. Every port is a free one of its own
// (tests run in parallel), the local host is 127.0.0.1, the top bar and the target are the
// simulator's address, and both sides use the same keys.
class LoopbackLink {
public:
    explicit LoopbackLink(quint8 k1 = 0x00, quint8 k2 = 0x00,
                          const QString& controllerIp = QStringLiteral("127.0.0.2"));

    // Window creation and the listening socket; false when either failed.
    bool open();

    ControllerLink& link() { return *fixture.link; }
    const LinkControls& controls() const { return fixture.controls; }

    // Datagrams the listening socket has announced and the link has handled so far.
    int handled() const { return m_handled; }
    // Waits until `count` datagrams in all have been handled.
    bool waitForHandled(int count, int timeoutMs = 10000);

    LinkFixture fixture;
    ControllerSimulator sim;
    quint16 listenPort = 0;

private:
    int m_handled = 0;
};

} // namespace fendrik::test
