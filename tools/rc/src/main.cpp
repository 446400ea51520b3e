// w16rc: compiles a resource script into a C++ source.
//   w16rc [-I dir]... [-d depfile] -o output.cpp script.rc
// A fault in the script is reported as "file(line): message" with exit 1,
// and no output is left behind.
#include "compile_error.h"
#include "cpp_writer.h"
#include "parser.h"
#include "predefined_names.h"
#include "source_reader.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs one compilation: arguments to Options, script to tokens through SourceReader, tokens to a
// Script, and that to C++ text in memory. Files are written after all of this has succeeded, the
// output first and then the optional depfile. The reader has to live through parsing and the
// depfile step, since both ask it about files.
struct Options {
    std::vector<fs::path> include_dirs;
    std::string output;
    std::string depfile;
    std::string script;
};

bool parse_args(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option without its value falls through to the final else and is refused. A repeated
        // -o or -d keeps the last value.
        if ((a == "-I" || a == "-o" || a == "-d") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "-I")
                o.include_dirs.emplace_back(v);
            else if (a == "-o")
                o.output = v;
            else
                o.depfile = v;
        } else if (a.starts_with("-I") && a.size() > 2) {
            o.include_dirs.emplace_back(a.substr(2));
        } else if (!a.starts_with("-") && o.script.empty()) {
            o.script = a;
        } else {
            return false;
        }
    }
    return !o.output.empty() && !o.script.empty();
}

std::string make_escaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

bool write_file(const std::string& path, const std::string& text) {
    // Writing beside the target and renaming means a failed write never leaves a half-written file
    // under the real name.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // This also catches a failed open, because the stream then stays in its failed state.
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_args(argc, argv, o)) {
        std::cerr << "usage: w16rc [-I dir]... [-d depfile] -o output.cpp script.rc\n";
        return 2;
    }
    std::error_code ec;
    // The old output goes first, so that a failing script cannot leave a stale one for the build
    // to use. A missing file is no error, hence the ignored ec.
    fs::remove(o.output, ec);
    try {
        rc::SourceReader reader(o.include_dirs, rc::predefined_names());
        std::vector<rc::Token> tokens = reader.read(o.script);
        rc::Script script = rc::parse_script(tokens, reader);

        std::ostringstream cpp;
        rc::write_cpp(script, fs::path(o.script).filename().string(), cpp);
        if (!write_file(o.output, cpp.str())) {
            std::cerr << "w16rc: cannot write " << o.output << "\n";
            return 1;
        }
        if (!o.depfile.empty()) {
            std::ostringstream dep;
            dep << make_escaped(o.output) << ":";
            for (const std::string& f : reader.files_read())
                dep << " \\\n  " << make_escaped(f);
            // Bitmaps, icons and cursors are listed as prerequisites too, so changing one rebuilds
            // the output.
            for (const std::string& f : script.embedded_files)
                dep << " \\\n  " << make_escaped(f);
            dep << "\n";
            if (!write_file(o.depfile, dep.str())) {
                std::cerr << "w16rc: cannot write " << o.depfile << "\n";
                return 1;
            }
        }
    } catch (const rc::CompileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
