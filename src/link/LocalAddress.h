#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <vector>

struct hostent;

namespace fendrik {

// The IPv4 addresses of a host name in host byte order, in the resolver's own order; empty when
// the name resolves to none, with `cause` saying why.
using HostResolver = std::function<std::vector<quint32>(const QByteArray& name, QString& cause)>;

// A host entry lookup with gethostbyname_r's contract: the entry is laid out in the caller's
// buffer, and ERANGE asks for a larger one.
using HostEntryLookup = std::function<int(const char* name, hostent* entry, char* buffer,
                                          std::size_t size, hostent** found, int* error)>;

// The system resolver (hosts file, then name servers, as the host is set up). Unlike
// getaddrinfo it keeps the order of the host's entry: no address sorting.
std::vector<quint32> ResolveHostIPv4(const QByteArray& name, QString& cause);
// The same with another lookup in the system's place.
std::vector<quint32> ResolveHostIPv4Using(const HostEntryLookup& lookup, const QByteArray& name,
                                          QString& cause);

// The first IPv4 address of an up, running, non-loopback interface; empty when there is none.
QString FirstInterfaceAddress();

// The local host name and the first IPv4 address that it resolves to, as dotted text. Gives
// false when either is not found; `cause` then says why (not meant for the operator).
// When that address is a loopback one, `interfaceAddress` (when not empty) is taken instead.
bool GetIPFromHost(QString& host, QString& ip, QString& cause,
                   const HostResolver& resolve = ResolveHostIPv4,
                   const std::function<QString()>& interfaceAddress = FirstInterfaceAddress);

} // namespace fendrik
