/*
 * Constructs the application object and sets its name to the application title.
 */
#include "console/Application.h"

#include "link/MessageBoxes.h"

namespace fendrik {

FendrikApplication::FendrikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kApplicationTitle);
}

} // namespace fendrik
