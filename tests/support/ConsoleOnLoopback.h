#pragma once

#include "console/TForm1.h"
#include "link/MessageBoxes.h"
#include "support/ControllerSimulator.h"

#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace fendrik::test {

// The real main window (not shown) talking to a simulated controller over loopback: local host
// 127.0.0.1, free ports of its own everywhere (tests run in parallel), the top bar and the target
// at the simulator's address, both sides with the window's keys, the listening socket open and a
// settings file in a temporary folder, and a reply delay of a second, so that an answer counts
// also when the machine stalls (a wait that runs out takes it whole: tests of silence set less).
// Every message box is recorded and answered by `answer` (default: "&Sim" for questions, OK
// otherwise) instead of a person.
class ConsoleOnLoopback {
public:
    explicit ConsoleOnLoopback(const QString& controllerIp = QStringLiteral("127.0.0.2"));
    ~ConsoleOnLoopback();

    // False when window creation or the listening socket failed.
    bool ok() const { return m_ok; }

    TForm1& form() { return *m_form; }
    ControllerLink& link();
    // A control of the window by its name.
    template <typename W = QWidget> W* control(const char* name) const {
        return m_form->findChild<W*>(QString::fromLatin1(name));
    }

    // Waits until the simulator holds every command datagram that the console counted as sent,
    // then a little longer, so that one sent by mistake would show as well.
    void settle();

    QList<MessageBoxRequest> boxes;
    std::function<qint16(const MessageBoxRequest&)> answer;
    ControllerSimulator sim;
    quint16 listenPort = 0;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
    MessageBoxHandler m_previous;
    bool m_ok = false;
};

} // namespace fendrik::test
