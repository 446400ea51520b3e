// Fuzzes the script loader: any bytes as a script's text through the parser
// (lines, continuations, the tokenizer, each verb's load-time check), and
// the text's first two lines as a GREP pattern and the line it searches.
#include "interp/parser.h"
#include "interp/variable_pool.h"

#include "kit/find_spec.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

WORD ignore(void*, ecat_t, WORD, emedia_t, WORD, const void*, DWORD) { return 1; }

// The events a script's faults raise would only fill the fuzzer's output.
bool quiet_events() {
    static int owner = 0;
    for (WORD c = 0; c < ECAT_NUM; ++c)
        KitBase::SetHandler(static_cast<ecat_t>(c), &owner, ignore);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = quiet_events();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    VariablePool vars(VP_NORMAL), consts(VP_LITERAL);
    Parser parser(&vars, &consts);
    VerbList verbs;
    parser.ParseText(text, verbs);

    const std::size_t first = text.find('\n');
    const std::string pattern = text.substr(0, first);
    std::string line;
    if (first != std::string::npos) {
        const std::size_t second = text.find('\n', first + 1);
        line = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    FindSpec matcher;
    matcher.SetGRE(pattern.c_str(), (size & 1) ? FS_IGNORECASE : FS_RESPECTCASE);
    int start = 1, end = 0;
    matcher.Match(line.c_str(), start, end);
    return 0;
}
