#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace fendrik::test {

// Makes a FIFO at the path and, should a reader still be blocked on it once the deadline has
// passed, opens its writing end so that the reader goes on: a test of code that must never
// wait on a FIFO then fails (fired()) instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(QString path,
                          std::chrono::milliseconds deadline = std::chrono::seconds(10));
    ~FifoWatchdog();

    bool made() const { return m_made; }
    bool fired() const { return m_fired; }

private:
    void watch(std::chrono::milliseconds deadline);

    QString m_path;
    bool m_made = false;
    std::atomic<bool> m_fired{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace fendrik::test
