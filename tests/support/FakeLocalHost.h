#pragma once

#include "link/ControllerLink.h"

namespace fendrik::test {

// A local host lookup that always finds `host` at `ip`, so that no test depends on the
// machine's own name and addresses.
LocalHostLookup FakeLocalHost(const QString& host, const QString& ip);

// A local host lookup that finds no address, for the given cause.
LocalHostLookup LocalHostNotFound(const QString& cause);

} // namespace fendrik::test
