// A program with a formatted write and a local buffer: the calls that the hardening flags turn
// into checked ones and guard with a stack canary, built here without them.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    char copy[64];
    std::strncpy(copy, argv[0], sizeof copy - 1);
    copy[sizeof copy - 1] = '\0';
    std::fprintf(stderr, "%d %s\n", argc, copy);
    return 0;
}
