// Polling, its time-out and the reply wait.
#include "link/ControllerLink.h"

#include "core/Conversions.h"

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <sched.h>

namespace fendrik {

namespace {

// The delay field's value as the timers and the reply wait use it. A delay below 1 counts as 1:
// an interval of 0 would stop polling for good and a wait of 0 steps would never run out.
int DelayValue(const QString& text) {
    return std::max(1, StrToInt(text));
}

constexpr qint64 kStepNs = 1000000; // one step of the reply wait

// A flood of datagrams cannot hold a wait: what lies beyond this is left to the event loop.
constexpr int kMostHandedOut = 64;

} // namespace

// The time of one wait. Where the wait counts steps, work nested inside it (another operation,
// a modal box: anything that runs an event loop or a wait of its own) costs it one step, however
// long it lasts, and the steps left follow once it is over.
class WaitClock {
public:
    explicit WaitClock(bool nestedIsOneStep) : m_nestedIsOneStep(nestedIsOneStep) {
        m_clock.start();
    }

    // Nanoseconds of the wait's own time.
    qint64 now() const { return m_clock.nsecsElapsed() - m_nestedBeyondStep; }
    bool nestedIsOneStep() const { return m_nestedIsOneStep; }
    bool inNested() const { return m_nestedSince >= 0; }
    void nestedBegins() {
        if (m_nestedIsOneStep && m_nestedSince < 0)
            m_nestedSince = m_clock.nsecsElapsed();
    }
    // Control is back in the wait. Gives whether nested work has just ended.
    bool nestedEnds() {
        if (m_nestedSince < 0)
            return false;
        m_nestedBeyondStep += std::max<qint64>(0, m_clock.nsecsElapsed() - m_nestedSince - kStepNs);
        m_nestedSince = -1;
        return true;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_nestedBeyondStep = 0;
    qint64 m_nestedSince = -1;
    const bool m_nestedIsOneStep;
};

namespace {

// The system wakes a sleeping thread late by a fairly steady margin (about 0.1 ms on some
// virtual machines), a tenth of a step. The sleep ends that much early, as learnt from the last
// wake-ups, and the few microseconds left are yielded away, so a step lasts its millisecond.
void SleepUntil(const WaitClock& clock, qint64 due) {
    constexpr qint64 kMostLateness = 200000; // a stall teaches nothing beyond this
    static qint64 lateness = 0;
    const qint64 sleep = due - clock.now() - lateness;
    if (sleep > 0) {
        const qint64 start = clock.now();
        timespec pause{0, long(sleep)};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
        const qint64 late = std::clamp<qint64>(clock.now() - start - sleep, 0, kMostLateness);
        lateness += (late - lateness) / 8;
    }
    while (clock.now() < due)
        sched_yield();
}

const QString kStartCaption = QStringLiteral("Iniciar Pooling");
const QString kStopCaption = QStringLiteral("Interromper Pooling");

} // namespace

void ControllerLink::SpeedButton2Click() {
    if (!PoolingAtivo) {
        PoolingAtivo = true;
        TimerPooling->setEnabled(true);
        m_controls.SpeedButton2->setText(kStopCaption);
    } else {
        StopPolling();
    }
}

void ControllerLink::TimerPoolingTimer() {
    // The field is read twice, as the operator may change it between the reads.
    TimerPooling->setInterval(DelayValue(m_controls.ComboBox9->currentText()));
    // A delay from a hand-edited settings file may be huge: the doubled value must not wrap.
    TimerTOut1->setInterval(int(
        std::min<qint64>(2 * qint64(DelayValue(m_controls.ComboBox9->currentText())), INT_MAX)));
    FazPooling();
}

void ControllerLink::FazPooling() {
    TimerPooling->setEnabled(false);
    seq_pooling = seq_pooling >= 255 ? 1 : seq_pooling + 1;
    Fendrik(QStringLiteral("01"),
            QStringLiteral("%1").arg(seq_pooling, 2, 16, QChar(u'0')).toUpper());
    // A poll of the stop cycle goes out unwatched.
    if (PoolingAtivo)
        TimerTOut1->setEnabled(true);
}

void ControllerLink::TimerTOut1Tier() {
    TimerTOut1->setEnabled(false);
    Refresh_Status_QVEN(ip_qvenkalo(), false);
    TimerPooling->setEnabled(true);
}

void ControllerLink::ParaPooling() {
    StopPolling();
    DelayResposta(QStringLiteral("500"));
}

// Both timers are switched on, not off: the poll in hand still gets its answer or its time-out,
// and one more poll goes out at the poll timer's next tick.
void ControllerLink::StopPolling() {
    PoolingAtivo = false;
    TimerPooling->setEnabled(true);
    TimerTOut1->setEnabled(true);
    m_controls.SpeedButton2->setText(kStartCaption);
}

bool ControllerLink::replied() const {
    return RespostaOK || RespostaPooling || RespostaNAK;
}

// The innermost reply waits end as soon as the dispatch that set a flag has returned; the
// outer ones go on only once the inner have.
void ControllerLink::WakeReplyWaits() {
    if (!replied())
        return;
    for (QEventLoop* loop : m_replyWaits)
        loop->quit();
}

void ControllerLink::HandOutReceived() {
    if (WSocketServer)
        WSocketServer->HandOutReceived(kMostHandedOut);
}

// Sleeps in one nested event loop until `due` nanoseconds of the wait's time have passed, or,
// with `endOnReply`, until a reply flag is set. Handles every event meanwhile and wakes only for
// them: no polling of the clock. Before it returns it hands out the datagrams already received.
void ControllerLink::RestUntil(WaitClock& clock, qint64 due, bool endOnReply) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool timeIsUp = false;
    bool quitting = false; // quit asked once per pass, so an inner wait is not woken in a loop
    const auto wake = [&] {
        if (!quitting) {
            quitting = true;
            loop.quit();
        }
    };
    const auto done = [&] { return timeIsUp || (endOnReply && replied()); };

    // Nested work shows as an event loop deeper than this wait's own.
    QThread* const thread = QThread::currentThread();
    const int level = thread->loopLevel();
    bool inLoop = false;
    const auto nestedNow = [&] { return thread->loopLevel() > level + (inLoop ? 1 : 0); };

    // The clock decides, since a timer may fire a little early. Inside nested work the timer
    // rests: the time left is reckoned again once the work is over.
    const auto arm = [&] {
        if (clock.nestedIsOneStep() && (clock.inNested() || nestedNow())) {
            clock.nestedBegins();
            return;
        }
        const qint64 left = due - clock.now();
        if (left <= 0) {
            timeIsUp = true;
            wake();
            return;
        }
        timer.start(int(std::min<qint64>((left + 999999) / 1000000, INT_MAX)));
    };
    const auto backInTheWait = [&] {
        if (clock.nestedEnds() && !timeIsUp)
            arm();
    };
    connect(&timer, &QTimer::timeout, &loop, arm);

    // A wait that starts inside another is nested work of the other.
    for (WaitClock* outer : m_waits)
        outer->nestedBegins();
    m_waits.push_back(&clock);
    if (endOnReply)
        m_replyWaits.push_back(&loop);
    if (endOnReply || clock.nestedIsOneStep()) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                if (clock.nestedIsOneStep()) {
                    if (nestedNow())
                        clock.nestedBegins();
                    else
                        backInTheWait();
                }
                // Flags set by anything other than the dispatch are seen before the thread sleeps.
                if (endOnReply && replied())
                    wake();
            });
    }
    const auto leave = qScopeGuard([&] {
        m_waits.erase(std::find(m_waits.begin(), m_waits.end(), &clock));
        if (endOnReply)
            m_replyWaits.erase(std::find(m_replyWaits.begin(), m_replyWaits.end(), &loop));
    });

    // The event loop times in whole milliseconds, rounded up: the last part of a millisecond is
    // slept out exactly instead, and what came meanwhile is handled right after.
    const qint64 left = due - clock.now();
    if (left > 0 && left < kStepNs)
        SleepUntil(clock, due);
    arm();
    // Also a thread that was held up past the end handles what came meanwhile.
    if (timeIsUp) {
        QCoreApplication::processEvents();
        backInTheWait();
    }
    for (;;) {
        while (!done()) {
            quitting = false;
            inLoop = true;
            const int result = loop.exec();
            inLoop = false;
            backInTheWait();
            // While the application is quitting, nested loops return at once: sleep until the
            // next event (the timer at the latest) instead of spinning.
            if (result < 0) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                backInTheWait();
            }
        }
        // Datagrams that came together are all handed out inside the wait that the first ends.
        HandOutReceived();
        backInTheWait();
        // One handed out may have sent a command (a confirmed record), which clears the flags:
        // then the wait goes on.
        if (done())
            return;
        if (!timer.isActive())
            arm();
    }
}

void ControllerLink::meu_sleep(int milissegundos) {
    WaitClock clock(false);
    RestUntil(clock, qint64(milissegundos) * 1000000, false);
}

// At least one 1 ms step, even with a flag already set: that spaces the commands that the
// controller receives. Then up to the delay's end, unless a flag ends it first.
void ControllerLink::DelayResposta(const QString& delay) {
    TimeOutResposta = false;
    WaitClock clock(true);
    RestUntil(clock, kStepNs, false);
    // Converted after the first step, so a bad text fails there, with nothing counted.
    const qint64 steps = DelayValue(delay);
    if (!replied())
        RestUntil(clock, steps * kStepNs, true);
    // A flag that came during the last step counts as an answer.
    TimeOutResposta = !replied();
    if (TimeOutResposta) {
        ++contador_timeout;
        m_controls.Label27->setText(QString::number(contador_timeout));
    }
}

} // namespace fendrik
