// Fuzzes the resource compiler: any bytes as a resource script, read with
// its preprocessor, parsed and written as C++. A CompileError is the
// compiler's own refusal; anything else that escapes is a fault.
#include "compile_error.h"
#include "cpp_writer.h"
#include "parser.h"
#include "predefined_names.h"
#include "source_reader.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The folder the script is written to, made once, with the test fixtures
// (the header, bitmap, icon and cursor the seed script names) beside it.
const fs::path& work_dir() {
    static const fs::path dir = [] {
        std::string templ = (fs::temp_directory_path() / "w16rc-fuzz-XXXXXX").string();
        fs::path made = ::mkdtemp(templ.data()) ? fs::path(templ) : fs::temp_directory_path();
        std::error_code ec;
        fs::copy(RC_FIXTURES, made, fs::copy_options::overwrite_existing, ec);
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path script = work_dir() / "fuzz.rc";
    std::ofstream(script, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    try {
        rc::SourceReader reader({ work_dir() }, rc::predefined_names());
        const std::vector<rc::Token> tokens = reader.read(script);
        const rc::Script parsed = rc::parse_script(tokens, reader);
        std::ostringstream cpp;
        rc::write_cpp(parsed, "fuzz.rc", cpp);
    } catch (const rc::CompileError&) {
    }
    return 0;
}
