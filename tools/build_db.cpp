// Placeholder: the database builder is being written.
#include <cstdio>
int main(int argc, char** argv) { if (argc < 3) return 2; FILE* f = std::fopen(argv[2], "w"); if (f) std::fclose(f); return 0; }
