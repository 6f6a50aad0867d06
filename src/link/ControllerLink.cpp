#include "link/ControllerLink.h"

namespace fendrik {

ControllerLink::ControllerLink(const LinkControls& controls, QObject* parent)
    : QObject(parent), m_controls(controls) {
    WSocketClient = new WSocket(this);
    WSocketServer = new WSocket(this);
    TimerPooling = new VclTimer(250, this);
    TimerTOut1 = new VclTimer(500, this);
    connect(WSocketClient, &WSocket::SessionConnected, this,
            &ControllerLink::WSocketClientSessionConnected);
    connect(WSocketServer, &WSocket::DataAvailable, this,
            [this](int) { WSocketServerDataAvailable(); });
    connect(TimerPooling, &VclTimer::tick, this, &ControllerLink::TimerPoolingTimer);
    connect(TimerTOut1, &VclTimer::tick, this, &ControllerLink::TimerTOut1Tier);
}

ControllerLink::~ControllerLink() = default;

} // namespace fendrik
