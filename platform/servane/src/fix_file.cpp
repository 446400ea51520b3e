// The fix file format: one fix a file, "Key=Value" lines, every value
// checked against its record field (length, number range, date).
#include "fix_file.h"

#include "win/kernel.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace servane {

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    AnsiUpperBuff(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// The result is a view into the argument's characters, so it must not outlive them. Text made of
// blanks alone gives an empty view.
std::string_view trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace

std::optional<long> parse_number(std::string_view v, long low, long high) {
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" stays decimal, stops at the "x"
    // and is refused.
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        v.remove_prefix(2);
        base = 16;
    }
    long n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n, base);
    // The whole text must be used up, so "12a" is refused and not read as 12. The limits are
    // inclusive, and from_chars reports a number too large for long through ec.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < low || n > high)
        return std::nullopt;
    return n;
}

namespace {

// A 16-bit field from a number within [low, high] (a class keeps its bits).
bool set_number(short& field, std::string_view v, long low, long high) {
    std::optional<long> n = parse_number(v, low, high);
    // Going through WORD keeps the 16 bits of values above 32767: class 0xFFFF is stored as -1,
    // with every bit set. A refused value leaves the field as it was.
    if (n)
        field = static_cast<short>(static_cast<WORD>(*n));
    return n.has_value();
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM"; a date without a time starts at 00:00
// or, for an end, lasts until 23:59:59.
bool parse_when(std::string_view v, bool is_end, struct date& d, struct time& t) {
    // The two permitted lengths keep every fixed position used below within the text.
    if (v.size() != 10 && v.size() != 16)
        return false;
    if (v[4] != '-' || v[7] != '-' || (v.size() == 16 && (v[10] != ' ' || v[13] != ':')))
        return false;
    // Digits are demanded here because parse_number alone would take more: a year written "0x1F"
    // would pass as 31.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (i != 4 && i != 7 && i != 10 && i != 13 && (v[i] < '0' || v[i] > '9'))
            return false;
    auto y = parse_number(v.substr(0, 4), 1, 9999);
    auto m = parse_number(v.substr(5, 2), 1, 12);
    auto dd = parse_number(v.substr(8, 2), 1, 31);
    if (!y || !m || !dd)
        return false;
    // The range checks let through days that a month does not have; ok() refuses them, for example
    // 2023-02-29.
    std::chrono::year_month_day ymd { std::chrono::year(static_cast<int>(*y)),
                                      std::chrono::month(static_cast<unsigned>(*m)),
                                      std::chrono::day(static_cast<unsigned>(*dd)) };
    if (!ymd.ok())
        return false;
    long hour = is_end ? 23 : 0, minute = is_end ? 59 : 0, second = is_end ? 59 : 0;
    if (v.size() == 16) {
        auto h = parse_number(v.substr(11, 2), 0, 23);
        auto mi = parse_number(v.substr(14, 2), 0, 59);
        if (!h || !mi)
            return false;
        hour = *h;
        minute = *mi;
        // A written time replaces the whole default, seconds included. An end of "2024-05-01
        // 12:30" is therefore 12:30:00, and CHECKFIXDATES answers 2 from 12:30:01 on.
        second = 0;
    }
    // The braces follow the member order of the records: year, day, month here, then minute, hour,
    // hundredths, second.
    d = { static_cast<WORD>(*y), static_cast<BYTE>(*dd), static_cast<BYTE>(*m) };
    t = { static_cast<BYTE>(minute), static_cast<BYTE>(hour), 0, static_cast<BYTE>(second) };
    return true;
}

// N is taken from the array, so the limit follows the field's declaration. One place is kept for
// the terminator: szPrereq with 256 bytes takes 255 characters. Longer text is refused, not cut.
template <std::size_t N>
bool copy_text(char (&field)[N], std::string_view v) {
    if (v.size() >= N)
        return false;
    std::memcpy(field, v.data(), v.size());
    field[v.size()] = '\0';
    return true;
}

} // namespace

// This name is the key of the fix in the status profile, for reading and for writing. A change of
// its form would cut existing entries off from their fixes.
std::string fix_name(const char* file_id, short number) { return std::string(file_id) + "-" + std::to_string(number); }

// Stops at the first fault and puts the reason in error. The fields filled up to then stay in the
// result, so a caller has to look at error before using the record.
ParsedFix parse_fix_file(std::string_view text) {
    ParsedFix out;
    FIXDATA& f = out.fix;
    // These are the values of a file that does not set them: not applied, with apply and bypass as
    // possible actions. Status has no key here and comes later from the status profile; ACTIONS
    // replaces the whole mask.
    f.sStatus = 2;
    f.sPosActions = 0x1 | 0x4;
    std::set<std::string> seen;
    std::string description;
    auto fail = [&](std::size_t line, const std::string& why) {
        out.error = "line " + std::to_string(line) + ": " + why;
        return out;
    };

    std::size_t line_no = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A last line without a line feed moves start to the end of the text, which ends the loop
        // after that line is handled.
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++line_no;
        std::string_view body = trim(line);
        if (body.empty() || body.front() == ';')
            continue;
        // The split is at the first "=", so a value may contain further ones, as program arguments
        // can.
        std::size_t eq = body.find('=');
        if (eq == std::string_view::npos)
            return fail(line_no, "not a Key=Value line");
        std::string key = upper(trim(body.substr(0, eq)));
        std::string_view value = trim(body.substr(eq + 1));
        // Keys are compared in upper case, so "Name" and "NAME" count as the same key given twice.
        // DESCRIPTION may repeat, one line of text each time.
        if (!seen.insert(key).second && key != "DESCRIPTION")
            return fail(line_no, key + " given twice");

        bool ok = true;
        if (key == "NAME") {
            // The name ends at the first blank of a list entry, so it holds none.
            ok = !value.empty() && value.find_first_of(" \t") == std::string_view::npos &&
                 value.size() < sizeof(FIXINFO::szFileID);
            // The length test above leaves room for the terminator in szFileID (19 characters at
            // most); READFIXFILES relies on it when it copies the identifier without a check of
            // its own.
            out.file_id = std::string(value);
        } else if (key == "NUMBER") {
            ok = set_number(f.sFixNum, value, 0, 32767);
        } else if (key == "CLASS") {
            ok = set_number(f.sClass, value, 0, 0xFFFF);
        } else if (key == "ACTIONS") {
            ok = set_number(f.sPosActions, value, 0, 7);
        } else if (key == "AUTOACTION") {
            ok = set_number(f.sAutoAction, value, 0, 32767);
        } else if (key == "PREREQ") {
            ok = copy_text(f.szPrereq, value);
        } else if (key == "AFFECTED") {
            ok = copy_text(f.szProgAffected, value);
        } else if (key == "PROGRAM") {
            ok = !value.empty() && copy_text(f.szFixProg, value);
        } else if (key == "ABSTRACT") {
            ok = copy_text(f.szAbstract, value);
        } else if (key == "DESCRIPTION") {
            // Lines are joined with CR LF and the whole text is copied into the record again each
            // time. The limit of 2047 characters thus applies to the sum, line breaks included,
            // and the line that exceeds it is the one reported.
            if (!description.empty())
                description += "\r\n";
            description += value;
            ok = copy_text(f.szPrompt, description);
        } else if (key == "START") {
            ok = parse_when(value, false, f.dateStart, f.timeStart);
        } else if (key == "END") {
            ok = parse_when(value, true, f.dateEnd, f.timeEnd);
        } else {
            return fail(line_no, "unknown key " + key);
        }
        if (!ok)
            return fail(line_no, "bad value for " + key);
    }
    // This tests that the key was given, not that it has content: "ABSTRACT=" with nothing after
    // it passes, while the other four refuse an empty value when their line is read.
    for (const char* required : { "NAME", "NUMBER", "CLASS", "PROGRAM", "ABSTRACT" })
        if (!seen.contains(required)) {
            out.error = std::string("no ") + required;
            return out;
        }
    return out;
}

} // namespace servane
