/*
 * Gives the fixed command and data pairs of the one-button commands, the outputs test toggle and
 * the display test data. Every result is upper-case hex-pair text.
 */
#include "core/SingleCommandPayloads.h"

#include "core/Win1252.h"

namespace fendrik {

CommandText FixedCommandText(FixedCommand command) {
    switch (command) {
    case FixedCommand::ClearMemory:
        return {QStringLiteral("0E"), QStringLiteral("05")};
    case FixedCommand::SystemMessage:
        return {QStringLiteral("25"), QStringLiteral("01080000")};
    case FixedCommand::DefaultMessages:
        return {QStringLiteral("25"), QStringLiteral("00080000")};
    case FixedCommand::RequestInputs:
        return {QStringLiteral("13"), QStringLiteral("04")};
    case FixedCommand::Buzzer:
        return {QStringLiteral("06"), QStringLiteral("0A0A03")};
    case FixedCommand::ReleaseAccess:
        return {QStringLiteral("0B"), QStringLiteral("02")};
    case FixedCommand::Reset:
        return {QStringLiteral("0E"), QStringLiteral("07")};
    case FixedCommand::ClearEvents:
        return {QStringLiteral("0E"), QStringLiteral("04")};
    case FixedCommand::ClearAlarms:
        return {QStringLiteral("0E"), QStringLiteral("0A")};
    }
    // Reached only for a value outside the enumerators, for example one made by a cast. It then
    // gives an empty command and empty data.
    return {};
}

CommandText OutputsTestCommand(bool saidasLigadas) {
    return {QStringLiteral("14"), saidasLigadas ? QStringLiteral("FF") : QStringLiteral("00")};
}

QString DisplayDataText(const QString& text) {
    // Cut to 32 characters, then padded with blanks, so the data is always 32 bytes plus the two
    // trailing bytes: 34 bytes, or 68 hex digits. Unlike the initial message, a surrogate pair
    // here encodes as two '?' and takes two places.
    QString chars = text.left(kDisplayChars);
    chars = chars.leftJustified(kDisplayChars, u' ');
    const QByteArray bytes = EncodeWin1252(chars) + QByteArray("\x01\x08", 2);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace fendrik
