/*
 * Builds the real window against a ControllerSimulator on loopback, sharing ports and keys between
 * both ends, and keeps the message box handler it replaces so the destructor can put it back. ok()
 * reports whether every step got through.
 */
#include "support/ConsoleOnLoopback.h"

#include "core/Frame.h"
#include "link/ControllerLink.h"
#include "support/EventWaits.h"
#include "support/FakeLocalHost.h"

#include <QComboBox>
#include <QLineEdit>

namespace fendrik::test {

ConsoleOnLoopback::ConsoleOnLoopback(const QString& controllerIp) : sim(0, 0, controllerIp) {
    // Installed before the window exists, so boxes raised while it is built are recorded as well.
    m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> qint16 {
        boxes << request;
        if (answer)
            return answer(request);
        return request.kind == BoxKind::Question ? kResultYes : kResultOk;
    });
    m_form = std::make_unique<TForm1>();
    m_form->setSettingsPath(m_dir.filePath(QStringLiteral("Quorin/IPFendrik_v16.json")));
    ControllerLink& l = link();
    l.setLocalHostLookup(FakeLocalHost(QStringLiteral("bancada"), QStringLiteral("127.0.0.1")));
    LinkPorts ports;
    ports.sendPort = QString::number(FreeUdpPort());
    ports.filterPort = QString::number(FreeUdpPort());
    // If the simulator cannot bind, construction stops here and ok() stays false.
    if (!sim.start())
        return;
    ports.controllerPort = QString::number(sim.port());
    l.setPorts(ports);

    control<QComboBox>("ComboBox9")->setEditText(QStringLiteral("1000"));

    listenPort = FreeUdpPort();
    control<QLineEdit>("Edit30")->setText(QString::number(listenPort));
    sim.setConsole(listenPort);
    sim.setKeys(quint8(HexToInt(control<QLineEdit>("Edit56")->text())),
                quint8(HexToInt(control<QLineEdit>("Edit57")->text())));

    const QStringList octets = controllerIp.split(u'.');
    const char* const topBar[] = {"Edit1", "Edit3", "Edit18", "Edit19"};
    // value() gives an empty string for a missing octet, so a short address leaves the rest of the
    // top bar empty.
    for (int i = 0; i < 4; ++i)
        control<QLineEdit>(topBar[i])->setText(octets.value(i));
    l.novo_ip_para_comunicar();

    // The listening socket is opened only when FormCreate succeeds.
    m_ok = l.FormCreate() && l.ConectaSocketServer();
}

ConsoleOnLoopback::~ConsoleOnLoopback() {
    // The window goes first, so boxes raised while it closes still reach this handler.
    m_form.reset();
    SetMessageBoxHandler(m_previous);
}

void ConsoleOnLoopback::settle() {
    // The wait's result is ignored; the extra 50 ms runs either way.
    WaitUntil([this] { return sim.receivedInAll() >= qint64(link().contador_tx); }, 5000);
    ProcessEventsFor(50);
}

ControllerLink& ConsoleOnLoopback::link() {
    return *m_form->link();
}

} // namespace fendrik::test
