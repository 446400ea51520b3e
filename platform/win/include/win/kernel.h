// Kernel services: strings in code page 1252, formatting, code-page
// conversion, memory, atoms, modules and string resources.
#pragma once

#include "win/types.h"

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

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);   // 0 on success, the handle when refused
DWORD GlobalSize(HGLOBAL mem);
UINT GlobalFlags(HGLOBAL mem);

// ---- atoms ------------------------------------------------------------
ATOM AddAtom(LPCSTR name);
ATOM FindAtom(LPCSTR name);
UINT GetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM DeleteAtom(ATOM atom);        // 0 on success
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM GlobalDeleteAtom(ATOM atom);  // 0 on success

// ---- modules ----------------------------------------------------------
HINSTANCE LoadLibrary(LPCSTR name);   // below 32 on failure
BOOL FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
HMODULE GetModuleHandle(LPCSTR name);

// ---- resources --------------------------------------------------------
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
