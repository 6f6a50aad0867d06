#include "support/GuiTestMain.h"

int main(int argc, char** argv) {
    // The message box tests drive real boxes.
    return fendrik::test::RunGuiTests(argc, argv, /*answerBoxes=*/false);
}
