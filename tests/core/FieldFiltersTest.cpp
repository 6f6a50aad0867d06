/*
 * Tests the character filters for numeric and hexadecimal entry fields. TiraChar keeps only
 * decimal digits and HexaTiraChar keeps digits and upper-case A to F, both in their original
 * order. StripOutsideCharSet does the same for a chosen FieldCharSet and also reports whether
 * anything was removed. CursorAfterStrip moves a caret left by the number of removed characters
 * that stood before it. The cases include letters and signs from the upper half of Windows-1252
 * and Unicode digit forms, and none of these pass either filter.
 */
#include "core/FieldFilters.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace fendrik;

namespace {

// Windows-1252 letters and signs from the upper half, as the fields hold them.
const QString kAccented = QString::fromUtf8("ÁÉÍÓÚáéíóúçÇãõñ");
// Every character here lies outside ASCII, so both filters must return empty text for it.
const QString kUpperHalf =
    QString::fromUtf8("€ƒ„…†‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¢£¤¥§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿×÷ÿ");

} // namespace

TEST(FieldFilters, KeepOnlyTheirSetInOrder) {
    const struct {
        const char* name;
        QString text;
        QString digits;
        QString hexadecimal;
    } rows[] = {
        {"empty", "", "", ""},
        {"all digits", "0123456789", "0123456789", "0123456789"},
        {"upper-case hex letters", "ABCDEF", "", "ABCDEF"},
        {"lower-case hex letters are outside both", "abcdef", "", ""},
        {"letters past F", "GZgz", "", ""},
        {"mixed", "1a2B3g4F", "1234", "12B34F"},
        {"blanks and tab", " 1 2\t3 ", "123", "123"},
        {"signs and punctuation", "-1+2.3,4$5#6/", "123456", "123456"},
        {"hex prefixes", "0x1F $1F", "011", "01F1F"},
        {"accented letters", kAccented, "", ""},
        {"upper half of the code page", kUpperHalf, "", ""},
        {"superscript and fullwidth digits", QString::fromUtf8("²³¹１２"), "", ""},
        {"digits around accents", QString::fromUtf8("1é2Ã3"), "123", "123"},
        {"control characters",
         QString("1\x01"
                 "2\x7f"
                 "3"),
         "123", "123"},
        {"no character of the set", "xyz!", "", ""},
    };
    // Both filters run on the same row. Lower-case a to f pass neither, and superscript or
    // fullwidth digits are refused, so only ASCII 0 to 9 count as digits.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TiraChar(row.text), row.digits);
        EXPECT_EQ(HexaTiraChar(row.text), row.hexadecimal);
    }
}

TEST(FieldFilters, StripTellsWhetherAnythingWent) {
    const struct {
        const char* name;
        QString text;
        FieldCharSet set;
        QString result;
        bool dropped;
    } rows[] = {
        {"empty digits", "", FieldCharSet::Digits, "", false},
        {"empty hex", "", FieldCharSet::Hexadecimal, "", false},
        {"clean octet", "255", FieldCharSet::Digits, "255", false},
        {"no range check", "999", FieldCharSet::Digits, "999", false},
        {"leading zeros kept", "007", FieldCharSet::Digits, "007", false},
        {"zeros alone", "0000", FieldCharSet::Digits, "0000", false},
        {"port above 65535", "99999", FieldCharSet::Digits, "99999", false},
        {"letter after digit", "7a", FieldCharSet::Digits, "7", true},
        {"blank between digits", "1 2", FieldCharSet::Digits, "12", true},
        {"every bad character goes", "a1b2c", FieldCharSet::Digits, "12", true},
        {"only bad characters", "x", FieldCharSet::Digits, "", true},
        {"upper-case hex in digit field", "1F", FieldCharSet::Digits, "1", true},
        {"clean hex", "0A1F", FieldCharSet::Hexadecimal, "0A1F", false},
        {"letter past F", "1G", FieldCharSet::Hexadecimal, "1", true},
        {"lower-case hex", "1f", FieldCharSet::Hexadecimal, "1", true},
        {"accent in hex", QString::fromUtf8("AÉB"), FieldCharSet::Hexadecimal, "AB", true},
        {"sign", "-5", FieldCharSet::Digits, "5", true},
    };
    // No range is checked: '999' and '99999' pass untouched with dropped false. dropped turns true
    // as soon as any character goes, even when nothing is left, as with 'x'.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const StrippedText stripped = StripOutsideCharSet(row.text, row.set);
        EXPECT_EQ(stripped.text, row.result);
        EXPECT_EQ(stripped.dropped, row.dropped);
    }
}

TEST(FieldFilters, CursorMovesBackByWhatWentBeforeIt) {
    const struct {
        const char* name;
        QString text;
        int cursor;
        int expected;
    } rows[] = {
        {"typed at the end", "7a", 2, 1},
        {"typed in the middle", "1x23", 2, 1},
        {"bad character after the caret", "12x", 2, 2},
        {"pasted with a blank", "1 2", 3, 2},
        {"at the start", "a12", 0, 0},
        {"caret past the end is clamped", "1a", 9, 1},
        {"negative caret is clamped", "1a", -1, 0},
    };
    // Worked cases: in '1x23' with the caret at 2, one removed 'x' lies before it, so the caret
    // moves to 1. In '12x' the removed character is after the caret, which stays at 2. A caret
    // outside the text is clamped first, so 9 in '1a' becomes 2 and then 1, and -1 becomes 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CursorAfterStrip(row.text, row.cursor, FieldCharSet::Digits), row.expected);
    }
}
