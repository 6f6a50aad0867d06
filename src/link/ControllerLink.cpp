#include "link/ControllerLink.h"

#include "link/HandlerGuard.h"

namespace fendrik {

ControllerLink::ControllerLink(const LinkControls& controls, QObject* parent)
    : QObject(parent), m_controls(controls) {
    WSocketClient = new SendingSocket(this);
    WSocketServer = new ListeningSocket(this);
    TimerPooling = new VclTimer(250, this);
    TimerTOut1 = new VclTimer(500, this);
    // A socket event's handler that fails closes its socket without a message, so a send
    // waiting for the session fails instead of waiting for ever.
    connect(WSocketClient, &SendingSocket::SessionConnected, this, [this](int errCode) {
        if (!RunQuietly("sending socket", [&] { WSocketClientSessionConnected(errCode); }))
            WSocketClient->Close();
    });
    // The receive path catches its own failures: the datagram is dropped, the socket stays open.
    connect(WSocketServer, &ListeningSocket::DataAvailable, this, [this](int) {
        RunQuietly("listening socket", [this] { WSocketServerDataAvailable(); });
    });
    connect(TimerPooling, &VclTimer::tick, this, Guarded(this, &ControllerLink::TimerPoolingTimer));
    connect(TimerTOut1, &VclTimer::tick, this, Guarded(this, &ControllerLink::TimerTOut1Tier));
}

ControllerLink::~ControllerLink() = default;

} // namespace fendrik
