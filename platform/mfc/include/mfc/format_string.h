// Inserts into resource strings: "%1" and "%2" replaced by texts.
#pragma once

#include "mfc/string.h"

// String nIDS with every "%1" replaced by lpsz1 (and "%2" by lpsz2); an
// insert with no text (a "%2" here, "%3" and above) becomes "?". A missing
// string gives an empty text.
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
// The same inserts into a text given (lpszFormat), with nString texts.
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, const LPCSTR* rglpsz, int nString);
