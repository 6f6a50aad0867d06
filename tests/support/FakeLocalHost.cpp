/*
 * Makes LocalHostLookup callables with fixed results: one reports the given host and address and
 * succeeds, the other only sets the cause and fails.
 */
#include "support/FakeLocalHost.h"

namespace fendrik::test {

LocalHostLookup FakeLocalHost(const QString& host, const QString& ip) {
    return [host, ip](QString& foundHost, QString& foundIp, QString&) {
        foundHost = host;
        foundIp = ip;
        return true;
    };
}

LocalHostLookup LocalHostNotFound(const QString& cause) {
    return [cause](QString&, QString&, QString& why) {
        why = cause;
        return false;
    };
}

} // namespace fendrik::test
