/*
 * Maps characters to Windows-1252 bytes and back. kHigh covers bytes 0x80 to 0x9F. Every other
 * byte equals its UTF-16 code unit.
 */
#include "core/Win1252.h"

namespace fendrik {

namespace {

// 0x80 to 0x9F; 0 where the code defines no character (the byte then stands for itself).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

std::optional<quint8> ToWin1252(QChar c) {
    const char16_t u = c.unicode();
    // Below 0x80 and from 0xA0 to 0xFF, the byte is the code unit itself.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return quint8(u);
    // A character maps to the slot whose defined character it is. It also maps when it equals the
    // byte of one of the five undefined slots, so those bytes survive a decode and re-encode. Any
    // other code unit from 0x80 to 0x9F gives nothing.
    for (int i = 0; i < 32; ++i)
        if ((kHigh[i] != 0 && kHigh[i] == u) || (kHigh[i] == 0 && u == 0x80 + i))
            return quint8(0x80 + i);
    return std::nullopt;
}

QByteArray EncodeWin1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(char(ToWin1252(c).value_or(quint8('?'))));
    return out;
}

QString DecodeWin1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const quint8 v = quint8(b);
        // A defined slot gives its character. An undefined slot, and every byte outside 0x80 to
        // 0x9F, gives the code unit of the same value.
        if (v >= 0x80 && v < 0xA0 && kHigh[v - 0x80] != 0)
            out.append(QChar(kHigh[v - 0x80]));
        else
            out.append(QChar(v));
    }
    return out;
}

} // namespace fendrik
