// Makes a scrambled ending file from its plain text: scramble_ending PLAIN OUT.
#include "core/scramble.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PLAIN OUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::stringstream plain;
    // An empty PLAIN sets failbit on this stream, but str() still returns an empty string to
    // encode.
    plain << in.rdbuf();
    std::string scrambled;
    if (!scramble_encode(plain.str(), scrambled)) {
        std::fprintf(stderr, "%s: %s holds a byte that is not plain ASCII\n", argv[0], argv[1]);
        return 1;
    }
    // Opened only after encoding succeeds, so rejected input leaves an existing OUT untouched.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << scrambled;
    // Closing flushes buffered bytes, so the check below also catches late write errors, which the
    // destructor would drop silently.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
