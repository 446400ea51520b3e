// ANSI (code page 1252) to OEM (437 or 850) conversion. The tables are built
// once per code page through iconv, one byte at a time; a character the other
// code page lacks becomes its transliteration when that is one byte, else '_'.
#include "kernel/ansi_chars.h"
#include "kernel/iconv_converter.h"
#include "win/dos.h"
#include "win/kernel.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace {

using Table = std::array<unsigned char, 256>;

// The converted byte, or nothing when the result is not exactly one byte.
std::optional<unsigned char> one_byte(kernel::IconvConverter& cd, unsigned char in) {
    std::optional<std::string> out = cd.exact(std::string(1, static_cast<char>(in)));
    if (!out || out->size() != 1)
        return std::nullopt;
    return static_cast<unsigned char>((*out)[0]);
}

Table build(const std::string& to, const std::string& from, bool from_ansi) {
    Table t {};
    kernel::IconvConverter exact(to, from);
    for (unsigned c = 0; c < 256; ++c) {
        auto in = static_cast<unsigned char>(c);
        std::optional<unsigned char> out = exact.ok() ? one_byte(exact, in) : std::nullopt;
        unsigned char base = from_ansi ? kernel::ansi_base_letter(in) : 0;
        if (!out && base && exact.ok())
            out = one_byte(exact, base);
        t[c] = out.value_or(c < 0x80 ? in : static_cast<unsigned char>('_'));
    }
    return t;
}

std::string oem_charset() { return GetKBCodePage() == 850 ? "CP850" : "CP437"; }

const Table& table(bool to_oem) {
    static std::map<std::pair<std::string, bool>, Table> tables;
    std::string oem = oem_charset();
    auto key = std::make_pair(oem, to_oem);
    auto it = tables.find(key);
    if (it == tables.end())
        it = tables.emplace(key, to_oem ? build(oem, "CP1252", true) : build("CP1252", oem, false)).first;
    return it->second;
}

void convert(bool to_oem, LPCSTR in, LPSTR out, std::size_t len) {
    if (!in || !out)
        return;
    const Table& t = table(to_oem);
    for (std::size_t i = 0; i < len; ++i)
        out[i] = static_cast<char>(t[static_cast<unsigned char>(in[i])]);
}

} // namespace

int GetKBCodePage() {
    std::string cp = dos::machine_setting("machine", "oemcodepage", "437");
    return cp == "850" ? 850 : 437;
}

void AnsiToOemBuff(LPCSTR ansi, LPSTR oem, UINT len) { convert(true, ansi, oem, len); }
void OemToAnsiBuff(LPCSTR oem, LPSTR ansi, UINT len) { convert(false, oem, ansi, len); }

// The terminating NUL is converted too, so the same buffer may be both.
void AnsiToOem(LPCSTR ansi, LPSTR oem) { convert(true, ansi, oem, static_cast<std::size_t>(lstrlen(ansi)) + 1); }
void OemToAnsi(LPCSTR oem, LPSTR ansi) { convert(false, oem, ansi, static_cast<std::size_t>(lstrlen(oem)) + 1); }
