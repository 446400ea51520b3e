// Drive and path helpers, the beep, and the library's entry and exit.
#pragma once

#include "win/types.h"

enum beep_t : WORD { BEEP_DEFAULT = 0, BEEP_WARN = 1 };

extern "C" {
char BOOTDRIVE();
char CURRDRIVE();
// 0: the current drive; 1..26: 'A'..'Z'; anything else '?'.
char DRIVELETTER(LONG n);
// 1..26 for 'A'..'Z' in either case, 0 otherwise.
LONG DRIVEINDEX(char letter);
WORD MAXPATHLENGTH();
void BEEP(WORD kind);
// The file along the path list in the environment variable; 0 when found
// (buffer holds the full name), else the buffer is all zero bytes.
WORD SEARCHPATH(const char* envvar, const char* file, char* buffer, WORD size);
// 0, 3 (a part of the path is missing), 5 (access denied) or 99.
WORD MAKEDIR(const char* path);
// 0, 15 (no such drive) or 3 (no such directory); on failure the drive
// current before stays current.
WORD CHANGEDIR(const char* path);

int LibMain(HINSTANCE instance, WORD data_segment, WORD heap_size, const char* command_line);
int WEP(int exit_code);
}
