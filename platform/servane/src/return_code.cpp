// The return code of a fix run: TENDRORC.TMP in the TEMP directory holds it
// as decimal text; the program that ran the fix writes it.
#include "servane.h"
#include "servane_run.h"

#include "fix_file.h"
#include "servane_files.h"

#include "win/dos.h"

#include <string>

WORD GETRETCODE(void) {
    std::optional<std::string> file = servane::return_code_file();
    std::string text;
    if (!file || dos::read_text_file(*file, text) != dos::ERR_OK)
        return SERVANE_NO_RETURN_CODE;
    std::size_t b = text.find_first_not_of(" \t\n");
    std::size_t e = text.find_last_not_of(" \t\n");
    std::optional<long> code =
        b == std::string::npos ? std::nullopt : servane::parse_number(std::string_view(text).substr(b, e - b + 1), 0, 0xFFFF);
    return code ? static_cast<WORD>(*code) : WORD { SERVANE_NO_RETURN_CODE };
}

WORD CLEANRETCODE(void) {
    std::optional<std::string> file = servane::return_code_file();
    if (!file)
        return SERVANE_OK;
    WORD r = dos::remove_file(*file);
    return r == dos::ERR_FILE_NOT_FOUND || r == dos::ERR_PATH_NOT_FOUND ? WORD { SERVANE_OK } : r;
}

namespace servane {

WORD write_return_code(int code) {
    std::optional<std::string> file = return_code_file();
    if (!file)
        return dos::ERR_PATH_NOT_FOUND;
    make_directory_of(*file); // TEMP may not exist yet on a new machine
    return dos::write_text_file(*file, std::to_string(code) + "\n");
}

long fix_time_limit_seconds() {
    std::optional<long> limit = parse_number(dos::machine_setting("servane", "FixTimeLimit", "3600"), 1, 86400);
    return limit.value_or(3600);
}

} // namespace servane
