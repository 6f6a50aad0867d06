/*
 * Wraps a precise QTimer behind an enabled flag and an interval. Each setter ignores a value that
 * is unchanged; otherwise apply starts or stops the timer, and each timeout is re-emitted as tick.
 */
#include "link/VclTimer.h"

namespace fendrik {

VclTimer::VclTimer(int interval, QObject* parent) : QObject(parent), m_interval(interval) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &VclTimer::tick);
}

void VclTimer::setEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    apply();
}

void VclTimer::setInterval(int ms) {
    if (ms == m_interval)
        return;
    m_interval = ms;
    apply();
}

void VclTimer::apply() {
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace fendrik
