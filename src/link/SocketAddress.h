#pragma once

#include <QHostAddress>
#include <QString>
#include <stdexcept>
#include <utility>

namespace fendrik {

// A failure of the socket layer, with the layer's own (English) message.
class SocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The address texts that both sockets are given, read one way. Each throws SocketError for a
// text it does not take.

// A plain dotted IPv4 address, or a host name looked up to its first IPv4 address.
QHostAddress ResolveHost(const QString& text);

// Decimal digits only, from 0 to 65535.
quint16 ResolvePort(const QString& text);

// The local end that a socket binds to: the protocol checked, address and port resolved.
std::pair<QHostAddress, quint16> LocalEnd(const QString& proto, const QString& addr,
                                          const QString& port);

} // namespace fendrik
