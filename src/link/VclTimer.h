#pragma once

#include <QObject>
#include <QTimer>

namespace fendrik {

// An interval timer with the rules the link relies on: switching on a running timer changes
// nothing; switching on a stopped one, or giving a running one a different interval, makes it
// count afresh; an interval of 0 never ticks. (QTimer::start restarts a running timer.)
class VclTimer : public QObject {
    Q_OBJECT
public:
    explicit VclTimer(int interval, QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int interval() const { return m_interval; }
    void setInterval(int ms);

signals:
    void tick();

private:
    void apply();

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 0;
};

} // namespace fendrik
