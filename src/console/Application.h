#pragma once

#include <QApplication>

namespace fendrik {

// The application object, titled with the application title. It catches nothing: every handler
// catches its own failures where the event reaches our code (link/HandlerGuard.h), since the
// toolkit does not support exceptions through its frames. A failure that still reaches the
// event loop is a missing guard; it is left loud (the toolkit warns and the program ends)
// rather than hidden behind a box over half-unwound toolkit state.
class FendrikApplication : public QApplication {
public:
    FendrikApplication(int& argc, char** argv);
};

} // namespace fendrik
