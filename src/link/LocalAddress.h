#pragma once

#include <QString>

namespace fendrik {

// The local host name and the first IPv4 address that it resolves to, as dotted text. Gives
// false when either is not found; `cause` then says why (not meant for the operator).
bool GetIPFromHost(QString& host, QString& ip, QString& cause);

} // namespace fendrik
