// Texts of 16-bit units (the book engine's text form), the far and huge heap
// wrappers, the directory file list and a null-safe string comparison.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// ---- texts of 16-bit units, each ended by a 0 unit; all return dest -------
char16_t* u16strcpy(char16_t* dest, const char16_t* src);
// At most n units, stopping after a copied 0 and filling the rest of the n
// with 0; no terminator when the source has n units or more.
char16_t* u16strncpy(char16_t* dest, const char16_t* src, std::size_t n);
char16_t* u16strcat(char16_t* dest, const char16_t* src);
// At most n units of the source, then 0 units until n were written after the
// old end, then one more 0 unit.
char16_t* u16strncat(char16_t* dest, const char16_t* src, std::size_t n);
// 1, 0 or -1, comparing units as unsigned values; n of 0 or 1 compares the
// first units.
int u16strncmp(const char16_t* a, const char16_t* b, std::size_t n);
std::size_t u16strlen(const char16_t* text);

// ---- heaps ---------------------------------------------------------------
void* FarAlloc(std::size_t bytes);
void FarFree(void* block);
// Zero-filled, for blocks above 64 KB; null when count x size overflows or
// memory runs out.
void* HugeAlloc(std::size_t count, std::size_t element_size);
void HugeFree(void* block);

// ---- file lists ----------------------------------------------------------
struct FileListNode {
    char name[9];      // base name, up to 8 characters
    char extension[4]; // without the point, up to 3 characters
    FileListNode* next;
};

// The normal files matching directory\name.extension (wildcards allowed),
// the last found first. Null when nothing matches (count unchanged), when the
// name pattern has more than 8 characters or the extension pattern 4 or
// more, or when memory runs out. Names that do not fit 8.3 are left out.
FileListNode* BuildFileList(const char* directory, const char* name, const char* extension, WORD* count);
int FreeFileList(FileListNode* head);

// Both null: 0; only a null: 1; only b null: -1; else lstrcmp.
int SafeStrCmp(const char* a, const char* b);
