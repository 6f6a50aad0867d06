/*
 * Sets up a link and a controller simulator that share one address and one key pair, talking over
 * loopback. The constructor fills the key fields; open() starts the simulator, gives each side
 * fresh ports, then creates the window and listening socket while counting handled datagrams.
 */
#include "support/LoopbackLink.h"

#include "core/Frame.h"
#include "support/EventWaits.h"
#include "support/FakeLocalHost.h"

#include <QLineEdit>

namespace fendrik::test {

LoopbackLink::LoopbackLink(quint8 k1, quint8 k2, const QString& controllerIp)
    : fixture(controllerIp), sim(k1, k2, controllerIp) {
    // Each key is typed as the hex of its single byte.
    fixture.controls.Edit56->setText(BytesToHex(QByteArray(1, char(k1))));
    fixture.controls.Edit57->setText(BytesToHex(QByteArray(1, char(k2))));
}

bool LoopbackLink::open() {
    if (!sim.start())
        return false;
    listenPort = FreeUdpPort();
    sim.setConsole(listenPort);

    LinkPorts ports;
    ports.sendPort = QString::number(FreeUdpPort());
    ports.controllerPort = QString::number(sim.port());
    ports.filterPort = QString::number(FreeUdpPort());
    link().setPorts(ports);
    link().setLocalHostLookup(
        FakeLocalHost(QStringLiteral("loopback-test"), QStringLiteral("127.0.0.1")));
    fixture.controls.Edit30->setText(QString::number(listenPort));

    // Counted after the link's own handler, which was connected first.
    QObject::connect(link().WSocketServer, &ListeningSocket::DataAvailable, &sim,
                     [this](int) { ++m_handled; });
    // The listening socket is opened only if window creation succeeded.
    return link().FormCreate() && link().ConectaSocketServer();
}

bool LoopbackLink::waitForHandled(int count, int timeoutMs) {
    return WaitUntil([&] { return m_handled >= count; }, timeoutMs);
}

} // namespace fendrik::test
