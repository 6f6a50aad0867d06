#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace fendrik {

// Holds a window's repaints to the display's pace. Texts that change for every datagram (the
// TX and RX lines, the counters, the card list's progress) are set at once, so anything that
// reads them sees the new value, but the window paints them at most once a frame: an update
// asked for sooner after the last paint is put off to the frame's end, never dropped.
class PaintPacer : public QObject {
    Q_OBJECT
public:
    // Installs itself on `window`, a top-level widget, which owns it.
    explicit PaintPacer(QWidget* window, int frameMs = 16);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    int m_frameMs;
    QElapsedTimer m_sinceLastPaint;
    QTimer m_frameEnd;
};

} // namespace fendrik
