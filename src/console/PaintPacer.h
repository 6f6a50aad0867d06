#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace fendrik {

// Holds a window's repaints to the display's pace. Texts that change for every datagram (the
// TX and RX lines, the counters, the card list's progress) are set at once, so anything that
// reads them sees the new value, but the window paints them at most once a frame: an update
// asked for sooner after the last paint is put off, never dropped. It is painted at the first
// pass of the event loop after the frame's end, and at the latest one frame later.
class PaintPacer : public QObject {
    Q_OBJECT
public:
    // Installs itself on `window`, a top-level widget, which owns it.
    explicit PaintPacer(QWidget* window, int frameMs = 16);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintPutOff();

    QWidget* m_window;
    int m_frameMs;
    QElapsedTimer m_sinceLastPaint;
    bool m_putOff = false; // a request came too soon after the last paint
    QTimer m_lastChance;
};

} // namespace fendrik
