// The floor of the whole-range lunar sweep: a program that prints as many lines as
// `orvanta-cli lunar 1900-01-31 2101-12-31` (73,749), of the same width, computing nothing.
// bench/cli_side_by_side.py measures the sweep against it.

#include <cstdio>

int main() {
    for (int i = 0; i < 73749; ++i) std::printf("%s\t%s\n", "2000-01-01", "12/30");
    return 0;
}
