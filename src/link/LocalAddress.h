#pragma once

#include <QString>

namespace fendrik {

// The local host name and the first IPv4 address that it resolves to, as dotted text. Gives
// false when either is not found; `cause` then says why (not meant for the operator).
// When the name resolves to a loopback address, the first IPv4 address of an interface that is up
// and not loopback is taken instead, where there is one.
bool GetIPFromHost(QString& host, QString& ip, QString& cause);

// The first IPv4 address of an up, running, non-loopback interface; empty when there is none.
QString FirstInterfaceAddress();

} // namespace fendrik
