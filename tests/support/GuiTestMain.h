#pragma once

namespace fendrik::test {

// The main of a test executable that creates widgets: the offscreen platform, the application
// object, and, with `answerBoxes`, a private settings folder and every message box answered with
// "&Sim" or OK unless a test answers it itself, so that showing the window never waits for a
// person or writes the operator's own settings.
int RunGuiTests(int argc, char** argv, bool answerBoxes);

} // namespace fendrik::test
