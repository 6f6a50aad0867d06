/*
 * Checks StrToInt against a table of accepted texts and a list of refused ones, and checks when
 * HandlerErrorBoxText ends a message with a full stop.
 */
#include "core/Conversions.h"

#include <gtest/gtest.h>

using namespace fendrik;

TEST(StrToInt, AcceptsWhatTheRunTimeAccepts) {
    const struct {
        const char* text;
        int value;
    } rows[] = {{"500", 500}, {"0", 0},    {"0000", 0},  {"-3", -3},       {"+7", 7},
                {" 12", 12},  {"$1F", 31}, {"0x10", 16}, {"$FFFFFFFF", -1}};
    // The rows '$FFFFFFFF' and '$100000000' show how '$' hex is read: the first, at 32 bits, comes
    // out as the signed int -1, while the second, one digit longer, is refused.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StrToInt(QString(row.text)), row.value);
    }
}

TEST(StrToInt, RefusesWithTheRunTimeMessage) {
    // Each refused text, including the empty one and a decimal past the int range, must raise
    // HandlerError whose message quotes the text exactly as given.
    for (const char* text : {"", "abc", "12a", "1 2", "99999999999", "$100000000", "-", "$"}) {
        SCOPED_TRACE(text);
        try {
            StrToInt(QString(text));
            ADD_FAILURE() << "no error";
        } catch (const HandlerError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

TEST(HandlerErrorBoxText, AddsAFullStopOnlyAfterHigherCharacters) {
    // Only the first message, which ends in a letter, gains a full stop; texts ending in '.', '!'
    // or ')' and the empty text come back unchanged.
    EXPECT_EQ(HandlerErrorBoxText("'' is not a valid integer value"),
              "'' is not a valid integer value.");
    EXPECT_EQ(HandlerErrorBoxText("Done."), "Done.");
    EXPECT_EQ(HandlerErrorBoxText("Really!"), "Really!");
    EXPECT_EQ(HandlerErrorBoxText("(x)"), "(x)");
    EXPECT_EQ(HandlerErrorBoxText(""), "");
}
