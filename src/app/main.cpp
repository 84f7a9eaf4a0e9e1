// Orvanta, the desktop program.
#include "desktop_main.h"

int main(int argc, char** argv) {
    return orv::app::RunDesktop(argc, argv);
}
