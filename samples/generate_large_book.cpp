// generate_large_book SOURCE PLAIN [MEGABYTES]: writes the large book's
// source and its plain text (default 50 MB of text).
#include "large_book.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: generate_large_book SOURCE PLAIN [MEGABYTES]\n";
        return 2;
    }
    std::size_t megabytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 50;
    samples::LargeBook book = samples::generate_large_book(megabytes * 1024 * 1024);
    std::ofstream(argv[1], std::ios::binary) << book.source;
    std::ofstream(argv[2], std::ios::binary) << book.plain;
    return 0;
}
