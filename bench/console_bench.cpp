// The console at the wire's pace: the real main window, shown (offscreen unless a display is
// given), against the test controller on its own thread on loopback.
//
//   cards:   "Carrega LISTA" with 10,000 cards, every card answered at once: wall time over the
//            floor (10,000 reply waits of at least 1 ms), the console's CPU over wall time, and
//            how much the resident memory grew.
//   wait:    one reply wait of 2000 steps that no reply ends: the console's CPU over wall time.
//   polling: "Iniciar Pooling" at delay 10 for 10 s, every poll answered at once: the console's
//            CPU over wall time, and the time from each answer to the next poll (p50, p99).
//
// Each prints one line "<name>: ... ratio/target ..." first. Run: console_bench
// [cards|wait|polling] (all when none is named). Loopback only: the top bar points at 127.0.0.2
// before anything goes.
#include "commands/CommandSet.h"
#include "console/Application.h"
#include "console/TForm1.h"
#include "console/pages/ComandosPage.h"
#include "console/pages/RedePage.h"
#include "console/pages/TopBar.h"
#include "core/Frame.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include "support/EventWaits.h"
#include "support/FakeLocalHost.h"
#include "support/LoopbackPeer.h"

#include "BenchClock.h"
#include "ControllerThread.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <vector>

using namespace fendrik;
using namespace fendrik::bench;

namespace {

double RssMb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.value(1).toLongLong() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// The real window, shown, aimed at the controller thread's simulator before anything is sent.
struct ShownConsole {
    ShownConsole() {
        previousBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) -> qint16 {
            if (r.kind != BoxKind::Question)
                return kResultOk;
            // Send the list; do not clear the controller's memory first.
            return r.text.startsWith(QStringLiteral("Deseja enviar")) ? kResultYes
                   : r.text.contains(QStringLiteral("eliminar"))      ? kResultNo
                                                                      : kResultYes;
        });
        form.setSettingsPath(dir.filePath(QStringLiteral("Quorin/IPFendrik_v16.json")));
        ControllerLink& link = *form.link();
        link.setLocalHostLookup(
            test::FakeLocalHost(QStringLiteral("bancada"), QStringLiteral("127.0.0.1")));
        LinkPorts ports;
        ports.sendPort = QString::number(test::FreeUdpPort());
        ports.filterPort = QString::number(test::FreeUdpPort());
        ports.controllerPort = QString::number(controller.sim.port());
        link.setPorts(ports);
        if (!controller.ok || !link.FormCreate())
            return;
        form.show();
        test::ProcessEventsFor(200);
        // The settings loaded on show hold the default target: aim at loopback before any send.
        const char* const topBar[] = {"Edit1", "Edit3", "Edit18", "Edit19"};
        const QStringList octets = {"127", "0", "0", "2"};
        for (int i = 0; i < 4; ++i)
            form.findChild<QLineEdit*>(QString::fromLatin1(topBar[i]))->setText(octets[i]);
        link.BitBtn6Click();
        const quint16 listen = test::FreeUdpPort();
        form.rede()->Edit30->setText(QString::number(listen));
        if (!link.ConectaSocketServer())
            return;
        controller.run([this, listen] { controller.sim.setConsole(listen); });
        controller.answerAll(quint8(HexToInt(form.rede()->Edit56->text())),
                             quint8(HexToInt(form.rede()->Edit57->text())));
        ok = link.ip_para_comunicar == QStringLiteral("127.0.0.2");
    }
    ~ShownConsole() { SetMessageBoxHandler(previousBoxes); }

    ControllerThread controller;
    QTemporaryDir dir;
    TForm1 form;
    MessageBoxHandler previousBoxes;
    bool ok = false;
};

struct Usage {
    double wall = 0, consoleCpu = 0, mainThreadCpu = 0;
};

template <typename F> Usage Measure(ControllerThread& controller, F&& run) {
    const qint64 w0 = NowNs();
    const double p0 = ProcessCpuSeconds(), s0 = controller.cpuSeconds();
    const double t0 = ThreadCpuSeconds();
    run();
    Usage u;
    u.wall = (NowNs() - w0) / 1e9;
    u.mainThreadCpu = ThreadCpuSeconds() - t0;
    u.consoleCpu = (ProcessCpuSeconds() - p0) - (controller.cpuSeconds() - s0);
    return u;
}

void BenchCards() {
    constexpr int kCards = 10000;
    ShownConsole c;
    if (!c.ok) {
        std::printf("cards: the console could not start on loopback\n");
        return;
    }
    const QString path = c.dir.filePath(QStringLiteral("lista.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        for (int i = 1; i <= kCards; ++i)
            f.write(QByteArrayLiteral("00000000") + QByteArray::number(i).rightJustified(8, '0') +
                    QByteArrayLiteral("0F0000\r\n"));
    }
    c.form.commands()->setCardListChooser([path] { return path; });
    c.form.topBar()->ComboBox9->setCurrentText(QStringLiteral("500"));

    // Time per thousand cards, to see whether the last go as fast as the first.
    std::vector<qint64> marks;
    QObject::connect(c.form.comandos()->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        if (v % 1000 == 1)
            marks.push_back(NowNs());
    });
    const double rss0 = RssMb();
    // Clicked from inside the event loop, as a person does: what the handler leaves for the
    // loop (deferred deletes among it) piles up the same way.
    const Usage u = Measure(c.controller, [&] {
        QEventLoop running;
        QTimer::singleShot(0, &c.form, [&] {
            c.form.comandos()->BitBtn15->click();
            running.quit();
        });
        running.exec();
    });
    const double growth = RssMb() - rss0;
    marks.push_back(NowNs());

    const double floor = kCards * 1e-3;
    const double cpuRatio = u.consoleCpu / u.wall;
    std::printf("cards: wall/floor %.2f (target <= 1.2, ratio %.2f); CPU/wall %.3f (target <= "
                "0.15, ratio %.2f); memory +%.1f MB (target <= 5, ratio %.2f)\n",
                u.wall / floor, u.wall / floor / 1.2, cpuRatio, cpuRatio / 0.15, growth,
                growth / 5);
    std::printf("  %d cards answered in %.3f s; main thread CPU %.3f s, console CPU %.3f s\n",
                c.controller.cards.load(), u.wall, u.mainThreadCpu, u.consoleCpu);
    if (marks.size() >= 3)
        std::printf("  first thousand %.3f s, last thousand %.3f s\n", (marks[1] - marks[0]) / 1e9,
                    (marks.back() - marks[marks.size() - 2]) / 1e9);
}

void BenchWait() {
    ShownConsole c;
    if (!c.ok) {
        std::printf("wait: the console could not start on loopback\n");
        return;
    }
    ControllerLink& link = *c.form.link();
    link.RespostaOK = link.RespostaNAK = link.RespostaPooling = false;
    const Usage u = Measure(c.controller, [&] { link.DelayResposta(QStringLiteral("2000")); });
    const double cpuRatio = u.consoleCpu / u.wall;
    std::printf("wait: CPU/wall %.4f (target <= 0.01, ratio %.2f)\n", cpuRatio, cpuRatio / 0.01);
    std::printf("  wall %.3f s, timed out: %s, main thread CPU %.4f s\n", u.wall,
                link.TimeOutResposta ? "yes" : "no", u.mainThreadCpu);
}

void BenchPolling() {
    ShownConsole c;
    if (!c.ok) {
        std::printf("polling: the console could not start on loopback\n");
        return;
    }
    c.form.topBar()->ComboBox9->setCurrentText(QStringLiteral("10"));
    ControllerLink& link = *c.form.link();
    link.SpeedButton2Click();
    const Usage u = Measure(c.controller, [&] { test::ProcessEventsFor(10000); });
    link.SpeedButton2Click();
    test::ProcessEventsFor(200);
    std::vector<double> gaps;
    {
        std::lock_guard<std::mutex> lock(c.controller.mutex);
        gaps = c.controller.replyToPollMs;
    }
    const double cpuRatio = u.consoleCpu / u.wall;
    std::printf("polling: CPU/wall %.3f (target <= 0.05, ratio %.2f); answer to next poll p50 "
                "%.2f ms, p99 %.2f ms (delay 10 ms)\n",
                cpuRatio, cpuRatio / 0.05, Percentile(gaps, 0.5), Percentile(gaps, 0.99));
    std::printf("  %zu polls answered, main thread CPU %.3f s over %.3f s\n", gaps.size(),
                u.mainThreadCpu, u.wall);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FendrikApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (which.isEmpty() || which == QLatin1String("cards"))
        BenchCards();
    if (which.isEmpty() || which == QLatin1String("wait"))
        BenchWait();
    if (which.isEmpty() || which == QLatin1String("polling"))
        BenchPolling();
    return 0;
}
