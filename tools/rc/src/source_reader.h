// Reads a resource script with its preprocessor: comments, #include,
// #define (object-like, expanded as the script is read), #undef, #ifdef,
// #ifndef, #if, #elif, #else, #endif. Included headers (.h) contribute only
// their directives, so a C header of defines can be shared with the code.
#pragma once

#include "token.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rc {

class SourceReader {
public:
    SourceReader(std::vector<std::filesystem::path> include_dirs, std::map<std::string, std::uint32_t> predefined);

    // The tokens of the script; the last is an end token.
    std::vector<Token> read(const std::filesystem::path& script);
    // Every file read, the script and its includes.
    const std::set<std::string>& files_read() const { return m_files; }
    // Finds a file named by the script relative to the including file, then
    // the include directories; empty when missing.
    std::filesystem::path find(const std::string& name, const std::filesystem::path& from) const;

private:
    struct Define {
        std::vector<Token> body;
        bool function_like { false };
    };
    struct Conditional {
        bool active;        // lines are read
        bool taken;         // a branch has been taken
        bool outer_active;
    };

    void read_file(const std::filesystem::path& file, bool directives_only, int depth);
    void directive(const std::string& line, const Position& at, bool directives_only, int depth,
                   const std::filesystem::path& file);
    void tokenize(const std::string& line, const Position& at, std::vector<Token>& out) const;
    void expand(const Token& t, std::vector<Token>& out, std::set<std::string>& active) const;
    bool evaluate_condition(const std::string& text, const Position& at) const;
    bool active() const { return m_conditions.empty() || m_conditions.back().active; }

    std::vector<std::filesystem::path> m_include_dirs;
    std::map<std::string, Define> m_defines;
    std::vector<Conditional> m_conditions;
    std::vector<Token> m_tokens;
    std::set<std::string> m_files;
};

} // namespace rc
