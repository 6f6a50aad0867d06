/*
 * Drives a ConsoleOnLoopback end to end: a command sent through the link's Fendrik reaches the
 * simulator with its code and payload, the 0x81 reply sets RespostaOK, and no message box appears.
 */
#include "support/ConsoleOnLoopback.h"
#include "support/EventWaits.h"
#include "link/ControllerLink.h"

#include <gtest/gtest.h>

using namespace fendrik;
using namespace fendrik::test;

TEST(ConsoleOnLoopback, CommandsReachTheSimulatorAndRepliesComeBack) {
    ConsoleOnLoopback console;
    ASSERT_TRUE(console.ok());
    console.sim.answerWith(0x81);
    console.link().Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
    ASSERT_TRUE(console.sim.waitForCommands(1));
    EXPECT_EQ(console.sim.commands()[0].code, 0x0E);
    EXPECT_EQ(console.sim.commands()[0].parsed.payloadHex(), QStringLiteral("07"));
    ASSERT_TRUE(WaitUntil([&] { return console.link().RespostaOK; }));
    EXPECT_TRUE(console.boxes.isEmpty());
}
