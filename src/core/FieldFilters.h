#pragma once

#include <QString>

// The character filters behind the numeric and hexadecimal entry fields. Pure text functions:
// the console layer shows the error box and writes the field.
namespace fendrik {

enum class FieldCharSet {
    Digits,      // "0" to "9"
    Hexadecimal, // "0" to "9" and upper-case "A" to "F"
};

bool IsInCharSet(QChar c, FieldCharSet set);

// Keeps the characters of the set, in order; everything else goes.
QString FilterText(const QString& text, FieldCharSet set);
QString TiraChar(const QString& text);
QString HexaTiraChar(const QString& text);

// What a correction makes of a field's text: the text without the characters outside the set,
// and whether anything had to go (the operator is then told).
struct StrippedText {
    QString text;
    bool dropped = false;
};

StrippedText StripOutsideCharSet(const QString& text, FieldCharSet set);

// Where a caret standing at `cursor` in `text` stands once the characters outside the set are
// gone, so the operator goes on typing where they were.
int CursorAfterStrip(const QString& text, int cursor, FieldCharSet set);

} // namespace fendrik
