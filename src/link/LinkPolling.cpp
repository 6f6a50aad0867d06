// Polling, its time-out and the reply wait.
#include "link/ControllerLink.h"

#include "link/Conversions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace fendrik {

namespace {

// The delay field's value as the timers and the reply wait use it. A delay below 1 counts as 1:
// an interval of 0 would stop polling for good and a wait of 0 steps would never run out.
int DelayValue(const QString& text) {
    return std::max(1, StrToInt(text));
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

// Blocks in a nested event loop rather than spinning: every event is handled as it comes, and
// the monotonic clock decides when the time is up, since a timer may wake a little early.
void ControllerLink::meu_sleep(int milissegundos) {
    QElapsedTimer clock;
    clock.start();
    const qint64 wanted = qint64(milissegundos) * 1000000;
    for (;;) {
        QCoreApplication::processEvents();
        const qint64 left = wanted - clock.nsecsElapsed();
        if (left <= 0)
            return;
        QEventLoop loop;
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        wake.start(int((left + 999999) / 1000000));
        // While the application is quitting, nested loops return at once: rest instead of
        // spinning until the time is up.
        if (loop.exec() < 0)
            QThread::usleep(quint64(std::min<qint64>(left / 1000 + 1, 1000)));
    }
}

void ControllerLink::DelayResposta(const QString& delay) {
    TimeOutResposta = false;
    int steps = 0;
    for (;;) {
        meu_sleep(1);
        QCoreApplication::processEvents();
        ++steps;
        // Converted after each step, so a bad text fails at the end of the first one.
        const bool ranOut = steps >= DelayValue(delay);
        if (ranOut)
            TimeOutResposta = true;
        if (RespostaOK || RespostaPooling || RespostaNAK) {
            TimeOutResposta = false;
            break;
        }
        if (ranOut)
            break;
    }
    if (TimeOutResposta) {
        ++contador_timeout;
        m_controls.Label27->setText(QString::number(contador_timeout));
    }
}

} // namespace fendrik
