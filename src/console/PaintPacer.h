#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <initializer_list>
#include <vector>

class QLabel;
class QString;
class QWidget;

// How the window keeps pace with texts that change for every datagram (the TX and RX lines, the
// counters, the card list's progress): such a line keeps one size whatever it shows, the
// window paints at most once a frame, and on X11 its paints skip shared memory.

namespace fendrik {

// On X11 the window's repaints go through the connection, not through shared memory. Call it
// before the application starts; a setting that the environment already holds stands.
void KeepX11RepaintsOffSharedMemory();

namespace controls {

// A one-line label whose text changes at the wire's pace: its size is that of `widest` in its
// font, whatever it shows, so a new text needs no measuring when the window lays itself out
// again.
QLabel* TextLine(QWidget* parent, const char* name, const QString& text, const QString& widest);

} // namespace controls

// Holds a window's repaints to the display's pace. Texts that change for every datagram are set
// at once, so anything that reads them sees the new value, but the window paints them at most
// once a frame: an update asked for sooner after the last paint is put off, never dropped. It is
// painted at the first pass of the event loop after the frame's end, and at the latest one
// frame later.
class PaintPacer : public QObject {
    Q_OBJECT
public:
    // Installs itself on `window`, a top-level widget, which owns it.
    explicit PaintPacer(QWidget* window, int frameMs = 16);

    // Once the window, of fixed size, is first shown and laid out, fixes the size that each of
    // `boxes` and each text line in them has then: a new text there asks no layout for its
    // place, nor a repaint of what lies behind it.
    void pinOnceShown(std::initializer_list<QWidget*> boxes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintPutOff();

    QWidget* m_window;
    int m_frameMs;
    QElapsedTimer m_sinceLastPaint;
    bool m_putOff = false; // a request came too soon after the last paint
    QTimer m_lastChance;
    std::vector<QPointer<QWidget>> m_toPin; // until the first show
};

} // namespace fendrik
