// Drive and path helpers over the DOS machine, the beep, and the library's
// entry and exit.
#include "kit/drive_path.h"

#include "kit/kit_base.h"

#include "win/dos.h"
#include "win/kernel.h"
#include "zelenvw.h"

#include <cstring>

// Converts between drive letters and 1-based drive numbers, and reduces the dos layer's error
// codes to small result numbers where 0 is success. CURRDRIVE relies on DRIVELETTER and CHANGEDIR
// on DRIVEINDEX, so both use the same numbering, A as 1. The one value stored is the instance
// handle, which a function run at load time passes through LibMain into KitBase.
char BOOTDRIVE() { return 'C'; }

char CURRDRIVE() { return DRIVELETTER(0); }

char DRIVELETTER(LONG n) {
    // 0 asks for the current drive: with C: current, 0 becomes 3 and 'A' + 3 - 1 gives 'C'.
    if (n == 0)
        n = dos::get_drive();
    if (n < 1 || n > 26)
        return '?';
    return static_cast<char>('A' + n - 1);
}

LONG DRIVEINDEX(char letter) {
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A' + 1;
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a' + 1;
    return 0;
}

WORD MAXPATHLENGTH() { return static_cast<WORD>(dos::MAX_PATH_LENGTH); }

void BEEP(WORD) { MessageBeep(0); }

WORD SEARCHPATH(const char* envvar, const char* file, char* buffer, WORD size) {
    WORD r = ZELSEARCHPATH(7, envvar, file, 0, buffer, size);
    // On failure the whole buffer is zeroed, so it reads as an empty text.
    if (r != 0 && buffer)
        std::memset(buffer, 0, size);
    return r;
}

WORD MAKEDIR(const char* path) {
    switch (dos::make_dir(path ? path : "")) {
    case dos::ERR_OK:
        return 0;
    case dos::ERR_PATH_NOT_FOUND:
    case dos::ERR_FILE_NOT_FOUND:
        return 3;
    case dos::ERR_ACCESS_DENIED:
    case dos::ERR_FILE_EXISTS:
        return 5;
    default:
        return 99;
    }
}

WORD CHANGEDIR(const char* path) {
    // A path such as D:\X switches the drive before its directory is tried, so the old drive is
    // kept to go back to when either step fails.
    const int before = dos::get_drive();
    const std::string_view p = path ? path : "";
    WORD result = 0;
    if (p.size() >= 2 && p[1] == ':') {
        LONG drive = DRIVEINDEX(p[0]);
        if (drive == 0 || dos::set_drive(drive) != dos::ERR_OK)
            result = 15;
    }
    if (result == 0 && dos::change_dir(p) != dos::ERR_OK)
        result = 3;
    if (result != 0)
        dos::set_drive(before);
    return result;
}

int LibMain(HINSTANCE instance, WORD, WORD, const char*) {
    KitBase::hInstance = instance;
    return 1;
}

int WEP(int) { return 1; }

// The library entry runs when the library is loaded, as the system's loader
// would call it.
[[gnu::constructor]] static void kit_library_loaded() {
    LibMain(GetModuleHandle("ZELIKITW"), 0, 0, "");
}
