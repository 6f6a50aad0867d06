#include "console/PaintPacer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <QtGlobal>

namespace fendrik {

// The window repaints the same few lines many times a second, and with shared memory each
// repaint first waits a round trip for the X server to finish reading the last one.
void KeepX11RepaintsOffSharedMemory() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

namespace {

class FixedHintLabel : public QLabel {
public:
    FixedHintLabel(const QString& text, const QString& widest, QWidget* parent)
        : QLabel(text, parent), m_widest(widest) {}

    QSize sizeHint() const override {
        if (!m_hint.isValid()) {
            const QFontMetrics metrics(font());
            const QSize frame = size() - contentsRect().size();
            m_hint = QSize(metrics.horizontalAdvance(m_widest), metrics.height()) +
                     QSize(2 * margin(), 2 * margin()) + frame;
        }
        return m_hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = QSize();
        QLabel::changeEvent(event);
    }

private:
    QString m_widest;
    mutable QSize m_hint;
};

// Fixes the size that `box` and each text line under it have now.
void PinTextLines(QWidget* box) {
    box->setFixedSize(box->size());
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (dynamic_cast<FixedHintLabel*>(label))
            label->setFixedSize(label->size());
    }
}

} // namespace

QLabel* controls::TextLine(QWidget* parent, const char* name, const QString& text,
                           const QString& widest) {
    auto* label = new FixedHintLabel(text, widest, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Opaque, so that a new text repaints the line alone, not the box behind it.
    label->setAutoFillBackground(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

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

void PaintPacer::pinOnceShown(std::initializer_list<QWidget*> boxes) {
    m_toPin.assign(boxes.begin(), boxes.end());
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
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show && !m_toPin.empty()) {
        // Pinned once laid out, at the next pass of the event loop.
        QTimer::singleShot(0, this, [this, boxes = std::move(m_toPin)] {
            for (QWidget* box : boxes)
                if (box)
                    PinTextLines(box);
        });
        m_toPin.clear();
    }
    if (event->type() != QEvent::UpdateRequest)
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
