#include "console/Application.h"
#include "core/Conversions.h"

#include "support/ControllerSimulator.h"
#include "support/EventWaits.h"
#include "support/LinkFixture.h"
#include "support/LoopbackLink.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace fendrik;
using fendrik::test::LinkFixture;
using fendrik::test::LoopbackLink;

namespace {

struct WaitRow {
    const char* name;
    const char* delay;
    bool flagBefore;             // RespostaOK set before the wait
    std::optional<int> flagAtMs; // RespostaPooling set by a timer this long after the start
    bool timedOut;
    int minMs; // the wait's least length
};

} // namespace

TEST(ReplyWait, StepsFlagsAndTimeOut) {
    const WaitRow rows[] = {
        {"no reply", "3", false, {}, true, 3},
        {"flag already set: one step", "3", true, {}, false, 1},
        {"reply during the third step", "3", false, 2, false, 2},
        {"reply during the only step", "1", false, 0, false, 1},
        {"a delay of 0 is one step", "0", false, {}, true, 1},
        {"no reply, 500 steps", "500", false, {}, true, 500},
        // Set by a handler other than the dispatch: still ends the wait long before its end.
        {"flag set during a long wait", "60000", false, 20, false, 20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LinkFixture f;
        ControllerLink& link = *f.link;
        link.contador_timeout = 4;
        link.TimeOutResposta = !row.timedOut;
        link.RespostaOK = row.flagBefore;
        if (row.flagAtMs)
            QTimer::singleShot(*row.flagAtMs, Qt::PreciseTimer,
                               [&] { link.RespostaPooling = true; });
        // Posted before the wait: handled inside it, since every wait lasts at least one step.
        bool postedSeen = false;
        QMetaObject::invokeMethod(
            &f.root, [&] { postedSeen = true; }, Qt::QueuedConnection);

        QElapsedTimer clock;
        clock.start();
        link.DelayResposta(QString::fromLatin1(row.delay));
        const qint64 took = clock.elapsed();

        EXPECT_TRUE(postedSeen);
        EXPECT_GE(took, row.minMs);
        EXPECT_LT(took, 10000);
        EXPECT_EQ(link.TimeOutResposta, row.timedOut);
        EXPECT_EQ(link.contador_timeout, row.timedOut ? 5 : 4);
        EXPECT_EQ(f.controls.Label27->text(),
                  row.timedOut ? QStringLiteral("5") : QStringLiteral("0"));
        // The wait clears no flag.
        EXPECT_EQ(link.RespostaOK, row.flagBefore);
        test::ProcessEventsFor(5); // lets a late flag timer go before the link does
    }
}

// The conversion fails at the end of the first step: the failure reaches the caller with the
// time-out clear and nothing counted.
TEST(ReplyWait, DelayThatIsNoNumberEndsTheWait) {
    LinkFixture f;
    ControllerLink& link = *f.link;
    link.TimeOutResposta = true;
    bool postedSeen = false;
    QMetaObject::invokeMethod(
        &f.root, [&] { postedSeen = true; }, Qt::QueuedConnection);
    try {
        link.DelayResposta(QStringLiteral("5x"));
        FAIL() << "no failure";
    } catch (const HandlerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'5x' is not a valid integer value"));
    }
    EXPECT_TRUE(postedSeen);
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 0);
    EXPECT_EQ(f.controls.Label27->text(), QStringLiteral("0"));
}

// What falls due during the wait is handled inside it, in order, also when the thread is held
// up (which would merge the ticks of a repeating timer).
TEST(MillisecondWait, LastsAtLeastAskedAndHandlesEventsThroughout) {
    LinkFixture f;
    QStringList handled;
    for (int ms : {10, 60})
        QTimer::singleShot(ms, Qt::PreciseTimer, &f.root,
                           [&handled, ms] { handled << QString::number(ms); });
    QElapsedTimer clock;
    clock.start();
    f.link->meu_sleep(100);
    EXPECT_GE(clock.nsecsElapsed(), 100'000'000);
    EXPECT_EQ(handled, QStringList({"10", "60"}));

    // A wait of 0 still handles what is pending, once.
    bool postedSeen = false;
    QMetaObject::invokeMethod(
        &f.root, [&] { postedSeen = true; }, Qt::QueuedConnection);
    f.link->meu_sleep(0);
    EXPECT_TRUE(postedSeen);
}

// A wait started inside another (a button pressed during a wait) runs to its end first; the outer
// one then ends at once when its own time has passed, and neither is shorter than asked.
TEST(MillisecondWait, NestedWaitRunsToItsEndFirst) {
    LinkFixture f;
    QElapsedTimer clock;
    qint64 innerStart = -1, innerEnd = -1;
    QTimer::singleShot(5, Qt::PreciseTimer, [&] {
        innerStart = clock.nsecsElapsed();
        f.link->meu_sleep(60);
        innerEnd = clock.nsecsElapsed();
    });
    clock.start();
    f.link->meu_sleep(30);
    const qint64 outerEnd = clock.nsecsElapsed();
    ASSERT_GE(innerStart, 0);
    ASSERT_GE(innerEnd, 0);
    EXPECT_GE(innerEnd - innerStart, 60'000'000);
    EXPECT_GE(outerEnd, innerEnd);
    EXPECT_GE(outerEnd, 30'000'000);
}

// The controller's answer ends the wait when it is dispatched, not when the delay is over.
TEST(ReplyWait, AnswerEndsTheWaitWithoutWaitingOutItsSteps) {
    LoopbackLink net;
    ASSERT_TRUE(net.open());
    ControllerLink& link = net.link();
    net.sim.answerWith(0x81, {}, 30);
    link.Fendrik(QStringLiteral("0E"), QStringLiteral("05"));
    QElapsedTimer clock;
    clock.start();
    link.DelayResposta(QStringLiteral("60000"));
    EXPECT_GE(clock.elapsed(), 1);
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_TRUE(link.RespostaOK);
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 0);
}

// A thread held up past the whole delay (a loaded machine) still finds the answer that came
// meanwhile, and the wait is not counted as a time-out.
TEST(ReplyWait, AnswerThatCameWhileTheThreadWasHeldUpCounts) {
    LoopbackLink net;
    ASSERT_TRUE(net.open());
    ControllerLink& link = net.link();
    net.sim.answerWith(0x81);
    link.Fendrik(QStringLiteral("0E"), QStringLiteral("05"));
    QThread::msleep(300); // the controller answers while nothing runs here
    link.DelayResposta(QStringLiteral("5"));
    EXPECT_TRUE(link.RespostaOK);
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 0);
}

// A wait started inside another (a button pressed during a wait) ends first; the outer one goes
// on only then, and both see the answer that came during the inner one.
TEST(ReplyWait, WaitInsideAWaitEndsInOrder) {
    LoopbackLink net;
    ASSERT_TRUE(net.open());
    ControllerLink& link = net.link();

    QElapsedTimer clock;
    qint64 innerEnd = -1;
    bool innerTimedOut = true;
    QTimer::singleShot(5, Qt::PreciseTimer, [&] {
        link.DelayResposta(QStringLiteral("60000"));
        innerTimedOut = link.TimeOutResposta;
        innerEnd = clock.nsecsElapsed();
    });
    QTimer::singleShot(20, Qt::PreciseTimer, [&] { net.sim.send(net.sim.reply(0x82)); });
    clock.start();
    link.DelayResposta(QStringLiteral("60000"));
    const qint64 outerEnd = clock.nsecsElapsed();
    ASSERT_GE(innerEnd, 0);
    EXPECT_GE(outerEnd, innerEnd);
    EXPECT_LT(outerEnd, 60'000'000'000);
    EXPECT_FALSE(innerTimedOut);
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 0);

    // An answer that comes during an inner pause ends the outer wait only after the pause.
    link.RespostaPooling = false;
    qint64 pauseStart = -1, pauseEnd = -1;
    QTimer::singleShot(5, Qt::PreciseTimer, [&] {
        pauseStart = clock.nsecsElapsed();
        link.meu_sleep(100);
        pauseEnd = clock.nsecsElapsed();
    });
    QTimer::singleShot(20, Qt::PreciseTimer, [&] { net.sim.send(net.sim.reply(0x82)); });
    clock.restart();
    link.DelayResposta(QStringLiteral("60000"));
    const qint64 end = clock.nsecsElapsed();
    ASSERT_GE(pauseStart, 0);
    ASSERT_GE(pauseEnd, 0);
    EXPECT_GE(pauseEnd - pauseStart, 100'000'000);
    EXPECT_GE(end, pauseEnd);
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 0);
}

// While the application quits, nested event loops return at once; the waits still last their
// time and handle events (and rest meanwhile rather than spin).
TEST(MillisecondWait, WaitsWhileTheApplicationQuits) {
    LinkFixture f;
    qint64 pause = -1, wait = -1;
    bool timedOut = false, postedSeen = false;
    QTimer::singleShot(0, [&] {
        QCoreApplication::exit(0);
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(
            &f.root, [&] { postedSeen = true; }, Qt::QueuedConnection);
        f.link->meu_sleep(300);
        pause = clock.elapsed();
        clock.restart();
        f.link->DelayResposta(QStringLiteral("300"));
        wait = clock.elapsed();
        timedOut = f.link->TimeOutResposta;
    });
    QCoreApplication::exec();
    EXPECT_GE(pause, 300);
    EXPECT_GE(wait, 300);
    EXPECT_TRUE(timedOut);
    EXPECT_TRUE(postedSeen);
}

namespace {

// The thirteen payload bytes of an event record (blanks are skipped).
const QByteArray kEventRecord = QByteArray::fromHex("AABBCCDD 37092518 30142512 05");

// The controller's answer and an event record of its own, sent together once the wait's first
// step is over.
void AnswerWithARecordBehind(test::ControllerSimulator& sim) {
    QTimer::singleShot(20, &sim, [&sim] {
        sim.send(sim.reply(0x81));
        sim.send(sim.reply(0x83, kEventRecord));
    });
}

} // namespace

// The controller answers and sends an event record right behind the answer: both are handed out
// inside the wait that the answer ends, so nothing stale ends the next command's wait.
TEST(ReplyWait, DatagramsThatCameTogetherAreHandedOutBeforeItEnds) {
    LoopbackLink net;
    ASSERT_TRUE(net.open());
    ControllerLink& link = net.link();
    int commands = 0;
    net.sim.setScript([&](const test::ControllerSimulator::ReceivedCommand&) {
        if (++commands == 1)
            AnswerWithARecordBehind(net.sim);
        return QList<test::ControllerSimulator::Reply>{}; // the second command goes unanswered
    });
    link.Fendrik(QStringLiteral("0E"), QStringLiteral("05"));
    link.DelayResposta(QStringLiteral("5000"));
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_EQ(net.controls().Memo1->toPlainText(),
              QStringLiteral("25/12  14:30   Cartão: 37092518 (Evento: 05)"));
    EXPECT_EQ(link.contador_rx, 2);

    link.Fendrik(QStringLiteral("0E"), QStringLiteral("06"));
    QElapsedTimer clock;
    clock.start();
    link.DelayResposta(QStringLiteral("200"));
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_TRUE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 1);
    EXPECT_EQ(net.sim.commands().size(), 2);
}

// Many records at once: the wait that they end does not hand out without end, and none is lost.
TEST(ReplyWait, AFloodOfRecordsEndsTheWaitAndIsHandledWhole) {
    LoopbackLink net;
    ASSERT_TRUE(net.open());
    ControllerLink& link = net.link();
    constexpr int kRecords = 100;
    for (int i = 0; i < kRecords; ++i)
        net.sim.send(net.sim.reply(0x83, kEventRecord));
    QElapsedTimer clock;
    clock.start();
    link.DelayResposta(QStringLiteral("60000"));
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_TRUE(net.waitForHandled(kRecords));
    EXPECT_EQ(link.contador_rx, kRecords);
}

// With "AC" checked, a record handed out inside the wait is confirmed, which clears the flags:
// the wait goes on, and the confirmation's own answer ends it.
TEST(ReplyWait, ARecordConfirmedInsideTheWaitLetsItGoOn) {
    LoopbackLink net;
    ASSERT_TRUE(net.open());
    ControllerLink& link = net.link();
    net.controls().CheckBox14->setChecked(true);
    net.sim.setScript([&](const test::ControllerSimulator::ReceivedCommand& c) {
        QList<test::ControllerSimulator::Reply> replies;
        if (c.code == 0x0E)
            AnswerWithARecordBehind(net.sim);
        else
            replies << net.sim.reply(0x81); // the confirmation's answer
        return replies;
    });
    link.Fendrik(QStringLiteral("0E"), QStringLiteral("05"));
    link.DelayResposta(QStringLiteral("5000"));
    EXPECT_EQ(link.contador_tx, 2) << "the confirmation went out inside the wait";
    EXPECT_TRUE(link.RespostaOK);
    EXPECT_FALSE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 0);
    ASSERT_TRUE(net.sim.waitForCommands(2));
    EXPECT_EQ(net.sim.commands()[1].code, 0x03);
    EXPECT_EQ(net.sim.commands()[1].parsed.payloadHex(), QStringLiteral("0000000037092518"));
}

// Work nested inside a wait (here another wait, as a button pressed meanwhile starts) costs the
// outer wait one step: its remaining steps follow once the nested work is over.
TEST(ReplyWait, NestedWaitCostsTheOuterOneStep) {
    LinkFixture f;
    ControllerLink& link = *f.link;
    QElapsedTimer clock;
    qint64 innerStart = -1, innerEnd = -1;
    QTimer::singleShot(50, Qt::PreciseTimer, [&] {
        innerStart = clock.nsecsElapsed();
        link.DelayResposta(QStringLiteral("300"));
        innerEnd = clock.nsecsElapsed();
    });
    clock.start();
    link.DelayResposta(QStringLiteral("300"));
    const qint64 outerEnd = clock.nsecsElapsed();
    ASSERT_GE(innerStart, 0);
    ASSERT_GE(innerEnd, 0);
    EXPECT_GE(innerEnd - innerStart, 300'000'000);
    // The outer wait's own time, before and after the inner one, makes up its 300 steps but the
    // one that the inner cost it.
    EXPECT_GE(innerStart + (outerEnd - innerEnd), 299'000'000);
    EXPECT_TRUE(link.TimeOutResposta);
    EXPECT_EQ(link.contador_timeout, 2);
}
