#include "console/Application.h"
#include "link/Conversions.h"

#include "support/ControllerSimulator.h"
#include "support/LinkFixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace fendrik;
using fendrik::test::LinkFixture;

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

TEST(MillisecondWait, LastsAtLeastAskedAndHandlesEventsThroughout) {
    LinkFixture f;
    int ticks = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    f.link->meu_sleep(100);
    EXPECT_GE(clock.nsecsElapsed(), 100'000'000);
    EXPECT_GE(ticks, 2);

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
