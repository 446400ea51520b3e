// code_page_tables OUT.cpp: writes the built-in code-page tables (437, 850,
// 1252) as iconv converts them, for the library to compile in.
#include "code_page_iconv.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made at build time by code_page_tables from iconv: do not edit.\n"
           "#include \"code_page_iconv.h\"\n\nnamespace librane {\n\n"
           "const UnicodeTable* built_in_code_page(unsigned number) {\n";
    for (unsigned number : { 437u, 850u, 1252u }) {
        librane::UnicodeTable table {};
        if (!librane::iconv_code_page(number, table)) {
            std::fprintf(stderr, "code_page_tables: iconv does not know CP%u\n", number);
            return 1;
        }
        out << "    static constexpr UnicodeTable cp" << number << " {";
        for (unsigned b = 0; b < 256; ++b)
            out << (b % 8 ? " " : "\n        ") << "0x" << std::hex << static_cast<unsigned long>(table[b])
                << std::dec << ",";
        out << "\n    };\n    if (number == " << number << ")\n        return &cp" << number << ";\n";
    }
    out << "    return nullptr;\n}\n\n} // namespace librane\n";
    return out.good() ? 0 : 1;
}
