// A test controller for timing the real console by hand: it listens on 127.0.0.2:26482, answers
// every command at once (polls with 82, everything else with 81) to 127.0.0.1:2552, and when it
// stops prints how long the card commands (08) took, from the first one's arrival to the last
// one's answer, and how many polls it answered. It stops by itself after `seconds` (default 300)
// or once `cards` card commands have come (default 10000) and one more second has passed, and on
// SIGTERM or SIGINT; SIGUSR1 prints the polls answered so far ("polls answered: N"). Loopback
// only.
//
// Run: loopback_controller [cards] [seconds] [k1 k2]    (keys in hex, default A5 5A)
#include "support/ControllerSimulator.h"

#include <QCoreApplication>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>

using namespace fendrik::test;
using Clock = std::chrono::steady_clock;

namespace {

volatile std::sig_atomic_t stopAsked = 0;
volatile std::sig_atomic_t countAsked = 0;

void OnStop(int) {
    stopAsked = 1;
}
void OnCount(int) {
    countAsked = 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int cards = args.value(1, QStringLiteral("10000")).toInt();
    const int seconds = args.value(2, QStringLiteral("300")).toInt();
    const quint8 k1 = quint8(args.value(3, QStringLiteral("A5")).toUInt(nullptr, 16));
    const quint8 k2 = quint8(args.value(4, QStringLiteral("5A")).toUInt(nullptr, 16));

    ControllerSimulator sim(k1, k2, QStringLiteral("127.0.0.2"));
    if (!sim.start(26482)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.2:26482\n");
        return 1;
    }
    sim.setConsole(2552);
    int received = 0, resent = 0, polls = 0;
    Clock::time_point first, last;
    QSet<QByteArray> seen;
    sim.setScript([&](const ControllerSimulator::ReceivedCommand& c) {
        QList<ControllerSimulator::Reply> replies{sim.reply(c.code == 0x01 ? 0x82 : 0x81)};
        polls += c.code == 0x01;
        if (c.code == 0x08) {
            if (received == 0)
                first = c.arrival;
            ++received;
            if (seen.contains(c.payload))
                ++resent;
            seen.insert(c.payload);
            last = Clock::now();
            if (received == cards)
                QTimer::singleShot(1000, &app, &QCoreApplication::quit);
        }
        sim.clearCommands();
        return replies;
    });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);

    // Signals are only noted in their handlers; the event loop acts on them.
    std::signal(SIGTERM, OnStop);
    std::signal(SIGINT, OnStop);
    std::signal(SIGUSR1, OnCount);
    QTimer signalWatch;
    QObject::connect(&signalWatch, &QTimer::timeout, &app, [&] {
        if (countAsked) {
            countAsked = 0;
            std::printf("polls answered: %d\n", polls);
            std::fflush(stdout);
        }
        if (stopAsked)
            app.quit();
    });
    signalWatch.start(20);
    app.exec();

    const double span = std::chrono::duration<double>(last - first).count();
    std::printf("card commands: %d (%d sent again), first to last answer %.3f s, %.3f ms a card, "
                "%.2f x the floor of 1 ms a card\n",
                received, resent, span, received > 1 ? 1000 * span / (received - 1) : 0.0,
                received > 1 ? span / ((received - 1) * 1e-3) : 0.0);
    std::printf("polls answered: %d\n", polls);
    return 0;
}
