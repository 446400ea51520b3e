// Win16 scalar and handle types as the programs use them.
// Handles are 16-bit values, unique on the desktop among live objects, because
// the programs pack them into message words.
#pragma once

#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT
#define _far
#define _near
#define _export

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;
using WPARAM = WORD;
using LPARAM = LONG;
using LRESULT = LONG;
using ATOM = WORD;

using HANDLE = WORD;
using HWND = WORD;
using HINSTANCE = WORD;
using HMODULE = WORD;
using HGLOBAL = WORD;
using HLOCAL = WORD;
using HMENU = WORD;
using HICON = WORD;
using HCURSOR = WORD;
using HBITMAP = WORD;
using HBRUSH = WORD;
using HPEN = WORD;
using HFONT = WORD;
using HDC = WORD;
using HRGN = WORD;
using HPALETTE = WORD;
using HGDIOBJ = WORD;
using HACCEL = WORD;
using HRSRC = WORD;
using HTASK = WORD;
using HFILE = int;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;

using FARPROC = void (*)();
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

#ifndef TRUE
// BOOL is a plain int, so a nonzero result other than 1 passes an if but does not equal TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// HFILE is an int, unlike the WORD handles; kept in a WORD, -1 would become 65535 and no longer
// equal this.
#define HFILE_ERROR (-1)

// The result is unsigned: a coordinate of -5 packed into a message comes out as 65531 until it is
// cast to a signed 16-bit type.
constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high word is widened to DWORD before the shift, since a WORD promotes to int and 0x8000 <<
// 16 would not fit one. MAKELONG(0x1234, 0x8000) has the bits 0x80001234, a negative LONG.
constexpr LONG MAKELONG(WORD lo, WORD hi) { return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
// The casts keep the low 16 bits of each argument, so (0, -1) gives 0xFFFF0000.
#define MAKELPARAM(lo, hi) MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))
#define MAKELRESULT(lo, hi) MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))

// The fields are ints, so packing a point into an LPARAM drops all but 16 bits of each.
struct POINT {
    int x;
    int y;
};
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
struct SIZE {
    int cx;
    int cy;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
