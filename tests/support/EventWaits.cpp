#include "support/EventWaits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace fendrik::test {

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick; // wakes the event loop even when nothing else happens
    tick.start(5);
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            // A thread that was held up past the time still sees what came meanwhile.
            QCoreApplication::processEvents();
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ProcessEventsFor(int ms) {
    WaitUntil([] { return false; }, ms);
}

} // namespace fendrik::test
