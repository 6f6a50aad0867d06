// Polling against the test controller on loopback. The times checked are lower bounds that the
// timers guarantee, measured from a moment before the cause, and orders of events: timers that
// fall due together fire in the order of their due times, so a stalled machine keeps both.
// The intervals themselves are checked without a clock (TimersThroughARun).
#include "console/Application.h"
#include "link/MessageBoxes.h"
#include "support/EventWaits.h"
#include "support/LoopbackLink.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <climits>
#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <optional>
#include <vector>

using namespace fendrik;
using namespace fendrik::test;
using Clock = std::chrono::steady_clock;
using Sim = ControllerSimulator;

namespace {

qint64 Ms(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// A console polling the test controller, with the moments the caption went OFF-LINE.
class PollingLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(net.open());
        QObject::connect(&net.fixture.root, &QWidget::windowTitleChanged,
                         [this](const QString& title) {
                             if (title.endsWith(QStringLiteral(" -> OFF-LINE]"))) {
                                 offline.push_back(Clock::now());
                                 sentAtOffLine.push_back(link().contador_tx);
                                 // So that the next report changes the caption again.
                                 net.fixture.root.setWindowTitle({});
                             }
                         });
    }
    void TearDown() override {
        // Nothing may tick after the test.
        link().PoolingAtivo = false;
        link().TimerPooling->setEnabled(false);
        link().TimerTOut1->setEnabled(false);
    }

    ControllerLink& link() { return net.link(); }
    const LinkControls& controls() { return net.controls(); }
    void setDelay(const char* text) {
        controls().ComboBox9->setEditText(QString::fromLatin1(text));
    }
    const QList<Sim::ReceivedCommand>& polls() { return net.sim.commands(); }
    Clock::time_point pollAt(int i) { return polls().at(i).arrival; }
    QString button() { return controls().SpeedButton2->text(); }

    struct Timers {
        bool ativo;
        bool pollOn;
        int pollInterval;
        bool timeOutOn;
        int timeOutInterval;
        QString caption;
        bool operator==(const Timers& o) const {
            return ativo == o.ativo && pollOn == o.pollOn && pollInterval == o.pollInterval &&
                   timeOutOn == o.timeOutOn && timeOutInterval == o.timeOutInterval &&
                   caption == o.caption;
        }
    };
    Timers timers() {
        return {link().PoolingAtivo,
                link().TimerPooling->enabled(),
                link().TimerPooling->interval(),
                link().TimerTOut1->enabled(),
                link().TimerTOut1->interval(),
                button()};
    }

    LoopbackLink net;
    std::vector<Clock::time_point> offline;
    std::vector<qint64> sentAtOffLine; // polls sent when each OFF-LINE came
};

} // namespace

// The first poll goes a quarter second after the start, not one delay (500 ms) after it: before
// a 400 ms timer started with it.
TEST_F(PollingLoopback, FirstPollGoesAQuarterSecondAfterTheStart) {
    const auto pressed = Clock::now();
    link().SpeedButton2Click();
    std::optional<qint64> sentAtTheMark;
    QObject mark; // its timer goes with the test
    QTimer::singleShot(400, Qt::PreciseTimer, &mark, [&] { sentAtTheMark = link().contador_tx; });
    EXPECT_EQ(button(), QStringLiteral("Interromper Pooling"));
    ASSERT_TRUE(net.sim.waitForCommands(1));
    EXPECT_EQ(polls()[0].code, 0x01);
    EXPECT_EQ(polls()[0].parsed.payloadHex(), QStringLiteral("02"));
    EXPECT_GE(Ms(pollAt(0) - pressed), 250);
    ASSERT_TRUE(WaitUntil([&] { return sentAtTheMark.has_value(); }));
    EXPECT_EQ(*sentAtTheMark, 1);
}

// Each poll goes one delay after the answer to the one before. (The answer comes well inside
// the time-out of twice the delay, also when the machine stalls.)
TEST_F(PollingLoopback, AnsweredPollsComeEveryDelayPlusAnswerTime) {
    setDelay("500");
    net.sim.answerWith(0x82, {}, 100);
    link().SpeedButton2Click();
    ASSERT_TRUE(net.sim.waitForCommands(4, 8000));
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(Ms(pollAt(i) - pollAt(i - 1)), 600);
        EXPECT_EQ(polls()[i].parsed.payloadHex(), QStringLiteral("0%1").arg(i + 2));
    }
    EXPECT_EQ(link().contador_timeout, 0);
    EXPECT_TRUE(offline.empty());
}

// Silent controller: OFF-LINE twice the delay after each poll, the next poll 1500 ms later.
TEST_F(PollingLoopback, SilenceGivesOffLineAndASlowerPace) {
    setDelay("100");
    const auto pressed = Clock::now();
    link().SpeedButton2Click();
    ASSERT_TRUE(net.sim.waitForCommands(3, 8000));
    ASSERT_GE(offline.size(), 2u);
    // Each poll goes at least a quarter second after the start, or 1500 ms after the OFF-LINE
    // before it; its OFF-LINE comes at least twice the delay after it.
    EXPECT_GE(Ms(offline[0] - pressed), 250 + 200 - 20);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(Ms(pollAt(i + 1) - offline[i]), 1500 - 20);
    }
    EXPECT_GE(Ms(offline[1] - offline[0]), 1500 + 200 - 40);
    EXPECT_GE(link().contador_timeout, 2);
    EXPECT_EQ(controls().Label27->text(), QString::number(link().contador_timeout));
    EXPECT_EQ(controls().Label1->text(), QStringLiteral("Time - out !!!"));
}

// An answer that sets no poll flag, or a datagram too short to dispatch, cancels the time-out
// and arms nothing: polling rests with the button unchanged.
TEST_F(PollingLoopback, AnswerWithoutPollFlagLeavesPollingResting) {
    struct Row {
        const char* name;
        Sim::Reply (*answer)(const Sim&);
    };
    const Row rows[] = {
        {"positive reply 81", [](const Sim& s) { return s.reply(0x81); }},
        {"datagram below the limits",
         [](const Sim&) {
             return Sim::Reply{QByteArray(4, 'x'), 0, {}};
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        net.sim.clearCommands();
        offline.clear();
        link().PoolingAtivo = false;
        link().TimerPooling->setEnabled(false);
        link().TimerTOut1->setEnabled(false);
        setDelay("400"); // a time-out of 800 ms: the answer comes first also on a stalled machine
        const Sim::Reply answer = row.answer(net.sim);
        net.sim.setScript([answer](const Sim::ReceivedCommand&) { return QList{answer}; });

        link().SpeedButton2Click();
        ASSERT_TRUE(net.sim.waitForCommands(1));
        ProcessEventsFor(1200); // past the time-out and several delays
        EXPECT_EQ(polls().size(), 1);
        EXPECT_TRUE(offline.empty());
        EXPECT_TRUE(link().PoolingAtivo);
        EXPECT_FALSE(link().TimerPooling->enabled());
        EXPECT_FALSE(link().TimerTOut1->enabled());
        EXPECT_EQ(button(), QStringLiteral("Interromper Pooling"));
    }
}

// Stopped while a poll awaits its answer, the answer coming first: it arms nothing; one more
// poll goes one delay after the stop, unwatched, and nothing after it.
TEST_F(PollingLoopback, StopWhileAwaitingTheAnswer) {
    setDelay("300");
    net.sim.answerWith(0x82, {}, 150);
    link().SpeedButton2Click();
    ASSERT_TRUE(net.sim.waitForCommands(1));
    const auto stopped = Clock::now();
    link().SpeedButton2Click();
    EXPECT_EQ(button(), QStringLiteral("Iniciar Pooling"));
    ASSERT_TRUE(net.sim.waitForCommands(2));
    EXPECT_GE(Ms(pollAt(1) - stopped), 300);
    ProcessEventsFor(2500); // past a time-out and a slow poll, had either been armed
    EXPECT_EQ(polls().size(), 2);
    EXPECT_TRUE(offline.empty());
    EXPECT_EQ(link().contador_timeout, 0);
    EXPECT_FALSE(link().TimerPooling->enabled());
    EXPECT_FALSE(link().TimerTOut1->enabled());
}

// Stopped while waiting one delay for the next poll, the controller silent from then on: one
// more poll at the tick, OFF-LINE twice the delay after the stop, one last poll 1500 ms later.
TEST_F(PollingLoopback, StopWhileWaitingToPollControllerSilent) {
    setDelay("300");
    net.sim.answerWith(0x82);
    link().SpeedButton2Click();
    ASSERT_TRUE(net.sim.waitForCommands(1));
    ASSERT_TRUE(WaitUntil([&] { return link().TimerPooling->enabled(); }));
    net.sim.beSilent();
    const auto stopped = Clock::now();
    link().SpeedButton2Click();

    ASSERT_TRUE(net.sim.waitForCommands(3, 5000));
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(sentAtOffLine, (std::vector<qint64>{2})) << "the stop cycle's poll goes first";
    EXPECT_GE(Ms(offline[0] - stopped), 600);
    EXPECT_GE(Ms(pollAt(2) - offline[0]), 1500 - 20);
    ProcessEventsFor(2500);
    EXPECT_EQ(polls().size(), 3);
    EXPECT_EQ(offline.size(), 1u);
    EXPECT_EQ(link().contador_timeout, 1);
    EXPECT_FALSE(link().TimerPooling->enabled());
    EXPECT_FALSE(link().TimerTOut1->enabled());
}

// The stop before an operation, right after an answered poll: its wait sees the poll flag and
// ends after one step.
TEST_F(PollingLoopback, StopBeforeAnOperationRightAfterAnAnswer) {
    setDelay("300");
    net.sim.answerWith(0x82);
    link().SpeedButton2Click();
    ASSERT_TRUE(WaitUntil([&] { return link().RespostaPooling; }));
    const auto start = Clock::now();
    link().ParaPooling();
    // One step, not 500: all the room below 500 ms is left for a stall of the machine.
    EXPECT_LT(Ms(Clock::now() - start), 500);
    EXPECT_FALSE(link().PoolingAtivo);
    EXPECT_FALSE(link().TimeOutResposta);
    EXPECT_EQ(link().contador_timeout, 0);
    EXPECT_EQ(button(), QStringLiteral("Iniciar Pooling"));
}

// The polls of a run carry 02 ... FF, then 01: 00 never goes out.
TEST_F(PollingLoopback, SequenceWrapsPastZero) {
    link().seq_pooling = 254;
    for (int i = 0; i < 3; ++i)
        link().FazPooling();
    ASSERT_TRUE(net.sim.waitForCommands(3));
    EXPECT_EQ(polls()[0].parsed.payloadHex(), QStringLiteral("FF"));
    EXPECT_EQ(polls()[1].parsed.payloadHex(), QStringLiteral("01"));
    EXPECT_EQ(polls()[2].parsed.payloadHex(), QStringLiteral("02"));
}

// The timers and the button through a run, the handlers called as the timers and the button
// would call them: start, a poll tick, the stop, the stop cycle's poll, and a start again while
// the time-out still runs.
TEST_F(PollingLoopback, TimersThroughARun) {
    const QString on = QStringLiteral("Interromper Pooling");
    const QString off = QStringLiteral("Iniciar Pooling");
    const struct {
        const char* name;
        void (*act)(ControllerLink&);
        Timers after;
    } steps[] = {
        {"off", [](ControllerLink&) {}, {false, false, 250, false, 500, off}},
        {"started",
         [](ControllerLink& l) { l.SpeedButton2Click(); },
         {true, true, 250, false, 500, on}},
        {"poll tick",
         [](ControllerLink& l) { l.TimerPoolingTimer(); },
         {true, false, 500, true, 1000, on}},
        {"stopped while awaiting the answer",
         [](ControllerLink& l) { l.SpeedButton2Click(); },
         {false, true, 500, true, 1000, off}},
        {"the stop cycle's poll",
         [](ControllerLink& l) { l.TimerPoolingTimer(); },
         {false, false, 500, true, 1000, off}},
        {"started again: the time-out runs on",
         [](ControllerLink& l) { l.SpeedButton2Click(); },
         {true, true, 500, true, 1000, on}},
        {"time-out",
         [](ControllerLink& l) { l.TimerTOut1Tier(); },
         {true, true, 1500, false, 1000, on}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(link());
        EXPECT_TRUE(timers() == step.after);
    }
    ASSERT_TRUE(net.sim.waitForCommands(2));
    EXPECT_EQ(polls()[1].parsed.payloadHex(), QStringLiteral("03"));
}

// A delay of 0 counts as 1: polling goes on at the quickest pace instead of stalling.
TEST_F(PollingLoopback, DelayZeroPollsAtTheQuickestPace) {
    setDelay("0");
    net.sim.answerWith(0x82);
    link().SpeedButton2Click();
    ASSERT_TRUE(net.sim.waitForCommands(10, 5000));
    EXPECT_EQ(link().TimerPooling->interval(), 1);
    EXPECT_EQ(link().TimerTOut1->interval(), 2);
}

// A delay far beyond the field's four digits (a hand-edited settings file) must not wrap the
// doubled time-out into a negative interval.
TEST_F(PollingLoopback, HugeDelayKeepsThePollTimeOutPositive) {
    setDelay("1500000000");
    link().TimerPoolingTimer();
    EXPECT_EQ(link().TimerPooling->interval(), 1500000000);
    EXPECT_EQ(link().TimerTOut1->interval(), INT_MAX);
    EXPECT_TRUE(net.sim.waitForCommands(1));
}

// A delay text that is no number: the failure leaves the tick's handler for the error box titled
// with the application title, no poll goes out at that tick, and the timer goes on ticking.
TEST_F(PollingLoopback, DelayThatIsNoNumberAtATick) {
    std::vector<MessageBoxRequest> boxes;
    int pollsAtBox = -1;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r);
        pollsAtBox = int(polls().size());
        setDelay("500");
        return kResultOk;
    });
    setDelay("abc");
    link().SpeedButton2Click();
    const bool polled = net.sim.waitForCommands(1, 5000);
    SetMessageBoxHandler({});
    ASSERT_TRUE(polled);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].caption, kApplicationTitle);
    EXPECT_EQ(boxes[0].text, QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(pollsAtBox, 0);
    EXPECT_EQ(polls()[0].parsed.payloadHex(), QStringLiteral("02"));
}
