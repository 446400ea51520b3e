// "%1".."%9" inserts into resource strings.
#include "mfc/format_string.h"

#include <span>

// Every "%n" (n = 1..9) becomes the n-th text; one beyond the texts given
// becomes "?". Inserted texts are not scanned again.
static CString insert_texts(const CString& format, std::span<const LPCSTR> texts) {
    CString out;
    LPCSTR p = format;
    while (*p) {
        // At a final '%', p[1] is the terminator and fails the test, so "100%" is copied
        // unchanged, as are "%0" and "%%".
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            std::size_t index = static_cast<std::size_t>(p[1] - '1');
            if (index >= texts.size())
                out += '?';
            else
                out += texts[index];
            // Just one digit is consumed: "%12" gives the first text followed by "2".
            p += 2;
        } else {
            out += *p++;
        }
    }
    return out;
}

static void format_resource(CString& rString, UINT nIDS, std::span<const LPCSTR> texts) {
    CString format;
    if (!format.LoadString(nIDS)) {
        rString.Empty();
        return;
    }
    // The result is complete before rString is assigned, so an inserted text may point into
    // rString's old contents.
    rString = insert_texts(format, texts);
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
    const LPCSTR texts[] = { lpsz1 };
    format_resource(rString, nIDS, texts);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
    const LPCSTR texts[] = { lpsz1, lpsz2 };
    format_resource(rString, nIDS, texts);
}

void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, const LPCSTR* rglpsz, int nString) {
    // nString must not be negative: the cast would make it a huge count and defeat the bounds test
    // behind "?".
    rString = insert_texts(lpszFormat, std::span<const LPCSTR>(rglpsz, static_cast<std::size_t>(nString)));
}
