#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Windows-1252, the single-byte code of the texts that go to the controller and of the card
// list file. Only where bytes leave or enter the program; inside it texts are QString.
namespace fendrik {

// The byte of one character, or nothing when the code has no byte for it.
std::optional<quint8> ToWin1252(QChar c);

// Every character's byte; a character without one becomes '?'.
QByteArray EncodeWin1252(const QString& text);

// Every byte's character; the five bytes that the code leaves undefined keep their value.
QString DecodeWin1252(const QByteArray& bytes);

} // namespace fendrik
