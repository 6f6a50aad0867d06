#pragma once

// The test controller on a thread of its own, so that its work is not the console's.
#include "support/ControllerSimulator.h"

#include "BenchClock.h"

#include <QList>
#include <QMetaObject>
#include <QThread>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace fendrik::bench {

class ControllerThread {
public:
    ControllerThread() {
        sim.moveToThread(&thread);
        thread.start();
        run([this] {
            ok = sim.start();
            cpuClock = 0;
            pthread_getcpuclockid(pthread_self(), &cpuClock);
        });
        // Keep no record of the commands: the memory figure is the console's.
        QObject::connect(
            &sim, &test::ControllerSimulator::commandReceived, &sim,
            [this](const test::ControllerSimulator::ReceivedCommand& c) {
                const qint64 now = NowNs();
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (c.code == 0x01 && lastReplyNs > 0)
                        replyToPollMs.push_back((now - lastReplyNs) / 1e6);
                }
                if (c.code == 0x08)
                    ++cards;
                sim.clearCommands();
            },
            Qt::DirectConnection);
    }
    ~ControllerThread() {
        thread.quit();
        thread.wait();
    }
    template <typename F> void run(F&& f) {
        QMetaObject::invokeMethod(&sim, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }
    // Answers every command at once: polls with 82, everything else with 81.
    void answerAll(quint8 k1, quint8 k2) {
        run([this, k1, k2] {
            sim.setKeys(k1, k2);
            sim.setScript([this](const test::ControllerSimulator::ReceivedCommand& c) {
                const auto reply = sim.reply(c.code == 0x01 ? 0x82 : 0x81);
                ++replies;
                std::lock_guard<std::mutex> lock(mutex);
                lastReplyNs = NowNs();
                return QList<test::ControllerSimulator::Reply>{reply};
            });
        });
    }
    double cpuSeconds() const { return CpuSeconds(cpuClock); }
    // When the last answer went out (NowNs), 0 before the first.
    qint64 lastReply() {
        std::lock_guard<std::mutex> lock(mutex);
        return lastReplyNs;
    }

    QThread thread;
    test::ControllerSimulator sim;
    bool ok = false;
    clockid_t cpuClock = 0;
    std::atomic<int> cards{0};
    std::atomic<int> replies{0};
    std::mutex mutex;
    qint64 lastReplyNs = 0;
    std::vector<double> replyToPollMs;
};

} // namespace fendrik::bench
