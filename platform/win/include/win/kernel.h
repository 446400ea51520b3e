// Kernel services: strings in code page 1252, formatting, code-page
// conversion, memory, atoms, modules and string resources.
#pragma once

#include "win/types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

// ---- strings ----------------------------------------------------------
int lstrcmp(LPCSTR a, LPCSTR b);    // Windows collation, not byte order
int lstrcmpi(LPCSTR a, LPCSTR b);
int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size);
LPSTR lstrcat(LPSTR dst, LPCSTR src);
LPSTR AnsiUpper(LPSTR s);
LPSTR AnsiLower(LPSTR s);
UINT AnsiUpperBuff(LPSTR s, UINT len);
UINT AnsiLowerBuff(LPSTR s, UINT len);
LPSTR AnsiNext(LPCSTR s);
LPSTR AnsiPrev(LPCSTR start, LPCSTR s);
BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);
void AnsiToOem(LPCSTR ansi, LPSTR oem);
void OemToAnsi(LPCSTR oem, LPSTR ansi);
void AnsiToOemBuff(LPCSTR ansi, LPSTR oem, UINT len);
void OemToAnsiBuff(LPCSTR oem, LPSTR ansi, UINT len);
int GetKBCodePage();

// ---- formatting -------------------------------------------------------
// wsprintf writes at most 1024 bytes (the NUL included) and returns the
// characters written. Directives: %d %i %u %x %X %c %s %%, with the flags
// "-" "0" "#", a width, a precision (most characters of %s, fewest digits of
// a number) and "l" for 32-bit values. The format of wsprintf must be a
// string literal checked against the arguments at compile time, so outside
// text can never become a format. wvsprintf takes a format known only at run
// time (a string-table entry) with typed arguments; a directive whose
// argument is missing or of the other kind is copied as it stands.
namespace win16_format {

enum class ArgKind : std::uint8_t { number, text };

// One typed argument: an integer of at most 32 bits or a text.
struct FormatArg {
    ArgKind kind { ArgKind::number };
    std::uint32_t bits { 0 };
    const char* text { nullptr };

    template <class T>
        requires((std::is_integral_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool> && sizeof(T) <= 4)
    constexpr FormatArg(T value) : bits(static_cast<std::uint32_t>(value)) {}
    constexpr FormatArg(const char* value) : kind(ArgKind::text), text(value) {}
};

template <class T>
constexpr bool is_number_arg = (std::is_integral_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool> && sizeof(T) <= 4;
template <class T>
constexpr bool is_text_arg = std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

// One parsed directive. `length` is how many format characters it spans.
struct Directive {
    bool left { false };
    bool zero { false };
    bool alternate { false };
    bool is_long { false };
    int width { 0 };
    int precision { -1 };
    char type { 0 };        // 0 at the end of the format
    std::size_t length { 0 };
};

// Parses the directive that starts at format[0] == '%'.
constexpr Directive parse_directive(const char* format) {
    Directive d;
    std::size_t i = 1;
    for (;; ++i) {
        if (format[i] == '-')
            d.left = true;
        else if (format[i] == '0')
            d.zero = true;
        else if (format[i] == '#')
            d.alternate = true;
        else
            break;
    }
    for (; format[i] >= '0' && format[i] <= '9'; ++i)
        d.width = d.width * 10 + (format[i] - '0');
    if (format[i] == '.') {
        d.precision = 0;
        for (++i; format[i] >= '0' && format[i] <= '9'; ++i)
            d.precision = d.precision * 10 + (format[i] - '0');
    }
    if (format[i] == 'l' || format[i] == 'L') {
        d.is_long = true;
        ++i;
    } else if (format[i] == 'h') {
        ++i;
    }
    d.type = format[i];
    d.length = format[i] ? i + 1 : i;
    return d;
}

// The argument a directive consumes; false for "%%" and unknown letters.
constexpr bool takes_argument(char type, ArgKind& kind) {
    switch (type) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'c':
        kind = ArgKind::number;
        return true;
    case 's':
        kind = ArgKind::text;
        return true;
    default:
        return false;
    }
}

// Reached only when a check fails: a compile error naming the fault.
void format_directive_unknown();
void format_has_too_few_arguments();
void format_has_too_many_arguments();
void format_argument_is_not_a_number();
void format_argument_is_not_a_text();

template <class... Args>
class CheckedFormat {
public:
    template <class S>
        requires std::is_convertible_v<const S&, const char*>
    consteval CheckedFormat(const S& literal) : m_text(literal) {
        constexpr ArgKind kinds[] = { ArgKind::number, (is_text_arg<Args> ? ArgKind::text : ArgKind::number)... };
        constexpr bool valid[] = { true, (is_number_arg<Args> || is_text_arg<Args>)... };
        std::size_t next = 1;
        for (const char* p = m_text; *p; ++p) {
            if (*p != '%')
                continue;
            Directive d = parse_directive(p);
            ArgKind kind {};
            if (d.type == '%') {
                p += d.length - 1;
                continue;
            }
            if (!takes_argument(d.type, kind))
                format_directive_unknown();
            if (next > sizeof...(Args))
                format_has_too_few_arguments();
            if (!valid[next] || kinds[next] != kind)
                kind == ArgKind::number ? format_argument_is_not_a_number() : format_argument_is_not_a_text();
            ++next;
            p += d.length - 1;
        }
        if (next != sizeof...(Args) + 1)
            format_has_too_many_arguments();
    }
    constexpr const char* c_str() const { return m_text; }

private:
    const char* m_text;
};

template <class T>
using arg_type = std::decay_t<T>;

} // namespace win16_format

using WsprintfArgs = std::span<const win16_format::FormatArg>;

constexpr std::size_t WSPRINTF_LIMIT = 1024; // bytes written, the NUL included

int wvsprintf(LPSTR out, LPCSTR format, WsprintfArgs args);
// The same into a buffer of `size` bytes (at most WSPRINTF_LIMIT are used).
int wvsprintf(LPSTR out, std::size_t size, LPCSTR format, WsprintfArgs args);

// Into a char array the output is also kept within the array.
template <class Out, class... Args>
    requires(std::is_same_v<std::decay_t<Out>, char*>)
int wsprintf(Out&& out, win16_format::CheckedFormat<win16_format::arg_type<Args>...> format, const Args&... args) {
    const std::array<win16_format::FormatArg, sizeof...(Args)> list { win16_format::FormatArg(args)... };
    constexpr std::size_t size = std::is_array_v<std::remove_reference_t<Out>>
                                     ? std::extent_v<std::remove_reference_t<Out>>
                                     : WSPRINTF_LIMIT;
    return wvsprintf(out, size, format.c_str(), WsprintfArgs(list.data(), list.size()));
}

// ---- system -----------------------------------------------------------
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);
DWORD GetTickCount();
int MulDiv(int number, int numerator, int denominator);
void MessageBeep(UINT type);

// ---- memory -----------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);   // 0 on success, the handle when refused
DWORD GlobalSize(HGLOBAL mem);
UINT GlobalFlags(HGLOBAL mem);

// ---- atoms ------------------------------------------------------------
// String atoms are 0xC000-0xFFFF; "#123" and MAKEINTATOM(123) name the
// integer atom 123 (1-0xBFFF). Names hold at most 255 characters and match
// case-insensitively; every add counts a reference, every delete drops one.
#define MAKEINTATOM(i) reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i)))
ATOM AddAtom(LPCSTR name);
ATOM FindAtom(LPCSTR name);
UINT GetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM DeleteAtom(ATOM atom);        // 0 on success
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM GlobalDeleteAtom(ATOM atom);  // 0 on success

// ---- modules ----------------------------------------------------------
// LoadLibrary takes a bare module name ("ZELCOPY.DLL", "zelcopy", "IMGDF9.FLT";
// no extension means ".DLL") and looks only in the program's own directory,
// matching file names case-insensitively, for libNAME.so, then NAME.so, then
// the name as given. Failures: 2 no such file (or a name with a directory),
// 11 not a loadable object. GetProcAddress tries the name as given, then
// upper case, then lower case. GetModuleFileName gives the DOS form of the
// module's host path with its name as NAME.EXE or NAME.DLL; a NULL instance
// means the program.
HINSTANCE LoadLibrary(LPCSTR name);   // below 32 on failure
BOOL FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
HMODULE GetModuleHandle(LPCSTR name);

// ---- resources --------------------------------------------------------
// Copies at most size - 1 characters and a NUL; 0 when the id is missing.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
