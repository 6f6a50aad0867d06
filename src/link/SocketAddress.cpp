#include "link/SocketAddress.h"

#include <QHostInfo>
#include <QRegularExpression>
#include <QStringList>

namespace fendrik {

namespace {

// Four decimal numbers from 0 to 255, without leading zeros, joined by dots.
bool ParseDottedQuad(const QString& text, QHostAddress& out) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part[0] == u'0'))
            return false;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        const uint octet = part.toUInt();
        if (octet > 255)
            return false;
        value = (value << 8) | octet;
    }
    out = QHostAddress(value);
    return true;
}

} // namespace

// Only a plain dotted address or a host name is taken. Texts that the platform would read as
// some other numeric form (short, octal, hexadecimal, IPv6, or a dotted text with an empty or
// out-of-range part) are refused before any lookup: they name a host other than the one shown,
// and a name lookup would send such a text out to the name servers.
QHostAddress ResolveHost(const QString& text) {
    if (text.isEmpty())
        throw SocketError("no address given");
    QHostAddress address;
    if (ParseDottedQuad(text, address))
        return address;
    static const QRegularExpression hostName(
        QStringLiteral("^[A-Za-z0-9.-]*[A-Za-z][A-Za-z0-9.-]*$"));
    QHostAddress numeric;
    if (!hostName.match(text).hasMatch() || numeric.setAddress(text))
        throw SocketError("not an IPv4 address: " + text.toStdString());
    const QHostInfo info = QHostInfo::fromName(text);
    for (const QHostAddress& found : info.addresses())
        if (found.protocol() == QAbstractSocket::IPv4Protocol)
            return found;
    throw SocketError("host not found: " + text.toStdString());
}

quint16 ResolvePort(const QString& text) {
    bool ok = !text.isEmpty() && text.size() <= 5;
    for (QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    const uint port = ok ? text.toUInt() : 0;
    if (!ok || port > 65535)
        throw SocketError("not a port: '" + text.toStdString() + "'");
    return quint16(port);
}

std::pair<QHostAddress, quint16> LocalEnd(const QString& proto, const QString& addr,
                                          const QString& port) {
    if (proto.compare(QLatin1String("udp"), Qt::CaseInsensitive) != 0)
        throw SocketError("only udp is supported, not '" + proto.toStdString() + "'");
    return {ResolveHost(addr), ResolvePort(port)};
}

} // namespace fendrik
