#include "link/VclTimer.h"

#include "support/ControllerSimulator.h"
#include "support/EventWaits.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace fendrik;
using fendrik::test::ProcessEventsFor;
using fendrik::test::WaitUntil;

namespace {

struct ChangeRow {
    const char* name;
    std::function<void(VclTimer&)> change; // made 200 ms after the start, while it runs
    int restartedInterval;                 // 0: the count goes on
};

} // namespace

// A 400 ms timer is touched 200 ms into its count. Where the count goes on, it ticks before a
// 300 ms timer started at the change; a restart puts the tick at least a whole interval after
// the change. Timers that fall due together fire in the order of their due times, so a thread
// held up for a while keeps both true.
TEST(VclTimer, ChangesWhileRunning) {
    const ChangeRow rows[] = {
        {"switched on again", [](VclTimer& t) { t.setEnabled(true); }, 0},
        {"same interval again", [](VclTimer& t) { t.setInterval(400); }, 0},
        {"new interval", [](VclTimer& t) { t.setInterval(300); }, 300},
        {"off and on",
         [](VclTimer& t) {
             t.setEnabled(false);
             t.setEnabled(true);
         },
         400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QObject context; // no timer of this row outlives it
        VclTimer timer(400);
        QElapsedTimer clock;
        qint64 tickedAt = -1;
        std::optional<bool> tickedBeforeTheMark;
        QObject::connect(&timer, &VclTimer::tick, [&] {
            if (tickedAt < 0)
                tickedAt = clock.elapsed();
        });
        clock.start();
        timer.setEnabled(true);
        qint64 changedAt = -1;
        QTimer::singleShot(200, Qt::PreciseTimer, &context, [&] {
            changedAt = clock.elapsed();
            row.change(timer);
            QTimer::singleShot(300, Qt::PreciseTimer, &context,
                               [&] { tickedBeforeTheMark = tickedAt >= 0; });
        });
        ASSERT_TRUE(WaitUntil([&] { return tickedAt >= 0; }, 3000));
        ASSERT_GE(changedAt, 0);
        if (row.restartedInterval > 0) {
            EXPECT_GE(tickedAt, changedAt + row.restartedInterval);
        } else {
            ASSERT_TRUE(WaitUntil([&] { return tickedBeforeTheMark.has_value(); }, 3000));
            EXPECT_TRUE(*tickedBeforeTheMark) << "the count started afresh";
        }
    }
}

TEST(VclTimer, IntervalZeroNeverTicksUntilGivenOne) {
    VclTimer timer(0);
    int ticks = 0;
    QObject::connect(&timer, &VclTimer::tick, [&] { ++ticks; });
    timer.setEnabled(true);
    ProcessEventsFor(150);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(timer.enabled());

    timer.setInterval(20);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 2; }, 3000));
    timer.setInterval(0);
    const int before = ticks;
    ProcessEventsFor(150);
    EXPECT_EQ(ticks, before);
}
