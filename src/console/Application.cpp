#include "console/Application.h"

namespace fendrik {

FendrikApplication::FendrikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kApplicationTitle);
}

} // namespace fendrik
