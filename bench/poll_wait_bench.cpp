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

// The link's controls as the tests build them.
#include "support/LinkFixture.h"

#include "BenchClock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QThread>
#include <QUdpSocket>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace fendrik;
using Clock = std::chrono::steady_clock;
using namespace fendrik::bench;

namespace {

quint16 FreeUdpPort(const QHostAddress& on) {
    QUdpSocket s;
    s.bind(on, 0, QAbstractSocket::DontShareAddress);
    return s.localPort();
}

// A controller on its own thread that answers every datagram at once with a poll answer (82),
// and notes when it sent the last answer.
class InstantController : public QObject {
public:
    InstantController(quint16 port, quint16 replyPort) : m_port(port), m_replyPort(replyPort) {}
    std::atomic<qint64> lastReplyNs{0};
    std::atomic<int> replies{0};

    void start() {
        m_socket = new QUdpSocket(this);
        m_socket->bind(QHostAddress(QStringLiteral("127.0.0.2")), m_port,
                       QAbstractSocket::DontShareAddress);
        const QByteArray answer = Cifrar(QuadroComando(0x01, 0x82, {}), 0, 0);
        connect(m_socket, &QUdpSocket::readyRead, this, [this, answer] {
            while (m_socket->hasPendingDatagrams()) {
                m_socket->receiveDatagram();
                lastReplyNs = NowNs();
                m_socket->writeDatagram(answer, QHostAddress(QStringLiteral("127.0.0.1")),
                                        m_replyPort);
                ++replies;
            }
        });
    }

private:
    quint16 m_port;
    quint16 m_replyPort;
    QUdpSocket* m_socket = nullptr;
};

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
    test::LinkFixture f;
    ControllerLink& link = *f.link;
    const quint16 listen = FreeUdpPort(QHostAddress::Any);
    const quint16 controller = FreeUdpPort(QHostAddress(QStringLiteral("127.0.0.2")));
    const quint16 send = FreeUdpPort(QHostAddress(QStringLiteral("127.0.0.1")));
    LinkPorts ports;
    ports.sendPort = QString::number(send);
    ports.controllerPort = QString::number(controller);
    link.setPorts(ports);
    link.setLocalHostLookup([](QString& host, QString& ip, QString&) {
        host = QStringLiteral("localhost");
        ip = QStringLiteral("127.0.0.1");
        return true;
    });
    f.controls.Edit30->setText(QString::number(listen));
    if (!link.FormCreate() || !link.ConectaSocketServer()) {
        std::printf("polling: the link could not start\n");
        return;
    }
    f.aimAt(QStringLiteral("127.0.0.2"));
    f.controls.ComboBox9->setEditText(QStringLiteral("10"));

    QThread thread;
    InstantController sim(controller, listen);
    sim.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(
        &sim, [&] { sim.start(); }, Qt::BlockingQueuedConnection);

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
            const qint64 reply = sim.lastReplyNs;
            if (link.TimeOutResposta)
                ++timedOut;
            else if (reply > start)
                latencyMs.push_back((done - reply) / 1e6);
        }
    });
    link.SpeedButton2Click();
    link.meu_sleep(100);
    thread.quit();
    thread.wait();

    PrintUsage("polling at delay 10 for 10 s", u);
    std::printf("  polls answered: %d, waits: %d (%d timed out), replies during a wait: %zu\n",
                sim.replies.load(), waits, timedOut, latencyMs.size());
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
