/*
 * Entry point: passes the command-line arguments to ip_fendrik_r16i and returns its result as the
 * exit status.
 */
#include "console/Program.h"

int main(int argc, char** argv) {
    return fendrik::ip_fendrik_r16i(argc, argv);
}
