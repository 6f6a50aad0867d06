#pragma once

#include <QString>
#include <QStringList>

namespace fendrik::test {

// Runs one test of this executable again in namespaces of its own (`unshareFlags`, as unshare
// takes them). `setup` is a shell command run there first, with `setupArgs` as $0, $1 and so on;
// it runs once alone to see that the system allows it, then again with the test after it, and
// `mark` set to `markValue` in the test's environment. Gives false, with the reason in `output`,
// when the setup fails; otherwise the test's output and exit code, or "timed out" and -1.
bool RunTestInNamespace(const QString& unshareFlags, const QString& setup,
                        const QStringList& setupArgs, const QString& test, const char* mark,
                        const QString& markValue, QString& output, int& exitCode);

} // namespace fendrik::test
