/*
 * Character filtering for numeric and hexadecimal fields. Every function goes through FilterText,
 * which keeps ASCII digits and, for hexadecimal, upper-case A to F, so lower-case hex letters are
 * dropped.
 */
#include "core/FieldFilters.h"

#include <algorithm>

namespace fendrik {

bool IsInCharSet(QChar c, FieldCharSet set) {
    // Explicit ranges: QChar::isDigit() would also take other scripts' digits.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return true;
    return set == FieldCharSet::Hexadecimal && u >= u'A' && u <= u'F';
}

QString FilterText(const QString& text, FieldCharSet set) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (IsInCharSet(c, set))
            kept.append(c);
    }
    return kept;
}

QString TiraChar(const QString& text) {
    return FilterText(text, FieldCharSet::Digits);
}

QString HexaTiraChar(const QString& text) {
    return FilterText(text, FieldCharSet::Hexadecimal);
}

StrippedText StripOutsideCharSet(const QString& text, FieldCharSet set) {
    QString kept = FilterText(text, set);
    const bool dropped = kept.size() != text.size();
    // Comparing sizes is enough to detect a drop, since filtering only removes characters.
    return {dropped ? kept : text, dropped};
}

int CursorAfterStrip(const QString& text, int cursor, FieldCharSet set) {
    // Counts the kept characters to the left of the caret: "1x2" with the caret at 3 gives 2. A
    // caret outside the text is clamped first.
    const int end = std::clamp(cursor, 0, int(text.size()));
    const QString before = text.left(end);
    return int(FilterText(before, set).size());
}

} // namespace fendrik
