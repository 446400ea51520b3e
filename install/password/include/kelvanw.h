// The change-password library: its exports, the calls over NETAPI.DLL
// (loaded for each operation), the domain lists of the profiles, the
// whole-string splitter and NewPassword, the user with the domains to use.
#pragma once

#include "win/types.h"

#ifdef __cplusplus
#include "starview/string.h"
#include "starview/typed_list.h"

extern "C" {
#endif

// Selectors of LOADNETAPIFUNCTION.
#define NETAPI_WKSTAGETINFO 1
#define NETAPI_GETDCNAME 4
#define NETAPI_USERMODALSGET 5
#define NETAPI_USERGETINFO 6
#define NETAPI_USERPASSWORDSET 10

// The library's own status: NETAPI.DLL or the entry it needs is missing.
#define KELVAN_NO_NETAPI 3
// CHANGEPASSWORD's status when the domain's controller cannot be found.
#define KELVAN_NO_CONTROLLER 2

// Loads NETAPI.DLL into *library (also when the entry is missing; the caller
// frees it) and answers 1 when it holds the entry of `selector`, else 0. A
// failed load shows the load-failure box and leaves *library below 33.
WORD LOADNETAPIFUNCTION(unsigned selector, HINSTANCE* library);
// The workstation's user (into at least 21 characters) and logon domain
// (into at least 16), each written only when the network gives one.
WORD FINDNETWORKINFO(char* user, char* domain);
// The controller of `domain` (a leading two backslashes are skipped).
WORD GETDCNAME(const char* domain, char* dcname, unsigned size);
WORD CHANGEPASSWORD(const char* domain, const char* user, const char* oldpassword, const char* newpassword);
// The password's age in days and the days left before it expires
// (0xFFFFFFFF: it never expires).
WORD QUERYPASSWORDAGE(const char* domain, const char* user, DWORD* age, DWORD* daysleft);
// The domain texts, into at least 256 characters (a longer text is cut to
// 255); the library itself reads them whole.
WORD QUERYCOREDOMAIN(char* out, const char* logondomain);
WORD QUERYKORVEXDOMAIN(char* out);
WORD UPDATECOREDOMAIN(const char* text);
// The next piece of `text` cut at the whole string `delimiter`; a null text
// continues the previous one (per thread); null at the end.
char* MYSTRTOK(char* text, const char* delimiter);

// The exports of the library for the programs that use it.
// 1 while the change-password dialog runs, else 0.
WORD NP_ISKELVANAPPDLGACTIVE(void);
// The days before expiry the user wants to be warned, kept in the default
// profile ([Kelvan] MINALERTDAYS, 5 when not set).
WORD NP_SETMINALERTDAYS(WORD days);
WORD NP_GETMINALERTDAYS(void);
// 0 when the password expires within `alertdays` days (or has expired) on
// some domain, 2 when it is older than `maxage` days on some domain, else 1;
// the first domain of the list that meets one of them decides.
WORD NP_QUERYPASSWORDAGE(WORD maxage, WORD alertdays);
// Runs the change-password dialog modally inside the calling StarView
// application; returns at once while the dialog already runs.
void NP_KELVANAPPDLG(void);

#ifdef __cplusplus
} // extern "C"

// The logged-on user and the domains to work on, taken when it is made.
class NewPassword {
public:
    NewPassword();
    NewPassword(const NewPassword&) = delete;
    NewPassword& operator=(const NewPassword&) = delete;

    String GetUserId() const { return UserId; }
    // Appends a copy of every domain to `list`.
    void GetDomainList(TList<String>& list) const;
    // Replaces the domains (in memory only) with copies of `list`'s.
    void SetDomainList(const TList<String>& list);

    bool operator!() const { return bValid == 0; }
    operator const void*() const { return bValid ? this : nullptr; }

private:
    BYTE bValid { 1 };
    String UserId;
    TList<String> tlistCoreDomain;
};
#endif
