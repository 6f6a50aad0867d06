// Prints what GetIPFromHost finds on this host: "<host> <address>", or "failed: <cause>".
// The local address test runs it inside a network namespace of its own with its own hosts file.
#include "link/LocalAddress.h"

#include <cstdio>

int main() {
    QString host, ip, cause;
    if (!fendrik::GetIPFromHost(host, ip, cause)) {
        std::printf("failed: %s\n", qPrintable(cause));
        return 1;
    }
    std::printf("%s %s\n", qPrintable(host), qPrintable(ip));
    return 0;
}
