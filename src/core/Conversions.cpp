/*
 * Reads numeric field texts as the run-time's StrToInt does, and formats handler error messages;
 * StrToInt is TryStrToInt plus a thrown HandlerError.
 */
#include "core/Conversions.h"

namespace fendrik {

int StrToInt(const QString& text) {
    if (const std::optional<int> value = TryStrToInt(text))
        return *value;
    throw HandlerError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

std::optional<int> TryStrToInt(const QString& text) {
    QStringView s(text);
    // Only leading spaces are skipped; tabs or trailing spaces make the text invalid.
    while (!s.isEmpty() && s.front() == u' ')
        s = s.mid(1);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : s) {
        int digit = -1;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // The value is checked after each digit, so the 64-bit value never overflows. Four
        // hexadecimal bytes fit, and the 32-bit cast below turns "$FFFFFFFF" into -1, while a
        // decimal above INT32_MAX is refused.
        if (value > qint64(0xFFFFFFFF))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (base == 10 && (value > INT32_MAX || value < INT32_MIN))
        return std::nullopt;
    return int(qint32(quint32(value)));
}

QString HandlerErrorBoxText(const QString& message) {
    // Example: "falhou" becomes "falhou."; a text ending in "!", ")" or "." stays as it is.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

} // namespace fendrik
