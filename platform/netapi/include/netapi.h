// The network-accounts provider loaded as NETAPI.DLL: the workstation's user
// and logon domain, domain controllers, password ages and password changes.
// Entries have C linkage and lower-case names; README.md gives the data.
#pragma once

#include "win/types.h"

// Statuses (0 = success). README.md says when each is answered.
#define NETAPI_OK 0
#define NETAPI_ACCESS_DENIED 5          // the domain file cannot be written
#define NETAPI_NOT_AVAILABLE 51         // the controller does not answer
#define NETAPI_BAD_NETPATH 53           // no such controller, or the network is down
#define NETAPI_NETWORK_BUSY 54          // the network is busy, or the domain stays locked
#define NETAPI_UNEXPECTED_ERROR 59      // the domain's data is damaged
#define NETAPI_WRONG_PASSWORD 86        // the old password is not correct
#define NETAPI_INVALID_LEVEL 124        // a record level the entry does not give
#define NERR_BufTooSmall 2123           // the buffer cannot hold the record
#define NETAPI_REQUESTER_STOPPED 2138   // the workstation's network software is not started
#define NETAPI_BAD_NEW_PASSWORD 2203    // the new password is not a valid password
#define NETAPI_USER_NOT_FOUND 2221
#define NETAPI_ACCOUNT_EXPIRED 2239
#define NETAPI_PASSWORD_IN_HISTORY 2244 // the new password was used recently
#define NETAPI_PASSWORD_TOO_SHORT 2245
#define NETAPI_PASSWORD_TOO_RECENT 2246 // the password may not be changed yet
#define NETAPI_DC_NOT_FOUND 2453        // the domain has no controller that can be found

// A maximum password age meaning passwords never expire.
#define TIMEQ_FOREVER 0xFFFFFFFFu

// Limits of names and passwords.
#define NETAPI_DOMAIN_MAX 15
#define NETAPI_USER_MAX 20
#define NETAPI_PASSWORD_MAX 14

// Level 10 of the workstation record.
struct wksta_info_10 {
    char wki10_username[NETAPI_USER_MAX + 1];
    char wki10_logon_domain[NETAPI_DOMAIN_MAX + 1];
};

// Level 11 of the user record.
struct user_info_11 {
    char usri11_name[NETAPI_USER_MAX + 1];
    DWORD usri11_password_age; // seconds since the password was set
};

// Level 0 of the domain's user modals (its password rules).
struct user_modals_info_0 {
    DWORD usrmod0_max_passwd_age; // seconds, TIMEQ_FOREVER: never expires
    DWORD usrmod0_min_passwd_age; // seconds before a password may change again
    WORD usrmod0_min_passwd_len;
    WORD usrmod0_password_hist_len;
};

#ifdef __cplusplus
extern "C" {
#endif

// `server` must be null or empty (this workstation).
WORD netwkstagetinfo(const char* server, WORD level, char* buffer, WORD size, WORD* available);
// The controller of `domain` as "\\NAME"; `server` null or empty.
WORD netgetdcname(const char* server, const char* domain, char* buffer, WORD size);
// `server` is a controller name as netgetdcname gives it.
WORD netusermodalsget(const char* server, WORD level, char* buffer, WORD size, WORD* available);
// A null buffer or a size too small answers NERR_BufTooSmall with the size
// needed in *available.
WORD netusergetinfo(const char* server, const char* user, WORD level, char* buffer, WORD size, WORD* available);
WORD netuserpasswordset(const char* server, const char* user, const char* oldPassword, const char* newPassword);

#ifdef __cplusplus
}
#endif

// The entries' types, for callers that look them up with GetProcAddress.
typedef WORD (*NETWKSTAGETINFOPROC)(const char*, WORD, char*, WORD, WORD*);
typedef WORD (*NETGETDCNAMEPROC)(const char*, const char*, char*, WORD);
typedef WORD (*NETUSERMODALSGETPROC)(const char*, WORD, char*, WORD, WORD*);
typedef WORD (*NETUSERGETINFOPROC)(const char*, const char*, WORD, char*, WORD, WORD*);
typedef WORD (*NETUSERPASSWORDSETPROC)(const char*, const char*, const char*, const char*);
