/*
 * Checks the command and data texts built for single-shot controller commands and, through the
 * frame builder, the inner frames they yield before the cipher. Fixed commands map to constant
 * code and data texts, and the output test command switches its data between 00 and FF. The
 * display command packs 32 Windows-1252 bytes and a two-byte trailer into 68 uppercase hex
 * characters.
 */
#include "core/SingleCommandPayloads.h"

#include "core/Frame.h"

#include <gtest/gtest.h>

using namespace fendrik;

namespace {

// Lets expected bytes be written with blanks between them.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The inner frame that the link builds from a command's texts, before the cipher.
QByteArray InnerFrame(const CommandText& command) {
    // Uses address 01 and keys 00 00 for every row, so the inner frames compare directly; the
    // length byte after 5A A5 is the data byte count plus five, 06 for one data byte and 09 for
    // four.
    const Datagrama d = DatagramaComando("01", command.comando, command.dados, "00", "00");
    EXPECT_TRUE(d.ok());
    return d.quadro;
}

} // namespace

TEST(SingleCommandPayloads, FixedCommands) {
    const struct {
        const char* name;
        FixedCommand command;
        const char* code;
        const char* data;
        const char* frame; // inner frame before the cipher, where written out by hand
    } rows[] = {
        {"reset", FixedCommand::Reset, "0E", "07", "5A A5 06 01 0E 07 F1 5F F5"},
        {"inputs request", FixedCommand::RequestInputs, "13", "04", "5A A5 06 01 13 04 EF 5F F5"},
        {"system message", FixedCommand::SystemMessage, "25", "01080000",
         "5A A5 09 01 25 01 08 00 00 DB 5F F5"},
        {"default messages", FixedCommand::DefaultMessages, "25", "00080000",
         "5A A5 09 01 25 00 08 00 00 DA 5F F5"},
        {"clear memory", FixedCommand::ClearMemory, "0E", "05", "5A A5 06 01 0E 05 F3 5F F5"},
        {"clear events", FixedCommand::ClearEvents, "0E", "04", "5A A5 06 01 0E 04 F2 5F F5"},
        {"clear alarms", FixedCommand::ClearAlarms, "0E", "0A", "5A A5 06 01 0E 0A FC 5F F5"},
        {"buzzer", FixedCommand::Buzzer, "06", "0A0A03", "5A A5 08 01 06 0A 0A 03 F3 5F F5"},
        {"release access", FixedCommand::ReleaseAccess, "0B", "02", "5A A5 06 01 0B 02 F1 5F F5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandText text = FixedCommandText(row.command);
        EXPECT_EQ(text.comando, QString::fromLatin1(row.code));
        EXPECT_EQ(text.dados, QString::fromLatin1(row.data));
        EXPECT_EQ(InnerFrame(text), Hex(row.frame));
    }
}

TEST(SingleCommandPayloads, OutputsTestTogglesBetweenOnAndOff) {
    EXPECT_EQ(OutputsTestCommand(false).comando, QStringLiteral("14"));
    EXPECT_EQ(OutputsTestCommand(false).dados, QStringLiteral("00"));
    EXPECT_EQ(OutputsTestCommand(true).comando, QStringLiteral("14"));
    EXPECT_EQ(OutputsTestCommand(true).dados, QStringLiteral("FF"));
}

TEST(SingleCommandPayloads, DisplayData) {
    const struct {
        const char* name;
        QString text;
        const char* bytes;
    } rows[] = {
        {"test text", kDisplayTestText,
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 "
         "61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 01 08"},
        {"longer text: only the first 32 characters", kDisplayTestText + QStringLiteral("XYZ"),
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 "
         "61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 01 08"},
        {"shorter text filled with blanks", QStringLiteral("Olá"),
         "4F 6C E1 20 20 20 20 20 20 20 20 20 20 20 20 20 "
         "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 01 08"},
        {"Windows-1252 characters and one without a byte",
         QStringLiteral("AÇÃO € “x”Ω") + QString(21, u'.'),
         "41 C7 C3 4F 20 80 20 93 78 94 3F 2E 2E 2E 2E 2E "
         "2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 01 08"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The data is 32 text bytes, cut or padded with blanks (20), then 01 08; characters with a
        // Windows-1252 byte take it, and Ω, which has none, takes 3F.
        const QString data = DisplayDataText(row.text);
        EXPECT_EQ(data.size(), 68);
        EXPECT_EQ(QByteArray::fromHex(data.toLatin1()), Hex(row.bytes));
        // Hex digits must be uppercase: comparing with the uppercased text fails on any lowercase
        // a to f.
        EXPECT_EQ(data, data.toUpper());
    }
}
