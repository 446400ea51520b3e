// bookc: compiles a book source into a book, or books into a bookshelf's
// search index.
//   bookc [-o BOOK.BOO] [--built "MM/DD/YY HH:MM:SS"] SOURCE
//   bookc --index -o NAME.BKI [--title TEXT] [--built ...] BOOK.BOO...
#include "book_compiler.h"
#include "index_builder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace librane;

static std::string default_built() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"))
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm tm {};
    localtime_r(&now, &tm);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

static int usage() {
    std::cerr << "usage: bookc [-o BOOK.BOO] [--built \"MM/DD/YY HH:MM:SS\"] SOURCE\n"
                 "       bookc --index -o NAME.BKI [--title TEXT] [--built ...] BOOK.BOO...\n";
    return 2;
}

static bool write_file(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

int main(int argc, char** argv) {
    std::string output, built = default_built(), title;
    bool index = false;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "-o" || arg == "--built" || arg == "--title") && i + 1 < argc) {
            (arg == "-o" ? output : arg == "--built" ? built : title) = argv[++i];
        } else if (arg == "--index") {
            index = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            inputs.push_back(arg);
        }
    }
    if (inputs.empty() || (index && output.empty()) || (!index && inputs.size() != 1))
        return usage();
    std::string bytes;
    if (index) {
        IndexOptions options;
        options.built = built;
        if (!title.empty())
            options.title = title;
        std::vector<std::string> errors;
        bool ok = build_index(inputs, options, bytes, errors);
        for (const std::string& e : errors)
            std::cerr << "bookc: " << e << "\n";
        if (!ok)
            return 1;
    } else {
        std::ifstream in(inputs[0], std::ios::binary);
        if (!in) {
            std::cerr << "bookc: cannot read " << inputs[0] << "\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        CompileOptions options;
        options.base_dir = std::filesystem::path(inputs[0]).parent_path().string();
        if (options.base_dir.empty())
            options.base_dir = ".";
        options.built = built;
        std::vector<CompileError> errors;
        if (!compile_book(text.str(), options, bytes, errors)) {
            for (const CompileError& e : errors)
                std::cerr << inputs[0] << ":" << e.line << ": " << e.message << "\n";
            return 1;
        }
        if (output.empty())
            output = std::filesystem::path(inputs[0]).replace_extension(".BOO").string();
    }
    if (!write_file(output, bytes)) {
        std::cerr << "bookc: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
