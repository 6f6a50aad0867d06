#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

namespace fendrik::test {

// Runs the event loop until `done` holds or `limitMs` passed; gives whether it holds.
inline bool RunUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// Runs the event loop for `ms` milliseconds.
inline void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

} // namespace fendrik::test
