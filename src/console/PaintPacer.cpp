#include "console/PaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace fendrik {

PaintPacer::PaintPacer(QWidget* window, int frameMs)
    : QObject(window), m_window(window), m_frameMs(frameMs) {
    m_frameEnd.setSingleShot(true);
    m_frameEnd.setTimerType(Qt::PreciseTimer);
    // The toolkit asks once and waits for the repaint it asked for: the put-off request is
    // asked again here.
    connect(&m_frameEnd, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    });
    window->installEventFilter(this);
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
            if (!m_frameEnd.isActive())
                m_frameEnd.start(int(m_frameMs - since));
            return true;
        }
    }
    m_frameEnd.stop();
    m_sinceLastPaint.start();
    return false;
}

} // namespace fendrik
