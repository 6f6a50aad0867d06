/*
 * Counts, through an event filter, the paint and layout-request events of one widget.
 */
#include "support/PaintCounter.h"

#include <QEvent>
#include <QLabel>

namespace fendrik::test {

PaintCounter::PaintCounter(QWidget* widget) {
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++paints;
        if (auto* label = qobject_cast<QLabel*>(watched))
            lastText = label->text();
    }
    layoutRequests += event->type() == QEvent::LayoutRequest;
    // Returning false lets every event still reach the widget.
    return false;
}

} // namespace fendrik::test
