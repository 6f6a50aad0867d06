/*
 * The constructor starts a watcher thread only when mkfifo succeeds; the destructor sets m_stop
 * under the mutex, wakes the thread and joins it, so it never outlives the object.
 */
#include "support/FifoWatchdog.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fendrik::test {

FifoWatchdog::FifoWatchdog(QString path, std::chrono::milliseconds deadline)
    : m_path(std::move(path)) {
    m_made = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
    if (m_made)
        m_thread = std::thread([this, deadline] { watch(deadline); });
}

FifoWatchdog::~FifoWatchdog() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FifoWatchdog::watch(std::chrono::milliseconds deadline) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns at once if the destructor stops it before the deadline.
    if (m_wake.wait_for(lock, deadline, [this] { return m_stop; }))
        return;
    // Without a reader the non-blocking open fails; try until one comes or the test ends.
    const QByteArray name = QFile::encodeName(m_path);
    while (!m_stop) {
        // A non-blocking open for writing succeeds only while a reader has the FIFO open, and
        // opening it releases a reader blocked in open.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_fired = true;
            ::close(fd);
        }
        m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; });
    }
}

} // namespace fendrik::test
