#pragma once

#include "console/TForm1.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace fendrik::test {

// The main window as built, not shown unless a test shows it. One fixture for every MainWindow
// test, whichever file holds it: GoogleTest wants one fixture class per suite.
class MainWindow : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

    template <typename T = QWidget> T* control(const char* name) const {
        auto* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

} // namespace fendrik::test
