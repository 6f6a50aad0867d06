/*
 * Checks the Windows-1252 codec: decoding then encoding all 256 bytes must give them back
 * unchanged, single characters map to their byte or to nothing, and a string with an unmappable
 * character gets '?' in its place.
 */
#include "core/Win1252.h"

#include <gtest/gtest.h>

using namespace fendrik;

TEST(Win1252, RoundTripsEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(EncodeWin1252(DecodeWin1252(all)), all);
}

TEST(Win1252, KnownCharacters) {
    const struct {
        char16_t c;
        int byte;
    } rows[] = {{u'A', 0x41}, {u'ç', 0xE7}, {u'Ã', 0xC3}, {u'é', 0xE9}, {u'€', 0x80},
                {u'“', 0x93}, {u'Š', 0x8A}, {u'ÿ', 0xFF}, {u' ', 0x20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.byte);
        ASSERT_TRUE(ToWin1252(QChar(row.c)).has_value());
        EXPECT_EQ(*ToWin1252(QChar(row.c)), row.byte);
    }
    EXPECT_FALSE(ToWin1252(QChar(u'Ω')).has_value());
    EXPECT_EQ(EncodeWin1252(QStringLiteral("aΩb")), QByteArray("a?b"));
}
