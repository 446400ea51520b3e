// The DDE management library: string and data handles, service names,
// conversations and client transactions between programs of one desktop.
#pragma once

#include "win/types.h"

using HCONV = DWORD;
using HSZ = DWORD;
using HDDEDATA = DWORD;
using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT fmt, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data, DWORD data1,
                                 DWORD data2);

// transaction types
#define XCLASS_BOOL 0x1000
// The class bits tell what the callback's return value means: a yes or no, a data handle, DDE_
// flags, or nothing for a notification.
#define XCLASS_DATA 0x2000
#define XCLASS_FLAGS 0x4000
#define XCLASS_NOTIFICATION 0x8000
#define XTYPF_NOBLOCK 0x0002
#define XTYP_ERROR (0x0000 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_ADVDATA (0x0010 | XCLASS_FLAGS)
#define XTYP_ADVREQ (0x0020 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_ADVSTART (0x0030 | XCLASS_BOOL)
#define XTYP_ADVSTOP (0x0040 | XCLASS_NOTIFICATION)
#define XTYP_EXECUTE (0x0050 | XCLASS_FLAGS)
// Number, class and modifier share one word: 0x0060 | 0x1000 | 0x0002 = 0x1062. Compare the type
// as a whole; masking with 0xF000 leaves the class alone.
#define XTYP_CONNECT (0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK)
#define XTYP_CONNECT_CONFIRM (0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_XACT_COMPLETE (0x0080 | XCLASS_NOTIFICATION)
#define XTYP_POKE (0x0090 | XCLASS_FLAGS)
#define XTYP_REGISTER (0x00A0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_REQUEST (0x00B0 | XCLASS_DATA)
#define XTYP_DISCONNECT (0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_UNREGISTER (0x00D0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_WILDCONNECT (0x00E0 | XCLASS_DATA | XTYPF_NOBLOCK)

// acknowledgement flags
#define DDE_FACK 0x8000
#define DDE_FBUSY 0x4000
// Zero, so it is recognised by the absence of DDE_FACK, not by a mask.
#define DDE_FNOTPROCESSED 0x0000

// DdeInitialize flags
#define APPCLASS_STANDARD 0x00000000L
#define APPCMD_CLIENTONLY 0x00000010L
#define CBF_FAIL_SELFCONNECTIONS 0x00001000L
#define CBF_FAIL_CONNECTIONS 0x00002000L
#define CBF_FAIL_ADVISES 0x00004000L
#define CBF_FAIL_EXECUTES 0x00008000L
#define CBF_FAIL_POKES 0x00010000L
#define CBF_FAIL_REQUESTS 0x00020000L
// Exactly the six CBF_FAIL_ bits above together, 0x1000 to 0x20000; a new one among them would
// have to be added here.
#define CBF_FAIL_ALLSVRXACTIONS 0x0003F000L
#define CBF_SKIP_CONNECT_CONFIRMS 0x00040000L
#define CBF_SKIP_REGISTRATIONS 0x00080000L
#define CBF_SKIP_UNREGISTRATIONS 0x00100000L
#define CBF_SKIP_DISCONNECTS 0x00200000L

// DdeNameService
#define DNS_REGISTER 0x0001
#define DNS_UNREGISTER 0x0002

// errors
#define DMLERR_NO_ERROR 0
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_INVALIDPARAMETER 0x4006
#define DMLERR_NO_CONV_ESTABLISHED 0x400A
#define DMLERR_NOTPROCESSED 0x4009
#define DMLERR_SERVER_DIED 0x400E

#define CP_WINANSI 1004
#define CF_TEXT 1
// Not a duration: the transaction returns at once and its outcome reaches the callback later as
// XTYP_XACT_COMPLETE.
#define TIMEOUT_ASYNC 0xFFFFFFFFUL

// Returns a DMLERR_ code, so 0 is success, the reverse of the BOOL calls here. Set *inst to 0
// before a first call; it receives the id that the other calls take.
UINT DdeInitialize(LPDWORD inst, PFNCALLBACK callback, DWORD flags, DWORD reserved);
BOOL DdeUninitialize(DWORD inst);
UINT DdeGetLastError(DWORD inst);
HDDEDATA DdeNameService(DWORD inst, HSZ service, HSZ reserved, UINT command);

// Each handle created here is to be released with DdeFreeStringHandle, under the same instance.
HSZ DdeCreateStringHandle(DWORD inst, LPCSTR text, int codePage);
BOOL DdeFreeStringHandle(DWORD inst, HSZ hsz);
DWORD DdeQueryString(DWORD inst, HSZ hsz, LPSTR buffer, DWORD size, int codePage);

// Gives 0 when no conversation comes about, with the reason in DdeGetLastError.
HCONV DdeConnect(DWORD inst, HSZ service, HSZ topic, LPVOID context);
BOOL DdeDisconnect(HCONV conv);
// Poke and request. For a poke, data and size give the bytes.
HDDEDATA DdeClientTransaction(LPBYTE data, DWORD size, HCONV conv, HSZ item, UINT format, UINT type, DWORD timeout,
                              LPDWORD result);

HDDEDATA DdeCreateDataHandle(DWORD inst, LPBYTE source, DWORD size, DWORD offset, HSZ item, UINT format, UINT flags);
// The offset allows reading in pieces: with a 100-byte buffer, 250 bytes take offsets 0, 100 and
// 200, the last yielding 50.
DWORD DdeGetData(HDDEDATA data, LPBYTE buffer, DWORD size, DWORD offset);
BOOL DdeFreeDataHandle(HDDEDATA data);
