#include "console/KeyPreview.h"

#include "link/HandlerGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace fendrik {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler)) {
    // On the application, so the filter sees a key before any control of the window does.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key that no control takes travels on to the parents; only its first stop counts.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != m_window)
        target = m_window->focusWidget() ? m_window->focusWidget() : m_window;
    if (watched != target)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)
        return false;
    const QString text = keyEvent->text();
    if (text.size() != 1)
        return false;
    QChar key = text.front();
    // A failed handler ends there, and its character with it.
    if (!RunGuarded([&] { m_handler(key); }))
        return true;
    return key.isNull();
}

} // namespace fendrik
