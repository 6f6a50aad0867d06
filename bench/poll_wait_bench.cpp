// What the reply wait costs and how fast it notices a reply.
//
//   wait:    one reply wait of 2000 steps with no controller: CPU time over wall time.
//   polling: polling at delay 10 against a controller that answers every poll at once, for 10 s,
//            with an operation's reply wait after every poll: CPU time over wall time, and the
//            time from a reply's arrival to the end of the wait that it ends.
//
// Run: bench/poll_wait_bench [wait|polling] (both when none is named). Loopback only.
#include "console/Application.h"
#include "core/Frame.h"
#include "link/ControllerLink.h"

#include "support/FakeLocalHost.h"
#include "support/LinkFixture.h"
#include "support/LoopbackPeer.h"

#include "BenchClock.h"
#include "ControllerThread.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <cstdio>
#include <vector>

using namespace fendrik;
using namespace fendrik::bench;

namespace {

struct Usage {
    double wall = 0, threadCpu = 0, processCpu = 0;
};

template <typename F> Usage Measure(F&& run) {
    const qint64 w0 = NowNs();
    const double t0 = ThreadCpuSeconds(), p0 = ProcessCpuSeconds();
    run();
    return {(NowNs() - w0) / 1e9, ThreadCpuSeconds() - t0, ProcessCpuSeconds() - p0};
}

void PrintUsage(const char* name, const Usage& u) {
    std::printf("%s: wall %.3f s, console thread CPU %.3f s (%.1f %%), process CPU %.3f s "
                "(%.1f %%)\n",
                name, u.wall, u.threadCpu, 100 * u.threadCpu / u.wall, u.processCpu,
                100 * u.processCpu / u.wall);
}

void BenchWait() {
    test::LinkFixture f;
    const Usage u = Measure([&] { f.link->DelayResposta(QStringLiteral("2000")); });
    PrintUsage("wait of 2000 steps, no reply", u);
    std::printf("  timed out: %s, %.3f ms a step\n", f.link->TimeOutResposta ? "yes" : "no",
                u.wall * 1000 / 2000);
}

void BenchPolling() {
    ControllerThread controller;
    test::LinkFixture f;
    ControllerLink& link = *f.link;
    const quint16 listen = test::FreeUdpPort();
    LinkPorts ports;
    ports.sendPort = QString::number(test::FreeUdpPort());
    ports.controllerPort = QString::number(controller.sim.port());
    link.setPorts(ports);
    link.setLocalHostLookup(
        test::FakeLocalHost(QStringLiteral("localhost"), QStringLiteral("127.0.0.1")));
    f.controls.Edit30->setText(QString::number(listen));
    if (!controller.ok || !link.FormCreate() || !link.ConectaSocketServer()) {
        std::printf("polling: the link could not start\n");
        return;
    }
    f.aimAt(QStringLiteral("127.0.0.2"));
    f.controls.ComboBox9->setEditText(QStringLiteral("10"));
    controller.run([&] { controller.sim.setConsole(listen); });
    controller.answerAll(quint8(HexToInt(f.controls.Edit56->text())),
                         quint8(HexToInt(f.controls.Edit57->text())));

    std::vector<double> latencyMs;
    int waits = 0, timedOut = 0;
    link.SpeedButton2Click();
    const Usage u = Measure([&] {
        const qint64 end = NowNs() + 10'000'000'000LL;
        while (NowNs() < end) {
            // Until the next poll has gone out and cleared the flags.
            while (link.RespostaPooling && NowNs() < end)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const qint64 start = NowNs();
            link.DelayResposta(QStringLiteral("1000"));
            const qint64 done = NowNs();
            ++waits;
            const qint64 reply = controller.lastReply();
            if (link.TimeOutResposta)
                ++timedOut;
            else if (reply > start)
                latencyMs.push_back((done - reply) / 1e6);
        }
    });
    link.SpeedButton2Click();
    link.meu_sleep(100);

    PrintUsage("polling at delay 10 for 10 s", u);
    std::printf("  polls answered: %d, waits: %d (%d timed out), replies during a wait: %zu\n",
                controller.replies.load(), waits, timedOut, latencyMs.size());
    std::printf("  reply to end of wait: median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n",
                Percentile(latencyMs, 0.5), Percentile(latencyMs, 0.99),
                Percentile(latencyMs, 1.0));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FendrikApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (which.isEmpty() || which == QLatin1String("wait"))
        BenchWait();
    if (which.isEmpty() || which == QLatin1String("polling"))
        BenchPolling();
    return 0;
}
