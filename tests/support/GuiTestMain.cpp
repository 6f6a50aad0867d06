/*
 * Prepares the process for widget tests and runs every gtest test under one application object.
 */
#include "support/GuiTestMain.h"

#include "console/Application.h"
#include "link/MessageBoxes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fendrik::test {

int RunGuiTests(int argc, char** argv, bool answerBoxes) {
    // Widget tests never need a display; test discovery runs without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    // Set before the application object exists; the folder lives until every test has run.
    if (answerBoxes)
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    FendrikApplication app(argc, argv);
    if (answerBoxes)
        SetMessageBoxHandler([](const MessageBoxRequest& request) {
            return request.kind == BoxKind::Question ? kResultYes : kResultOk;
        });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace fendrik::test
