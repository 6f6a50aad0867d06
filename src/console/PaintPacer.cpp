#include "console/PaintPacer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace fendrik {

PaintPacer::PaintPacer(QWidget* window, int frameMs)
    : QObject(window), m_window(window), m_frameMs(frameMs) {
    m_lastChance.setSingleShot(true);
    m_lastChance.setTimerType(Qt::PreciseTimer);
    connect(&m_lastChance, &QTimer::timeout, this, &PaintPacer::paintPutOff);
    // A put-off paint rides on a pass of the loop that comes anyway (the next datagram, the
    // next poll), after that pass's own changes: while the texts keep changing, painting wakes
    // the program no more often than they do.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                if (m_putOff && m_sinceLastPaint.elapsed() >= m_frameMs)
                    paintPutOff();
            });
    window->installEventFilter(this);
}

// The toolkit asks once and waits for the repaint it asked for, so the put-off request is
// asked again here.
void PaintPacer::paintPutOff() {
    m_putOff = false;
    m_lastChance.stop();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
}

// Every repaint of a widget window goes through one update request to the top-level widget,
// posted for update() and sent at once for repaint(); the request repaints everything that
// changed since the last one.
bool PaintPacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    if (m_sinceLastPaint.isValid()) {
        const qint64 since = m_sinceLastPaint.elapsed();
        if (since < m_frameMs) {
            // When nothing else wakes the program, the last change is painted a frame late.
            if (!m_putOff) {
                m_putOff = true;
                m_lastChance.start(int(2 * m_frameMs - since));
            }
            return true;
        }
    }
    m_putOff = false;
    m_lastChance.stop();
    m_sinceLastPaint.start();
    return false;
}

} // namespace fendrik
