// The maintenance library: fix files and their status, the daemon's options,
// the machine's maintenance class, logs and the return code of a fix run.
// C calls found by name; README.md beside this folder gives the files.
#pragma once

#include "win/types.h"

// A calendar date and a time of day as the fix records carry them.
struct date {
    WORD da_year; // 0: no date
    BYTE da_day;
    BYTE da_mon;
};
struct time {
    BYTE ti_min;
    BYTE ti_hour;
    BYTE ti_hund;
    BYTE ti_sec;
};

// The daemon's options. Defaults: 1, 1, 1800, 3600.
typedef struct OPTIONS {
    WORD bAutoFix;    // 0 or 1: the daemon applies due fixes by itself
    WORD bContinuous; // 0 or 1: it checks again every lSleepSecs
    LONG lSleepSecs;  // 60 to 3600
    LONG lRetrySecs;  // 3600 to 86400: a failed fix is tried again after this
} OPTIONS;

// One fix, as its fix file describes it and the status profile records it.
struct _FIXDATA {
    struct _FIXDATA* fdNext;
    char szProgAffected[40];
    char szPrereq[256];   // fix names separated by blanks
    char szFixProg[100];  // program word and arguments separated by blanks
    char szAbstract[256];
    char szPrompt[2048];
    short sFixNum;
    short sStatus;        // 1 applied, 2 not applied, 4 bypassed
    short sAutoAction;    // 1 the daemon may apply it, 4 not listed
    short sPosActions;    // 0x1 apply, 0x2 defer, 0x4 bypass
    short sClass;         // bit mask of the machine classes it is meant for
    short sLastError;
    struct date dateStart;
    struct time timeStart;
    struct date dateEnd;
    struct time timeEnd;
};
typedef struct _FIXDATA FIXDATA;

// One fix file.
struct _FIXINFO {
    struct _FIXDATA* fdFixes;
    struct _FIXINFO* fiNext;
    char szFilePath[260]; // fully qualified DOS path
    char szFileID[20];
    short bValid;
    LONG lFileLen;
    struct date dateFile;
    struct time timeFile;
};
typedef struct _FIXINFO FIXINFO;

// Results.
#define SERVANE_OK 0
#define SERVANE_NO_FIX_DIR 1        // READFIXFILES: the fix directory cannot be read
#define SERVANE_DAMAGED_FIX_FILE 6  // READFIXFILES: some fix files were left out (logged)
#define SERVANE_NOT_FOUND 1         // FINDFIX
#define SERVANE_BAD_OPTIONS 3       // SAVEOPTIONS: a value out of its range
#define SERVANE_PROFILE_ERROR 4     // READOPTIONS, SAVEOPTIONS: the profile cannot be used
#define SERVANE_WRITE_FAILED 1      // UPDATECOREINI
#define SERVANE_NO_CLASS 1          // GETTENDROCLASS
#define SERVANE_NO_RETURN_CODE 32001 // GETRETCODE: no file, or no number in it

// Values of sLastError.
#define FIXERR_NOT_FOUND 32000
#define FIXERR_NOT_STARTED 32002
#define FIXERR_DEFERRED 32003
#define FIXERR_TIMED_OUT 32004

// Kinds of LOGTENDRO.
#define TENDROLOG_APPLIED 1
#define TENDROLOG_BYPASSED 2

// The window class of the daemon's window: ISDAEMONSTARTED looks for it.
#define SERVANE_DAEMON_CLASS "TendroDaemon"

#ifdef __cplusplus
extern "C" {
#endif

WORD READFIXFILES(FIXINFO** head);                                          // 1
WORD READOPTIONS(OPTIONS* options);                                         // 2
WORD SAVEOPTIONS(const OPTIONS* options);                                   // 3
WORD FINDFIX(const char* name, FIXINFO* head, FIXINFO** file, FIXDATA** fix); // 4
void FREEFIXINFO(FIXINFO* head);                                            // 5
WORD UPDATECOREINI(const FIXINFO* file);                                    // 6
WORD CHECKFIXDATES(const FIXDATA* fix);                                     // 7
BYTE AREPREREQSAPPLIED(FIXINFO* head, const FIXINFO* file, const FIXDATA* fix); // 8
WORD GETTENDROCLASS(WORD* machineClass);                                    // 9
int STRCMPU(const char* a, const char* b);                                  // 10
WORD LOGTENDRO(WORD kind, const char* text);                                // 11
WORD LOGTEMPTENDRO(WORD message, const char* text);                         // 12
BYTE TENDROFILEEXISTS(const char* path);                                    // 13
WORD GETRETCODE(void);                                                      // 14
WORD CLEANRETCODE(void);                                                    // 18
BYTE ISDAEMONSTARTED(void);                                                 // 19

#ifdef __cplusplus
}
#endif
