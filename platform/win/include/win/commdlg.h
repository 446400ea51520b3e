// The common dialogs: open and save file names, fonts, colours, printing
// and print set-up, and the extended error of the last of them.
#pragma once

#include "win/commdlg_ids.h"
#include "win/gdi.h"
#include "win/types.h"
#include "win/user_messages.h"

using LPCCHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

// ---- open and save ---------------------------------------------------------
struct OPENFILENAME {
    // The caller sets this to sizeof(OPENFILENAME) before the call; CDERR_STRUCTSIZE is the code
    // for a wrong size.
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;       // "Text (*.txt)\0*.txt\0" pairs, ended by an empty one
    // Writable, unlike lpstrFilter, so a string literal will not do; nMaxCustFilter gives the
    // buffer's size.
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;       // 1-based; 0 = the custom filter
    // Read as the name first shown and written with the choice, so it must hold a terminated
    // string before the call, with a zero first byte for no name. nMaxFile is its size, and
    // FNERR_BUFFERTOOSMALL the code when the choice does not fit.
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    // Both offsets index lpstrFile: for "C:\DIR\NAME.TXT" nFileOffset is 7 (the N) and
    // nFileExtension is 12 (the first T after the dot).
    UINT nFileOffset;
    UINT nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_SHOWHELP 0x00000010L
#define OFN_ENABLEHOOK 0x00000020L
#define OFN_ENABLETEMPLATE 0x00000040L
#define OFN_ENABLETEMPLATEHANDLE 0x00000080L
#define OFN_NOVALIDATE 0x00000100L
#define OFN_ALLOWMULTISELECT 0x00000200L
// An answer, not a request: set on return when the chosen extension differs from lpstrDefExt.
#define OFN_EXTENSIONDIFFERENT 0x00000400L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L
#define OFN_CREATEPROMPT 0x00002000L
#define OFN_SHAREAWARE 0x00004000L
#define OFN_NOREADONLYRETURN 0x00008000L
// The one OFN_ bit above bit 15, so Flags must not pass through a 16-bit variable on its way.
#define OFN_NOTESTFILECREATE 0x00010000L

// What a hook answers to SHAREVISTRING.
#define OFN_SHAREFALLTHROUGH 2
// The three answers are plain values, not bits. A hook that returns 0 for what it does not handle
// thereby answers OFN_SHAREWARN.
#define OFN_SHARENOWARN 1
#define OFN_SHAREWARN 0

// Registered messages the dialogs send their hooks (and HELPMSGSTRING
// their owners).
#define LBSELCHSTRING "commdlg_LBSelChangedNotify"
// These names become message numbers through RegisterWindowMessage at run time, so a hook compares
// them with if, not as case labels.
#define SHAREVISTRING "commdlg_ShareViolation"
#define FILEOKSTRING "commdlg_FileNameOK"
#define HELPMSGSTRING "commdlg_help"

// LBSELCHSTRING's HIWORD(lParam).
#define CD_LBSELNOITEMS (-1)
#define CD_LBSELCHANGE 0
#define CD_LBSELSUB 1
#define CD_LBSELADD 2

// FALSE covers both a cancel and a failure; CommDlgExtendedError tells them apart. The call only
// yields a name and opens no file for the program.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// ---- colours -----------------------------------------------------------------
struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    // Typed HWND here, where the other dialogs' structures have HINSTANCE.
    HWND hInstance;
    // The colour first selected when CC_RGBINIT is set, and the chosen one on return.
    COLORREF rgbResult;
    COLORREF* lpCustColors; // 16 entries
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

#define CC_RGBINIT 0x00000001L
#define CC_FULLOPEN 0x00000002L
#define CC_PREVENTFULLOPEN 0x00000004L
#define CC_SHOWHELP 0x00000008L
// The same option has another bit in each dialog: the hook is 0x10 here, 0x20 in OFN_ and 0x08 in
// CF_, so flags cannot be carried from one structure to another.
#define CC_ENABLEHOOK 0x00000010L
#define CC_ENABLETEMPLATE 0x00000020L
#define CC_ENABLETEMPLATEHANDLE 0x00000040L

BOOL ChooseColor(CHOOSECOLOR* cc);

// ---- fonts ---------------------------------------------------------------------
struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;            // the printer's, for CF_PRINTERFONTS
    // The result goes here; it is also read as the starting choice when CF_INITTOLOGFONTSTRUCT is
    // set, and must then be filled in first.
    LOGFONT* lpLogFont;
    int iPointSize;     // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    UINT nFontType;
    // The size limits count only with CF_LIMITSIZE and are in whole points, unlike iPointSize,
    // where 12 points is 120. CFERR_MAXLESSTHANMIN is for a maximum below the minimum.
    int nSizeMin;
    int nSizeMax;
};
using LPCHOOSEFONT = CHOOSEFONT*;

#define CF_SCREENFONTS 0x00000001L
#define CF_PRINTERFONTS 0x00000002L
// Two bits, value 3: a nonzero Flags & CF_BOTH means at least one source was asked for, and only
// equality with CF_BOTH means both.
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004L
#define CF_ENABLEHOOK 0x00000008L
#define CF_ENABLETEMPLATE 0x00000010L
#define CF_ENABLETEMPLATEHANDLE 0x00000020L
#define CF_INITTOLOGFONTSTRUCT 0x00000040L
#define CF_USESTYLE 0x00000080L
#define CF_EFFECTS 0x00000100L
#define CF_APPLY 0x00000200L
#define CF_ANSIONLY 0x00000400L
#define CF_NOVECTORFONTS 0x00000800L
#define CF_NOSIMULATIONS 0x00001000L
#define CF_LIMITSIZE 0x00002000L
#define CF_FIXEDPITCHONLY 0x00004000L
#define CF_WYSIWYG 0x00008000L
#define CF_FORCEFONTEXIST 0x00010000L
#define CF_SCALABLEONLY 0x00020000L
#define CF_TTONLY 0x00040000L
#define CF_NOFACESEL 0x00080000L
#define CF_NOSTYLESEL 0x00100000L
#define CF_NOSIZESEL 0x00200000L

// nFontType
#define SIMULATED_FONTTYPE 0x8000
// These bits combine: a bold italic screen font is 0x2000 | 0x0100 | 0x0200 = 0x2300.
#define PRINTER_FONTTYPE 0x4000
#define SCREEN_FONTTYPE 0x2000
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400

// Sent to the font dialog: fills the LOGFONT at lParam with the choice so far.
#define WM_CHOOSEFONT_GETLOGFONT (WM_USER + 1)

BOOL ChooseFont(CHOOSEFONT* cf);

// ---- printing ----------------------------------------------------------------------
struct PRINTDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    // Global memory handles, 0 when the caller has none. The dialog may allocate or replace them,
    // so the caller must use the values found after the call and free those.
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    // Filled in for PD_RETURNDC or PD_RETURNIC; the caller then owns the DC and deletes it.
    HDC hDC;
    DWORD Flags;
    UINT nFromPage;
    UINT nToPage;
    UINT nMinPage;
    UINT nMaxPage;
    UINT nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnPrintHook;
    LPCCHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
using LPPRINTDLG = PRINTDLG*;

// Zero, so no mask test finds it: all pages means that neither PD_SELECTION nor PD_PAGENUMS is
// set.
#define PD_ALLPAGES 0x00000000L
#define PD_SELECTION 0x00000001L
#define PD_PAGENUMS 0x00000002L
#define PD_NOSELECTION 0x00000004L
#define PD_NOPAGENUMS 0x00000008L
#define PD_COLLATE 0x00000010L
#define PD_PRINTTOFILE 0x00000020L
#define PD_PRINTSETUP 0x00000040L
#define PD_NOWARNING 0x00000080L
#define PD_RETURNDC 0x00000100L
#define PD_RETURNIC 0x00000200L
// Asks for the default printer without showing a dialog; hDevMode and hDevNames must be 0 on
// entry.
#define PD_RETURNDEFAULT 0x00000400L
#define PD_SHOWHELP 0x00000800L
#define PD_ENABLEPRINTHOOK 0x00001000L
#define PD_ENABLESETUPHOOK 0x00002000L
#define PD_ENABLEPRINTTEMPLATE 0x00004000L
#define PD_ENABLESETUPTEMPLATE 0x00008000L
#define PD_ENABLEPRINTTEMPLATEHANDLE 0x00010000L
#define PD_ENABLESETUPTEMPLATEHANDLE 0x00020000L
#define PD_USEDEVMODECOPIES 0x00040000L
#define PD_DISABLEPRINTTOFILE 0x00080000L
#define PD_HIDEPRINTTOFILE 0x00100000L

BOOL PrintDlg(PRINTDLG* pd);

// ---- errors ---------------------------------------------------------------------------
#define CDERR_DIALOGFAILURE 0xFFFF
// The top four bits tell the family: 0x3003 & 0xF000 is 0x3000, a file name error.
// CDERR_DIALOGFAILURE fits no family and must be tested by itself. This base value equals the 0
// that means no error.
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define CDERR_REGISTERMSGFAIL 0x000C

#define PDERR_PRINTERCODES 0x1000
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_PARSEFAILURE 0x1002
#define PDERR_RETDEFFAILURE 0x1003
#define PDERR_LOADDRVFAILURE 0x1004
#define PDERR_GETDEVMODEFAIL 0x1005
#define PDERR_INITFAILURE 0x1006
#define PDERR_NODEVICES 0x1007
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_DNDMMISMATCH 0x1009
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_PRINTERNOTFOUND 0x100B

#define CFERR_CHOOSEFONTCODES 0x2000
#define CFERR_NOFONTS 0x2001
#define CFERR_MAXLESSTHANMIN 0x2002

#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

#define CCERR_CHOOSECOLORCODES 0x5000

// Why the last common dialog of this program failed or was cancelled (0 when
// the user cancelled or it succeeded).
DWORD CommDlgExtendedError();
