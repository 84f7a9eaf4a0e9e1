// build_image <chronoac.db> <image>: writes the reference image of a database, which the
// command-line program reads instead of the database while the database has the same bytes.

#include <iostream>

#include "refdata/reference_image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: build_image <chronoac.db> <image>\n";
        return 2;
    }
    try {
        orv::WriteReferenceImage(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "build_image: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
