#include "core/NetworkPayloads.h"

#include "core/Conversions.h"

namespace fendrik {

namespace {

// A field that converts but lies outside its range would put a wrong value on the wire (an
// extra hex digit in command data, a cut byte in the filter datagram): refused instead.
int CheckedValue(const QString& text, int highest) {
    if (const std::optional<int> value = ValueInRange(text, highest))
        return *value;
    StrToInt(text); // a text that is no number fails with the run-time's own words
    throw HandlerError(QStringLiteral("'%1' está fora da faixa de 0 a %2").arg(text).arg(highest));
}

QString Hex(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

std::optional<int> ValueInRange(const QString& text, int highest) {
    const std::optional<int> value = TryStrToInt(text);
    if (!value || *value < 0 || *value > highest)
        return std::nullopt;
    return value;
}

quint8 OctetValue(const QString& text) {
    return quint8(CheckedValue(text, kOctetMax));
}

quint16 PortValue(const QString& text) {
    return quint16(CheckedValue(text, kPortMax));
}

QString AddressData(const OctetTexts& octets) {
    QString data;
    for (const QString& octet : octets)
        data += Hex(OctetValue(octet), 2);
    return data;
}

QString PortData(const QString& port) {
    return Hex(PortValue(port), 4);
}

QByteArray DatagramaFiltroIP(const std::array<OctetTexts, kFilterAddresses>& addresses) {
    QByteArray bytes;
    bytes.reserve(kFilterDatagramSize);
    for (quint8 b : kFilterPrefix)
        bytes.append(char(b));
    for (const OctetTexts& address : addresses)
        for (const QString& octet : address)
            bytes.append(char(OctetValue(octet)));
    return bytes;
}

} // namespace fendrik
