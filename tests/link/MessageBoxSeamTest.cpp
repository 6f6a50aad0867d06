/*
 * Checks MostraConfirmacao through a handler installed with SetMessageBoxHandler, so no real box
 * appears: the handler records the request it is given and returns a scripted result. The test
 * then checks the bool returned and the request's kind, caption, button texts and text.
 */
#include "link/MessageBoxes.h"

#include <gtest/gtest.h>

using namespace fendrik;

TEST(MessageBoxSeam, ConfirmationIsTrueOnlyForYes) {
    const struct {
        qint16 answer;
        bool expected;
    } rows[] = {{kResultYes, true}, {kResultNo, false}, {kResultClosed, false}};
    for (const auto& row : rows) {
        MessageBoxRequest seen;
        SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            seen = r;
            return row.answer;
        });
        EXPECT_EQ(MostraConfirmacao("Continuar ?"), row.expected);
        EXPECT_EQ(seen.kind, BoxKind::Question);
        EXPECT_EQ(seen.caption, QStringLiteral("Confirmação."));
        EXPECT_EQ(seen.yesCaption, QStringLiteral("&Sim"));
        EXPECT_EQ(seen.noCaption, QStringLiteral("&Não"));
        EXPECT_EQ(seen.text, QStringLiteral("Continuar ?"));
    }
    // Clears the handler, so later tests in the same process get real boxes again.
    SetMessageBoxHandler({});
}
