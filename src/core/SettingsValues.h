#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The operator's stored settings: which values exist, of which kind, for which controls, with
// which defaults, and how each kind is read from and written into the settings object.
// Pure computation: no widget, no file.
namespace fendrik {

enum class SettingKind {
    Text,    // a JSON string: the control's text as it shows it
    Address, // a JSON string: eight upper-case hexadecimal digits, two per octet
    Integer, // a JSON integer of 32 bits
};

struct SettingDecl {
    const char* name = "";
    SettingKind kind = SettingKind::Text;
    // objectNames: one control for a text or a check box, the four octet fields of an address
    // (first octet first), none for the start-up switch.
    std::array<const char*, 4> controls{};
    const char* defaultText = ""; // text and address values, as stored
    qint32 defaultInteger = 0;    // integer values
};

inline constexpr int kSettingCount = 41;
inline constexpr const char* kStartupSwitch = "MostraMsgDeAviso";

// Every stored value once, in the order in which the save writes them; the start-up switch,
// which the save never writes, comes last.
const std::array<SettingDecl, kSettingCount>& Settings();

// The declaration of a name of the table above; nullptr for any other name.
const SettingDecl* FindSetting(const QString& name);

// The object that holds the 41 defaults.
QJsonObject DefaultSettings();

// Four octet field texts to the stored address text. Each text is read as the run-time reads a
// number; nothing is given when a field holds no number or a number outside 0 to 255, since
// such a field cannot be stored as two digits without shifting the octets after it.
std::optional<QString> EncodeAddressText(const std::array<QString, 4>& octets);

// The stored address text to the four octet texts ("0" to "255"). Characters after the eighth
// are not read. Nothing is given for a text that does not start with eight upper-case
// hexadecimal digits, an empty one above all.
std::optional<std::array<QString, 4>> DecodeAddressText(QStringView text);

// Typed reads of the settings object. Nothing is given for a failure: a value of the other
// kind or a missing integer. A missing text value reads as an empty text.
std::optional<QString> ReadTextValue(const QJsonObject& settings, const QString& name);
std::optional<qint64> ReadIntegerValue(const QJsonObject& settings, const QString& name);

} // namespace fendrik
