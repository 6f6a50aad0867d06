#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Data of the controller's network parameter commands and the IP filter datagram. Pure
// computation on field texts: no window, no socket. Each field text is read like a numeric field
// (StrToInt) and must lie in its range; otherwise HandlerError, and nothing is built.
namespace fendrik {

using OctetTexts = std::array<QString, 4>; // one address, first octet first

inline constexpr int kOctetMax = 255;
inline constexpr int kPortMax = 65535;

// The field's value when its text reads as a number from 0 to `highest`; the one range rule of
// every octet and port field.
std::optional<int> ValueInRange(const QString& text, int highest);
inline bool FitsRange(const QString& text, int highest) {
    return ValueInRange(text, highest).has_value();
}

// An octet field's value: 0 to 255.
quint8 OctetValue(const QString& text);
// A port field's value: 0 to 65535.
quint16 PortValue(const QString& text);

// An address as command data: two upper-case hex digits per octet, first octet first
// (192.168.0.1 -> "C0A80001").
QString AddressData(const OctetTexts& octets);
// A port as command data: four upper-case hex digits, high byte first (2552 -> "09F8").
QString PortData(const QString& port);

// Guards the filter write on the controller's side; the same in every filter datagram. A build
// setting, as it must match the installation's controllers.
inline constexpr std::array<quint8, 3> kFilterPrefix = {FENDRIK_FILTER_PREFIX};
inline constexpr int kFilterAddresses = 5;
inline constexpr int kFilterDatagramSize = 3 + 4 * kFilterAddresses;

// The IP filter datagram: the prefix, then the five addresses' octets as bytes. Every field is
// converted before anything is returned.
QByteArray DatagramaFiltroIP(const std::array<OctetTexts, kFilterAddresses>& addresses);

} // namespace fendrik
