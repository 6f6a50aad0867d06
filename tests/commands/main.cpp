/*
 * Runs the command tests through the shared GUI test entry, answering message boxes.
 */
#include "support/GuiTestMain.h"

int main(int argc, char** argv) {
    return fendrik::test::RunGuiTests(argc, argv, /*answerBoxes=*/true);
}
