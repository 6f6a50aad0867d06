/*
 * Holds the constant table of the 41 stored settings and answers lookups, defaults and typed reads
 * over it. The three helpers below build each table row by kind. DefaultSettings turns every row
 * into a JSON value. The address pair converts between four octet field texts and the stored
 * eight-digit text. The two read functions check the JSON type before they give a value. The table
 * is the only state, and it never changes.
 */
#include "core/SettingsValues.h"

#include "core/Frame.h"
#include "core/NetworkPayloads.h"

#include <QJsonValue>
#include <cmath>
#include <limits>

namespace fendrik {

namespace {

using K = SettingKind;

// A text setting: one control, the other three slots null. The integer default stays 0 and is not
// used, since the kind is Text.
constexpr SettingDecl Text(const char* name, const char* control, const char* value) {
    return {name, K::Text, {control, nullptr, nullptr, nullptr}, value, 0};
}
// An address setting: the four octet fields, first octet first, with the default already in its
// stored hex form.
constexpr SettingDecl Address(const char* name, std::array<const char*, 4> fields,
                              const char* value) {
    return {name, K::Address, fields, value, 0};
}
// A check box setting is stored as an Integer with default 1. Its empty text default is not used.
constexpr SettingDecl Box(const char* name, const char* control) {
    return {name, K::Integer, {control, nullptr, nullptr, nullptr}, "", 1};
}

// Every default equals the design value of its control, so a file just created holds what a
// window just created shows.
const std::array<SettingDecl, kSettingCount> kSettings = {{
    Text("Porta_Local", "Edit30", "2552"),
    Text("Porta_Servidor", "Edit20", "2552"),
    Text("Delay", "ComboBox9", "500"),
    Address("IP_QVEN", {"Edit1", "Edit3", "Edit18", "Edit19"}, "C0A800C8"),
    Address("IP_Servidor", {"Edit9", "Edit10", "Edit11", "Edit12"}, "FFFFFFFF"),
    Address("Gateway", {"Edit2", "Edit21", "Edit22", "Edit23"}, "C0A80001"),
    Address("Mascara", {"Edit24", "Edit25", "Edit26", "Edit27"}, "FFFFFF00"),
    Address("IP_Filtro_1", {"Edit16", "Edit17", "Edit29", "Edit40"}, "00000000"),
    Address("IP_Filtro_2", {"Edit42", "Edit43", "Edit44", "Edit45"}, "00000000"),
    Address("IP_Filtro_3", {"Edit46", "Edit47", "Edit48", "Edit49"}, "00000000"),
    Address("IP_Filtro_4", {"Edit4", "Edit13", "Edit14", "Edit15"}, "00000000"),
    Address("IP_Filtro_5", {"Edit41", "Edit50", "Edit51", "Edit52"}, "00000000"),
    Text("MsgInic", "Edit28", "**QUORIN** "),
    Text("Leitora_1", "ComboBox5", "Wiegand 26 bits"),
    Text("Leitora_2", "ComboBox22", "Wiegand 26 bits"),
    Text("Aplicativo", "ComboBox3", "Porta"),
    Text("CfgPorta", "ComboBox7", "1 porta / L1 = Entrada / L2 = Saída"),
    Text("CfgFluxoCatraca_1", "ComboBox18", "Entrada com cartão"),
    Text("CfgFluxoCatraca_2", "ComboBox19", "Saída com cartão"),
    Text("PosicCatraca", "ComboBox2", "Direita"),
    Text("TOutEnvioEventos", "ComboBox8", "5"),
    Text("TempoAntiPassback", "ComboBox1", "3"),
    Text("TempoPassagem", "ComboBox4", "5"),
    Text("TempoAcionamPorta", "ComboBox6", "2"),
    Box("chkbox_IP_Servidor", "CheckBox13"),
    Box("chkbox_Broadcast", "CheckBox12"),
    Box("chkbox_Porta_Servidor", "CheckBox15"),
    Box("chkbox_Gateway", "CheckBox16"),
    Box("chkbox_Mascara", "CheckBox17"),
    Box("chkbox_DataHora", "CheckBox1"),
    Box("chkbox_MsgInic", "CheckBox3"),
    Box("chkbox_Leitoras", "CheckBox7"),
    Box("chkbox_Aplicativo", "CheckBox5"),
    Box("chkbox_CfgPorta", "CheckBox9"),
    Box("chkbox_CfgFluxoCatraca", "CheckBox11"),
    Box("chkbox_PosicCatraca", "CheckBox4"),
    Box("chkbox_TOutEnvioEventos", "CheckBox10"),
    Box("chkbox_TempoAntiPassback", "CheckBox2"),
    Box("chkbox_TempoPassagem", "CheckBox6"),
    Box("chkbox_TempoAcionamPorta", "CheckBox8"),
    {kStartupSwitch, K::Integer, {}, "", 1},
}};

} // namespace

// Gives the table itself by reference, in declaration order. That order is the order in which the
// save writes the values, with the start-up switch last.
const std::array<SettingDecl, kSettingCount>& Settings() {
    return kSettings;
}

// A linear scan with a whole, case-sensitive comparison against each Latin-1 name, so "delay" does
// not find "Delay". The first match is the one returned.
const SettingDecl* FindSetting(const QString& name) {
    for (const SettingDecl& decl : kSettings)
        if (name == QLatin1String(decl.name))
            return &decl;
    return nullptr;
}

// Builds the object by kind. Integer rows insert defaultInteger, which is 1 for every check box
// and for the start-up switch. Text and address rows insert defaultText decoded as UTF-8, which
// keeps accented defaults such as "Entrada com cartão" whole.
QJsonObject DefaultSettings() {
    QJsonObject settings;
    for (const SettingDecl& decl : kSettings) {
        const QString name = QString::fromLatin1(decl.name);
        if (decl.kind == K::Integer)
            settings.insert(name, decl.defaultInteger);
        else
            settings.insert(name, QString::fromUtf8(decl.defaultText));
    }
    return settings;
}

// The first field that FitsRange rejects ends the call with nothing. AddressData is reached only
// when all four fields pass.
std::optional<QString> EncodeAddressText(const std::array<QString, 4>& octets) {
    for (const QString& field : octets)
        if (!FitsRange(field, kOctetMax))
            return std::nullopt;
    return AddressData(octets);
}

std::optional<std::array<QString, 4>> DecodeAddressText(QStringView text) {
    std::array<QString, 4> octets;
    for (int i = 0; i < 4; ++i) {
        // The start offset is clamped to the text's size, so a short text gives an empty or
        // one-character slice instead of reading past the end. For "C0A8", the third pass reads
        // mid(4, 2), which is empty. As a full example, "FFFFFF00" gives "255", "255", "255", "0".
        const int value = HexToInt(text.mid(std::min<qsizetype>(2 * i, text.size()), 2));
        // A negative result from HexToInt ends the call, so a text with fewer than eight good
        // digits gives nothing.
        if (value < 0)
            return std::nullopt;
        octets[i] = QString::number(value);
    }
    return octets;
}

std::optional<QString> ReadTextValue(const QJsonObject& settings, const QString& name) {
    const QJsonValue value = settings.value(name);
    // A missing key is not a failure for text: it reads as an empty text. A null, number or object
    // value gives nothing.
    if (value.isUndefined())
        return QString();
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> ReadIntegerValue(const QJsonObject& settings, const QString& name) {
    const QJsonValue value = settings.value(name);
    // A missing key is undefined, not a double, so here it fails, unlike a missing text value.
    if (!value.isDouble())
        return std::nullopt;
    // 32 bits, read signed or unsigned.
    const double number = value.toDouble();
    // Accepts whole numbers from -2147483648 to 4294967295, which a qint64 holds without loss. For
    // example, 2.5 and 4294967296 are rejected. NaN fails the floor test, and infinity fails the
    // range test.
    if (number != std::floor(number) || number < double(std::numeric_limits<qint32>::min()) ||
        number > double(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return qint64(number);
}

} // namespace fendrik
