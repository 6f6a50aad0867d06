#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace fendrik::test {

// Counts the paints and layout requests that reach one widget, and keeps the text that a
// label's last paint showed.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget);

    int paints = 0;
    int layoutRequests = 0;
    QString lastText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace fendrik::test
