#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

// Payloads of the "Setup" page's commands, as hex-pair text: each byte as two upper-case
// hexadecimal digits, first byte first. Combo box texts are matched whole, byte for byte; a text
// that matches no known item takes the command's fallback code.
namespace fendrik {

// The text with blanks appended up to `tamanho` characters; never cut.
QString CompletaComEspacos(const QString& texto, int tamanho);

// Command 04: seconds, minutes, hours, day of the week (01 Sunday to 07 Saturday), day, month
// and year within the century, each as two decimal digits, from the date and time given.
QString ClockPayload(const QDateTime& agora);

// Command 15: the message's first 11 characters, blank-padded, one Windows-1252 byte each; a
// character that the code cannot hold goes as '?'.
QString InitialMessagePayload(const QString& mensagem);

// Command 20: the reader type codes of L1 and L2.
quint8 ReaderCode(const QString& texto);
QString ReadersPayload(const QString& l1, const QString& l2);

// Command 1E.
quint8 ApplicationCode(const QString& texto);
// Command 23.
quint8 DoorConfigurationCode(const QString& texto);
// Command 0F: the exit part OR the entry part.
quint8 FlowControlByte(const QString& entrada, const QString& saida);
// Command 16.
quint8 PositionCode(const QString& texto);

// Commands 2A (seconds) and 11, 1F, 22 (tenths of a second) from a field's integer value;
// nothing when the value does not fit the controller's range (0-255 s., 0-25 s.).
std::optional<quint8> EventPeriodByte(int segundos);
std::optional<quint8> TenthsByte(int segundos);

// One byte as two upper-case hexadecimal digits.
QString ByteHex(quint8 valor);

} // namespace fendrik
