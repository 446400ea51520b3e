// bookc: compiles a book source into a book, or books into a bookshelf's
// search index.
//   bookc [-o BOOK.BOO] [--built "MM/DD/YY HH:MM:SS"] SOURCE
//   bookc --index -o NAME.BKI [--title TEXT] [--built ...] BOOK.BOO...
#include "book_compiler.h"
#include "index_builder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

using namespace librane;

// The largest source bookc reads: far beyond any book (a book holds at most
// 65535 records of 254 characters a topic), and small enough that a wrong
// file is refused before it fills the memory.
constexpr off_t MAX_SOURCE_BYTES = 256 * 1024 * 1024;

// The identification of a time, in local time.
static std::string identification(std::time_t when) {
    std::tm tm {};
    localtime_r(&when, &tm);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// The time of the build: now, or SOURCE_DATE_EPOCH (whole seconds since
// 1970) when set; nothing when that is not such a number.
static std::optional<std::string> default_built() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch)
        return identification(std::time(nullptr));
    errno = 0;
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // Up to the last second of 2099: later years do not fit the two-digit
    // year of the identification.
    if (!*epoch || *end || errno || seconds < 0 || seconds > 4102444799LL)
        return std::nullopt;
    return identification(static_cast<std::time_t>(seconds));
}

static int usage() {
    std::cerr << "usage: bookc [-o BOOK.BOO] [--built \"MM/DD/YY HH:MM:SS\"] SOURCE\n"
                 "       bookc --index -o NAME.BKI [--title TEXT] [--built ...] BOOK.BOO...\n";
    return 2;
}

// The output, written to a temporary file that replaces it once complete:
// a run that fails leaves no part of a file behind.
class Output {
public:
    explicit Output(std::string path)
        : m_path(std::move(path)), m_temp(m_path + ".tmp"), m_file(m_temp, std::ios::binary | std::ios::trunc) {
        if (!m_file)
            m_why = std::strerror(errno);
    }
    ~Output() {
        if (!m_committed) {
            m_file.close();
            std::error_code ec;
            std::filesystem::remove(m_temp, ec);
        }
    }
    // The stream to write to; none when the file cannot be made.
    std::ofstream* stream() { return m_file.is_open() ? &m_file : nullptr; }
    // Puts the file in place; the system's reason when it cannot.
    std::string commit() {
        if (!m_why.empty())
            return m_why;
        if (!m_file.flush())
            return std::strerror(errno);
        m_file.close();
        std::error_code ec;
        std::filesystem::rename(m_temp, m_path, ec);
        m_committed = !ec;
        return ec ? ec.message() : std::string();
    }

private:
    std::string m_path, m_temp;
    std::ofstream m_file;
    std::string m_why;
    bool m_committed { false };
};

// Why a source cannot be compiled before its text is read, or nothing.
static std::optional<std::string> unreadable_source(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::string("cannot read ") + path + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return path + " is a directory; give the book's source file";
    if (!S_ISREG(st.st_mode))
        return path + " is not a regular file";
    if (st.st_size > MAX_SOURCE_BYTES)
        return path + " is larger than " + std::to_string(MAX_SOURCE_BYTES) + " bytes, the most a source may hold";
    return std::nullopt;
}

// Reads the whole source into text; the system's reason when it cannot.
static std::string read_source(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::strerror(errno);
    text.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return std::strerror(errno);
    text.resize(static_cast<std::size_t>(in.gcount()));
    return {};
}

// Whether the output names one of the inputs (the same file by any name).
static bool overwrites_input(const std::string& output, const std::vector<std::string>& inputs) {
    for (const std::string& in : inputs) {
        std::error_code ec;
        if (std::filesystem::equivalent(output, in, ec))
            return true;
    }
    return false;
}

static constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

int main(int argc, char** argv) {
    std::string output, title;
    std::optional<std::string> built;
    bool index = false;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "-o" || arg == "--title") && i + 1 < argc) {
            (arg == "-o" ? output : title) = argv[++i];
        } else if (arg == "--built" && i + 1 < argc) {
            built = argv[++i];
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
    if (built && !is_identification(*built)) {
        std::cerr << "bookc: --built takes MM/DD/YY HH:MM:SS, not \"" << *built << "\"\n";
        return 2;
    }
    if (!built && !(built = default_built())) {
        std::cerr << "bookc: SOURCE_DATE_EPOCH is not a number of seconds since 1970 up to 2099: \""
                  << std::getenv("SOURCE_DATE_EPOCH") << "\"\n";
        return 2;
    }
    if (!index && output.empty())
        output = std::filesystem::path(inputs[0]).replace_extension(".BOO").string();
    if (overwrites_input(output, inputs)) {
        std::cerr << "bookc: the output " << output << " is one of the inputs; name another with -o\n";
        return 2;
    }
    std::optional<Output> out;
    std::string bytes;
    try {
        if (index) {
            IndexOptions options;
            options.built = *built;
            if (!title.empty())
                options.title = title;
            std::vector<std::string> errors;
            bool ok = build_index(inputs, options, bytes, errors);
            for (const std::string& e : errors)
                std::cerr << "bookc: " << e << "\n";
            if (!ok)
                return 1;
            out.emplace(output);
            if (out->stream())
                out->stream()->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        } else {
            if (auto why = unreadable_source(inputs[0])) {
                std::cerr << "bookc: " << *why << "\n";
                return 1;
            }
            // The text is read once, into one buffer of its size.
            std::string text;
            if (std::string why = read_source(inputs[0], text); !why.empty()) {
                std::cerr << "bookc: cannot read " << inputs[0] << ": " << why << "\n";
                return 1;
            }
            if (text.starts_with(UTF8_BOM)) {
                std::cerr << inputs[0] << ":1: the source starts with a UTF-8 byte-order mark; save it without one\n";
                return 1;
            }
            CompileOptions options;
            options.base_dir = std::filesystem::path(inputs[0]).parent_path().string();
            if (options.base_dir.empty())
                options.base_dir = ".";
            options.built = *built;
            std::vector<CompileError> errors;
            // The book goes to its file as it is laid out; when that file
            // cannot be made the errors of the source still come first.
            out.emplace(output);
            const bool ok = out->stream() ? compile_book(text, options, *out->stream(), errors)
                                          : compile_book(text, options, bytes, errors);
            if (!ok) {
                // Line 0: the book as a whole, not one of its lines.
                for (const CompileError& e : errors)
                    std::cerr << inputs[0] << (e.line > 0 ? ":" + std::to_string(e.line) : std::string()) << ": "
                              << e.message << "\n";
                return 1;
            }
        }
    } catch (const std::length_error& e) {
        std::cerr << "bookc: " << e.what() << " was not refused; nothing written\n";
        return 1;
    }
    if (std::string why = out->commit(); !why.empty()) {
        std::cerr << "bookc: cannot write " << output << ": " << why << "\n";
        return 1;
    }
    return 0;
}
