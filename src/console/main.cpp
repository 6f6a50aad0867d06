#include "console/Application.h"

int main(int argc, char** argv) {
    fendrik::FendrikApplication app(argc, argv);
    return 0;
}
