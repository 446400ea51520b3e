// The environment library: version text, numbered messages from the message
// file, path search, named settings, profile files opened by handle (with
// binary values), log pruning and the message boxes of the install group.
// Exports have C linkage and are found by name. See README.md beside this
// folder for the message-file format, the profile-handle model and settings.
#pragma once

#include "win/types.h"

#ifdef __cplusplus
#include "starview/message_box.h"

#include <string>
#endif

// The version text every caller requires.
#define ZELENV_VERSION "2.00"

// Retrieval results of ZELGETMESSAGE (0 = the buffer holds the message).
#define ZELMSG_OK 0
#define ZELMSG_BAD_ARGUMENT 1       // null buffer or length, size 0
#define ZELMSG_FILE_NOT_FOUND 2     // the message file is nowhere to be found
#define ZELMSG_FILE_UNREADABLE 5    // found but cannot be read
#define ZELMSG_NOT_FOUND 6          // the file holds no text for the number

// Results of ZELSEARCHPATH.
#define ZELSP_FOUND 0
#define ZELSP_NOT_FOUND 2
#define ZELSP_BAD_ARGUMENT 1
#define ZELSP_BAD_PATH 3 // an unusable directory in the list, without ZELSP_SKIPBAD
#define ZELSP_BUFFER_TOO_SMALL 7

// ZELSEARCHPATH flags (the callers pass 7: all three).
#define ZELSP_CURDIR 0x1 // look in the current DOS directory first
#define ZELSP_ENVVAR 0x2 // the path argument names an environment variable
#define ZELSP_SKIPBAD 0x4 // an unusable directory in the list is skipped, not an error

// Results of GETINFO (0 = the buffer holds the value).
#define ZELINFO_OK 0
#define ZELINFO_BAD_ARGUMENT 1
#define ZELINFO_UNKNOWN 2          // no such setting
#define ZELINFO_BUFFER_TOO_SMALL 3 // *size receives the size needed

// Answers of a box's Execute.
#define ZELBOX_OK 1
#define ZELBOX_YES 2
#define ZELBOX_NO 3

#ifdef __cplusplus
class Window; // the class library's window, the boxes' parent
#else
typedef struct Window Window;
#endif

#ifdef __cplusplus
class ZelBox;
extern "C" {
#else
typedef struct ZelBox ZelBox;
#endif

// Writes the version text (at most 80 characters with its NUL).
void ZELGETVERSION(char* buffer);

// Adds an About item to the system menu of the dialog `parent`; choosing it
// shows the about box (as ZelAboutBox). Nothing is shown now; a null parent
// gets nothing.
void ZELABOUTDLG(Window* parent, const char* title, const char* version, WORD reserved);

// Fetches message `number` from `file` (a bare name is looked for beside the
// library, then in the DOS machine's C:\WINDOWS) into `buffer` (NUL ended,
// cut to size - 1 characters), replacing %1..%9 with inserts[0..8] (one
// beyond `count` stays as written); the text's length goes to *length.
// Returns ZELMSG_OK or a ZELMSG_ code.
WORD ZELGETMESSAGE(const char* const* inserts, WORD count, char* buffer, WORD size, WORD number,
                   const char* file, WORD* length);

// Removes from the log `name` (a DOS path, or a bare name NAME for the file
// NAME.LOG in the directory of the setting "TEMP") every line whose leading
// date "YYYY-MM-DD" is more than `days` days before today. Answers 0 or a
// DOS error code; a missing log is nothing to prune.
WORD ZELLOGFILEPRUNE(const char* name, WORD reserved, WORD days);

// Looks for `file` in the ';'-separated DOS path list (named by the
// environment variable `path` with ZELSP_ENVVAR); the fully qualified DOS
// name goes to buffer. Returns a ZELSP_ result.
WORD ZELSEARCHPATH(DWORD flags, const char* path, const char* file, DWORD reserved, char* buffer,
                   DWORD size);

// Profile files by handle; handle 0 stands for the default profile (the file
// named by the setting "INIFILE"). ZELOPENPROFILE answers 0 on failure.
DWORD ZELOPENPROFILE(DWORD reserved, const char* file);
BOOL ZELCLOSEPROFILE(DWORD handle);
LONG ZELQUERYPROFILEINT(DWORD handle, const char* section, const char* key, LONG def);
// Copies the key's text (up to its first NUL byte), or the default for a
// missing key (an empty text for a null default): at most `size` bytes, a
// NUL added when room is left, so a caller passes a buffer one larger than
// the size ZELQUERYPROFILESIZE gave. Answers the length copied.
DWORD ZELQUERYPROFILESTRING(DWORD handle, const char* section, const char* key, const char* def,
                            char* buffer, DWORD size);
// Non-zero when the key exists; *size receives its data size (a text written
// by ZELWRITEPROFILESTRING counts its NUL). With a null or
// empty key: non-zero when the section has keys, *size the size of its key
// list (each name NUL ended, one more NUL at the end).
BOOL ZELQUERYPROFILESIZE(DWORD handle, const char* section, const char* key, DWORD* size);
// Copies the key's data (binary, NUL bytes kept) or, with a null or empty
// key, the key list. *size gives the buffer's size and receives the size
// copied; non-zero on success (the whole value fitted).
BOOL ZELQUERYPROFILEDATA(DWORD handle, const char* section, const char* key, void* buffer,
                         DWORD* size);
// Writes binary data; null data with length 0 deletes the key (a null or
// empty key with them deletes the section). Non-zero on success.
BOOL ZELWRITEPROFILEDATA(DWORD handle, const char* section, const char* key, const void* data,
                         DWORD length);
BOOL ZELWRITEPROFILEINT(DWORD handle, const char* section, const char* key, LONG value);
// A null text deletes the key. Non-zero on success.
BOOL ZELWRITEPROFILESTRING(DWORD handle, const char* section, const char* key, const char* text);

// A named setting ("INIFILE", "OLDCONFIG", "TEMP", "LOCAL", "REMOTE", or
// any other the machine's settings hold). *size gives the buffer's size and
// receives the value's length. Returns a ZELINFO_ result.
WORD GETINFO(const char* name, char* buffer, DWORD* size);

// Message boxes built from message `number` with up to nine inserts (null
// inserts count as empty). The caller runs them with Execute and deletes them.
ZelBox* ZelQueryBox(Window* parent, WORD style, const char* caption, WORD number, const char* i1,
                    const char* i2, const char* i3, const char* i4, const char* i5, const char* i6,
                    const char* i7, const char* i8, const char* i9);
ZelBox* ZelInfoBox(Window* parent, const char* caption, WORD number, const char* i1, const char* i2,
                   const char* i3, const char* i4, const char* i5, const char* i6, const char* i7,
                   const char* i8, const char* i9);
ZelBox* ZelErrorBox(Window* parent, WORD style, const char* caption, WORD number, const char* i1,
                    const char* i2, const char* i3, const char* i4, const char* i5, const char* i6,
                    const char* i7, const char* i8, const char* i9);
ZelBox* ZelAboutBox(Window* parent, const char* title, const char* version, WORD number);

#ifdef __cplusplus
} // extern "C"

// `message` is a plain box with a text of the caller's (no message number),
// which a library without a window of its own shows the same way.
enum class ZelBoxKind { query, info, error, about, message };

// What a box shows: its kind, style (a plain box's MB_ bits), caption (the about box's title), message number (the about
// box's number, 0 for a plain message box) and the finished text (the
// about box's version).
struct ZelBoxRequest {
    ZelBoxKind kind { ZelBoxKind::info };
    WORD style { 0 };
    std::string caption;
    WORD number { 0 };
    std::string text;
};

// A box built by the library: a message box of the class library over the
// parent. Execute shows it modally (a query with Yes and No, No the
// default; information, error and about boxes with OK; a plain box in its
// own style), its message number the help context F1 asks for, and answers
// ZELBOX_YES, ZELBOX_NO or ZELBOX_OK; the window layer's answerer records
// and answers it in tests.
class ZelBox : public MessBox {
public:
    explicit ZelBox(ZelBoxRequest request, Window* parent = nullptr);
    ~ZelBox() override;
    ZelBox(const ZelBox&) = delete;
    ZelBox& operator=(const ZelBox&) = delete;

    short Execute();
    const ZelBoxRequest& Request() const { return m_request; }

private:
    ZelBoxRequest m_request;
};
#endif
