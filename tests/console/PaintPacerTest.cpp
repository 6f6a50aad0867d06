// The window paints at most once a frame however fast its texts change, every text is readable
// at once, and the last change is always painted.
#include "console/PaintPacer.h"
#include "support/EventWaits.h"
#include "support/PaintCounter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace fendrik;
using fendrik::test::PaintCounter;

namespace {

constexpr int kFrameMs = 16;

} // namespace

TEST(PaintPacer, TextsChangeAtOncePaintsFollowAtMostOnceAFrame) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("0"));
    auto* bar = new QProgressBar;
    bar->setRange(0, 100000);
    layout->addWidget(label);
    layout->addWidget(bar);
    new PaintPacer(&window, kFrameMs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    fendrik::test::ProcessEventsFor(50); // the first paint is done

    // Changes made in a busy loop, and changes made by a timer while the loop sleeps between
    // them, as datagrams and polls do.
    for (const bool fromTimer : {false, true}) {
        SCOPED_TRACE(fromTimer ? "changes from a timer" : "changes in a busy loop");
        PaintCounter labelPaints(label), barPaints(bar);
        QElapsedTimer clock;
        clock.start();
        int n = 0;
        auto change = [&] {
            ++n;
            const QString text = QString::number(n);
            label->setText(text);
            bar->setValue(n); // repaints at once without the pacer
            EXPECT_EQ(label->text(), text);
        };
        // Enough changes to tell, however long a stall of the machine holds the loop up.
        auto enough = [&] { return clock.elapsed() >= 300 && n > 100; };
        if (fromTimer) {
            QTimer changes;
            QObject::connect(&changes, &QTimer::timeout, change);
            changes.start(1);
            fendrik::test::WaitUntil(enough);
        } else {
            while (!enough()) {
                change();
                QCoreApplication::processEvents();
            }
        }
        const qint64 took = clock.elapsed();
        // A stall only means fewer paints, never more.
        EXPECT_LE(labelPaints.paints, took / kFrameMs + 2);
        EXPECT_LE(barPaints.paints, took / kFrameMs + 2);

        // The last change reaches the screen once the changes stop.
        EXPECT_TRUE(
            fendrik::test::WaitUntil([&] { return labelPaints.lastText == label->text(); }));
        const int settled = labelPaints.paints;
        fendrik::test::ProcessEventsFor(100);
        EXPECT_EQ(labelPaints.paints, settled) << "nothing paints while nothing changes";
    }
}

// The program keeps X11 repaints off shared memory unless the user's environment already says
// something about it, whatever it says.
TEST(PaintPacer, SharedMemorySettingOfTheEnvironmentStands) {
    constexpr const char* kName = "QT_XCB_NO_MITSHM";
    const bool wasSet = qEnvironmentVariableIsSet(kName);
    const QByteArray was = qgetenv(kName);
    const auto restore = qScopeGuard([&] {
        if (wasSet)
            qputenv(kName, was);
        else
            qunsetenv(kName);
    });
    const struct {
        const char* name;
        const char* before; // nullptr: not set
        const char* after;
    } rows[] = {
        {"not set", nullptr, "1"},
        {"set empty", "", ""},
        {"set to 0", "0", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.before)
            qputenv(kName, row.before);
        else
            qunsetenv(kName);
        KeepX11RepaintsOffSharedMemory();
        EXPECT_TRUE(qEnvironmentVariableIsSet(kName));
        EXPECT_EQ(qgetenv(kName), QByteArray(row.after));
    }
}
