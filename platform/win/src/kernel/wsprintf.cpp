// wvsprintf: the Windows formatting directives over typed arguments, the
// output cut at WSPRINTF_LIMIT bytes with its NUL.
#include "win/kernel.h"

#include <algorithm>
#include <string>

namespace {

using win16_format::ArgKind;
using win16_format::Directive;
using win16_format::FormatArg;

std::string digits_of(std::uint32_t value, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The loop runs at least once so that 0 gives "0". Remainders come lowest digit first and are
    // put in front: 26 in base 16 gives "a", then "1a".
    do {
        out.insert(out.begin(), set[value % base]);
        value /= base;
    } while (value);
    return out;
}

// The text of a number directive: sign or prefix, then at least `precision`
// digits.
void format_number(const Directive& d, std::uint32_t bits, std::string& sign, std::string& body) {
    std::uint32_t magnitude = bits;
    if (d.type == 'd' || d.type == 'i') {
        auto value = static_cast<std::int32_t>(bits);
        if (value < 0) {
            sign = "-";
            // Negating as unsigned also works for the lowest value: 0x80000000 gives 2147483648,
            // which a signed negation could not hold.
            magnitude = static_cast<std::uint32_t>(0u - bits);
        }
    }
    bool hex = d.type == 'x' || d.type == 'X';
    // Types other than the two hex ones come out in decimal, and those not handled as signed above
    // use all 32 bits as the magnitude.
    body = digits_of(magnitude, hex ? 16 : 10, d.type == 'X');
    if (hex && d.alternate && magnitude != 0)
        sign = d.type == 'X' ? "0X" : "0x";
    // Precision only adds zeros: 5 with precision 3 becomes "005", and longer numbers are not cut.
    if (d.precision >= 0 && body.size() < static_cast<std::size_t>(d.precision))
        body.insert(0, static_cast<std::size_t>(d.precision) - body.size(), '0');
}

// Sign and digits arrive apart so that zeros can go between them: -5 in width 4 is "-005" with
// zero fill and "  -5" without. The sign or prefix counts towards the width.
void pad(std::string& out, const Directive& d, const std::string& sign, const std::string& body, bool zero_fill) {
    std::size_t length = sign.size() + body.size();
    std::size_t fill = static_cast<std::size_t>(d.width) > length ? static_cast<std::size_t>(d.width) - length : 0;
    if (d.left) {
        out += sign;
        out += body;
        out.append(fill, ' ');
    } else if (zero_fill) {
        out += sign;
        out.append(fill, '0');
        out += body;
    } else {
        out.append(fill, ' ');
        out += sign;
        out += body;
    }
}

std::string format(LPCSTR format_text, WsprintfArgs args) {
    std::string out;
    std::size_t next = 0;
    // The limit is tested only between steps, so one wide directive can carry the text past it;
    // `wvsprintf` makes the exact cut.
    for (const char* p = format_text; *p && out.size() < WSPRINTF_LIMIT; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        Directive d = win16_format::parse_directive(p);
        ArgKind kind {};
        if (!win16_format::takes_argument(d.type, kind)) {
            // "%%" and unknown letters give the letter itself.
            if (d.type)
                out += d.type;
            // The length counts the '%' too, and the loop's own increment supplies the last step.
            p += d.length - 1;
            continue;
        }
        // With no argument left, or one of another kind, the directive is copied out as written.
        // `next` does not move, so the argument remains for a later directive of its kind.
        if (next >= args.size() || args[next].kind != kind) {
            out.append(p, d.length);
            p += d.length - 1;
            continue;
        }
        const FormatArg& arg = args[next++];
        p += d.length - 1;
        if (d.type == 's') {
            std::string body = arg.text ? arg.text : "(null)";
            if (d.precision >= 0 && body.size() > static_cast<std::size_t>(d.precision))
                body.resize(static_cast<std::size_t>(d.precision));
            pad(out, d, "", body, false);
        } else if (d.type == 'c') {
            // The string is built with an explicit length of one, so a zero byte is still added to
            // the output.
            pad(out, d, "", std::string(1, static_cast<char>(arg.bits & 0xFF)), false);
        } else {
            std::string sign, body;
            format_number(d, arg.bits, sign, body);
            // Left alignment overrides zero fill, as zeros after the digits would change the
            // number.
            pad(out, d, sign, body, d.zero && !d.left);
        }
    }
    return out;
}

} // namespace

int wvsprintf(LPSTR out, std::size_t size, LPCSTR format_text, WsprintfArgs args) {
    if (!out || size == 0)
        return 0;
    std::string text = format_text ? format(format_text, args) : std::string();
    // One byte is reserved for the NUL, so size 10 takes at most 9 characters. Size 0 was turned
    // away above because the subtraction would wrap.
    std::size_t n = std::min(text.size(), std::min(size, WSPRINTF_LIMIT) - 1);
    text.copy(out, n);
    out[n] = '\0';
    return static_cast<int>(n);
}

int wvsprintf(LPSTR out, LPCSTR format_text, WsprintfArgs args) {
    // No size is known here, so `out` needs room for WSPRINTF_LIMIT bytes.
    return wvsprintf(out, WSPRINTF_LIMIT, format_text, args);
}
