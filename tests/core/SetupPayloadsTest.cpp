/*
 * Checks the text encoders that turn setup form values into hex payload strings for the
 * controller: the clock record, the padded initial message, lookup codes for readers, application,
 * doors and position, the flow control byte, and range-checked byte values. Each test runs a table
 * of rows under SCOPED_TRACE, so a failing row names itself. Lookups that find no exact match fall
 * back to a fixed default code, and the rows with altered case, spacing or accents pin that
 * default down.
 */
#include "core/SetupPayloads.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace fendrik;

namespace {

// Builds a local date and time from its six fields; the weekday that the clock payload carries
// comes from the date itself, so each row's date also fixes its weekday.
QDateTime At(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

// The payload is seconds, minutes, hours, weekday, day, month and two-digit year, two decimal
// digits each, with Sunday as 01: 2025-03-05 14:07:09, a Wednesday, gives 09 07 14 04 05 03 25,
// and the Saturday row shows 07 as the last weekday.
TEST(SetupPayloads, ClockRecord) {
    const struct {
        const char* name;
        QDateTime when;
        const char* payload;
    } rows[] = {
        {"Wednesday afternoon", At(2025, 3, 5, 14, 7, 9), "09071404050325"},
        {"Sunday midnight", At(2006, 1, 1, 0, 0, 0), "00000001010106"},
        {"Saturday last second", At(2000, 1, 1, 23, 59, 59), "59592307010100"},
        {"Monday, year 2099", At(2099, 12, 28, 9, 30, 0), "00300902281299"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClockPayload(row.when), QString::fromLatin1(row.payload));
    }
}

// Pads with blanks up to the width and leaves longer text whole, never cutting it to the width.
TEST(SetupPayloads, CompletaComEspacosPadsButNeverCuts) {
    EXPECT_EQ(CompletaComEspacos(QString(), 3), QStringLiteral("   "));
    EXPECT_EQ(CompletaComEspacos(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(CompletaComEspacos(QStringLiteral("abcd"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(CompletaComEspacos(QStringLiteral("abcdef"), 4), QStringLiteral("abcdef"));
}

// The message becomes eleven bytes as hex: text is cut to eleven characters, filled with blanks
// (20), and a character with no Windows-1252 byte becomes 3F, so the fourteen-letter row keeps
// only A to K. A character outside 16 bits, stored as two UTF-16 units, takes a single place,
// which is why that row still ends at k.
TEST(SetupPayloads, InitialMessage) {
    const struct {
        const char* name;
        QString text;
        const char* payload;
    } rows[] = {
        {"accented", QStringLiteral("Olá"), "4F6CE12020202020202020"},
        {"empty", QString(), "2020202020202020202020"},
        {"default", QStringLiteral("**QUORIN** "), "2A2A51554F52494E2A2A20"},
        {"fourteen characters", QStringLiteral("ABCDEFGHIJKLMN"), "4142434445464748494A4B"},
        {"blanks kept", QStringLiteral(" a "), "20612020202020202020 20"},
        {"no Windows-1252 byte", QStringLiteral("aΩ€"), "613F8020202020202020 20"},
        {"outside 16 bits: one place",
         QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("bcdefghijk"),
         "613F62636465666768696A"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Blanks inside the expected strings only group digits for reading and are removed before
        // comparing.
        EXPECT_EQ(InitialMessagePayload(row.text), QString::fromLatin1(row.payload).remove(u' '));
    }
}

// Codes come only from an exact, case-sensitive match of the whole text; lower case, a trailing
// blank, a cut text or an empty one all give the default 01.
TEST(SetupPayloads, ReaderCodesMatchWholeTexts) {
    const struct {
        const char* text;
        int code;
    } rows[] = {
        {"Aba Track II (Motorola)", 0x01},
        {"Aba Track II (HID)", 0x03},
        {"Wiegand 26 bits", 0x02},
        {"Wiegand 30 bits", 0x05},
        {"Wiegand 34 bits", 0x07},
        {"Wiegand 44 bits", 0x08},
        {"ASR-BRT", 0x09},
        {"Wiegand 34 bits V20", 0x0A},
        {"wiegand 26 bits", 0x01},
        {"Wiegand 26 bits ", 0x01},
        {"Wiegand 34", 0x01},
        {"", 0x01},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ReaderCode(QString::fromUtf8(row.text)), row.code);
    }
    // The two reader codes are joined as two-digit uppercase hex, first reader first.
    EXPECT_EQ(ReadersPayload(QStringLiteral("ASR-BRT"), QStringLiteral("Wiegand 34 bits V20")),
              QStringLiteral("090A"));
}

// Each encoder is matched on whole texts; a miss gives 01 for the application, 42 for the doors
// (the same as the first one-door choice) and 00 for the position, so lower-case "esquerda" reads
// as Direita and the unaccented "Saida" row falls to 42.
TEST(SetupPayloads, ApplicationDoorAndPositionCodes) {
    const struct {
        quint8 (*encode)(const QString&);
        const char* text;
        int code;
    } rows[] = {
        {ApplicationCode, "Porta", 0x01},
        {ApplicationCode, "Porta c/ Cofre", 0x0A},
        {ApplicationCode, "Porta c/ Sensor", 0x05},
        {ApplicationCode, "Catraca Wolpac", 0x03},
        {ApplicationCode, "Catraca Western", 0x04},
        {ApplicationCode, "Catraca Blantech", 0x07},
        {ApplicationCode, "Catraca Digicon", 0x08},
        {ApplicationCode, "catraca digicon", 0x01},
        {DoorConfigurationCode, "1 porta / L1 = Entrada / L2 = Saída", 0x42},
        {DoorConfigurationCode, "1 porta / L1 = Saída / L2 = Entrada", 0x41},
        {DoorConfigurationCode, "2 portas / L1 = Entrada / L2 = Saída", 0x46},
        {DoorConfigurationCode, "2 portas / L1 = Entrada / L2 = Entrada", 0x44},
        {DoorConfigurationCode, "2 portas / L1 = Saída / L2 = Entrada", 0x45},
        {DoorConfigurationCode, "2 portas / L1 = Saída / L2 = Saída", 0x47},
        {DoorConfigurationCode, "2 portas / L1 = Saida / L2 = Saida", 0x42},
        {DoorConfigurationCode, "", 0x42},
        {PositionCode, "Esquerda", 0x01},
        {PositionCode, "Direita", 0x00},
        {PositionCode, "esquerda", 0x00},
        {PositionCode, "", 0x00},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.encode(QString::fromUtf8(row.text)), row.code);
    }
}

// The entry text sets the low nibble and the exit text the high one, with 2 for always free and 1
// for always blocked: free entry with blocked exit gives 0x12. Each text is only looked up in its
// own list, so swapped texts give 0x00.
TEST(SetupPayloads, FlowControlIsExitOrEntry) {
    const struct {
        const char* entry;
        const char* exit;
        int byte;
    } rows[] = {
        {"Entrada com cartão", "Saída com cartão", 0x00},
        {"Entrada sempre livre", "Saída sempre bloqueada", 0x12},
        {"Entrada sempre bloqueada", "Saída sempre livre", 0x21},
        {"Entrada sempre bloqueada", "Saída sempre bloqueada", 0x11},
        {"Entrada sempre livre", "x", 0x02},
        {"x", "Saída sempre livre", 0x20},
        {"Saída sempre livre", "Entrada sempre livre", 0x00},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.entry) + " / " + row.exit);
        EXPECT_EQ(FlowControlByte(QString::fromUtf8(row.entry), QString::fromUtf8(row.exit)),
                  row.byte);
    }
}

// EventPeriodByte takes 0 to 255 as is; TenthsByte multiplies by ten and accepts 0 to 25, so 25
// gives 0xFA and 26 is refused. 429496730 times ten is 4294967300, which would wrap to 4 in 32
// bits; that row must still be refused rather than give 0x04.
TEST(SetupPayloads, PeriodAndTimesKeepToTheirByte) {
    const struct {
        std::optional<quint8> (*encode)(int);
        int value;
        std::optional<int> byte;
    } rows[] = {
        {EventPeriodByte, 5, 0x05},  {EventPeriodByte, 100, 0x64}, {EventPeriodByte, 250, 0xFA},
        {EventPeriodByte, 0, 0x00},  {EventPeriodByte, 255, 0xFF}, {EventPeriodByte, 256, {}},
        {EventPeriodByte, -1, {}},   {TenthsByte, 1, 0x0A},        {TenthsByte, 25, 0xFA},
        {TenthsByte, 0, 0x00},       {TenthsByte, 26, {}},         {TenthsByte, -1, {}},
        {TenthsByte, 429496730, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const std::optional<quint8> got = row.encode(row.value);
        // Stops the row when only one side has a value, so the dereference below never meets an
        // empty optional.
        ASSERT_EQ(got.has_value(), row.byte.has_value());
        if (got) {
            EXPECT_EQ(*got, *row.byte);
        }
    }
    // ByteHex writes two uppercase digits, with a leading zero below 0x10.
    EXPECT_EQ(ByteHex(0xFA), QStringLiteral("FA"));
    EXPECT_EQ(ByteHex(0x05), QStringLiteral("05"));
}
