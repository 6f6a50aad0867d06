/*
 * Runs the setup command alone under unshare as a probe, and only if it succeeds reruns it with
 * this executable, filtered to one test, exec'd after it in fresh namespaces; both runs merge
 * stdout and stderr.
 */
#include "support/TestInNamespace.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace fendrik::test {

bool RunTestInNamespace(const QString& unshareFlags, const QString& setup,
                        const QStringList& setupArgs, const QString& test, const char* mark,
                        const QString& markValue, QString& output, int& exitCode) {
    const QStringList shell = {unshareFlags, QStringLiteral("sh"), QStringLiteral("-c")};
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral("unshare"), shell + QStringList{setup} + setupArgs);
    if (!probe.waitForFinished(20000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        // A missing unshare binary gives a fixed message; otherwise the setup's own output
        // explains the failure.
        output = probe.error() == QProcess::FailedToStart
                     ? QStringLiteral("unshare is not available")
                     : QString::fromLocal8Bit(probe.readAll()).trimmed();
        return false;
    }

    // The program and the filter follow the setup's own arguments.
    const auto n = setupArgs.size();
    // Setup args fill $0 to $n-1, so the program lands at $n and the filter at $n+1; with two args
    // the script ends in exec "${2}" "${3}".
    const QString script = setup + QStringLiteral(" && exec \"${%1}\" \"${%2}\"").arg(n).arg(n + 1);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(mark), markValue);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                shell + QStringList{script} + setupArgs +
                    QStringList{QCoreApplication::applicationFilePath(),
                                QStringLiteral("--gtest_filter=") + test});
    // A hung test is killed and still reports true, with exitCode -1.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        output = QStringLiteral("timed out");
        exitCode = -1;
        return true;
    }
    output = QString::fromLocal8Bit(child.readAll());
    exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return true;
}

} // namespace fendrik::test
