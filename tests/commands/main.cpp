#include "console/Application.h"
#include "link/MessageBoxes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests never need a display; test discovery runs without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test may write the operator's own settings file.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    fendrik::FendrikApplication app(argc, argv);
    // Showing the window asks the start-up question: a test that does not answer boxes itself
    // gets "&Sim" and OK, never a box waiting for a person.
    fendrik::SetMessageBoxHandler([](const fendrik::MessageBoxRequest& request) {
        return request.kind == fendrik::BoxKind::Question ? fendrik::kResultYes
                                                          : fendrik::kResultOk;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
