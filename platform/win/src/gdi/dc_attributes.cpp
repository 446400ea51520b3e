// The DC's colours and modes: background colour and mode, text colour,
// pen mix mode and text alignment.
#include "gdi/device_context.h"
#include "gdi/metafile_recorder.h"

#include <vector>

using gdi::DeviceContext;

namespace {

// Each setter stores a value and hands back the old one; a metafile DC
// records the call instead.
template <typename T>
T set_value(HDC hdc, T gdi::DcState::*field, T value, WORD function, std::vector<WORD> params, T fail) {
    // A handle that resolves to no DC returns the caller's `fail` value, and nothing is stored or
    // recorded.
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return fail;
    // Read before record() is asked, so a metafile DC still answers with the value in its state,
    // which stays as it was because the store below is skipped.
    T old = dc->state.*field;
    if (!gdi::record(*dc, function, params))
        dc->state.*field = value;
    return old;
}

// The pointer to member picks the field, so one lookup and one failure path serve all the getters.
template <typename T>
T get_value(HDC hdc, T gdi::DcState::*field, T fail) {
    DeviceContext* dc = gdi::find_dc(hdc);
    return dc ? dc->state.*field : fail;
}

} // namespace

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    // Record parameters are 16-bit words, so the 32-bit colour is split in two, low word first:
    // 0x00123456 goes out as 0x3456, then 0x0012.
    return set_value<COLORREF>(hdc, &gdi::DcState::bk_color, color, gdi::META_SETBKCOLOR,
                               { gdi::lo(color), gdi::hi(color) }, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) { return get_value<COLORREF>(hdc, &gdi::DcState::bk_color, CLR_INVALID); }

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return set_value<COLORREF>(hdc, &gdi::DcState::text_color, color, gdi::META_SETTEXTCOLOR,
                               { gdi::lo(color), gdi::hi(color) }, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) { return get_value<COLORREF>(hdc, &gdi::DcState::text_color, CLR_INVALID); }

int SetBkMode(HDC hdc, int mode) {
    // Tested before set_value, so a bad mode is neither stored nor recorded. Both valid modes are
    // nonzero, which leaves 0 free to mean failure.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return set_value<int>(hdc, &gdi::DcState::bk_mode, mode, gdi::META_SETBKMODE, { gdi::w(mode) }, 0);
}
int GetBkMode(HDC hdc) { return get_value<int>(hdc, &gdi::DcState::bk_mode, 0); }

int SetROP2(HDC hdc, int mode) {
    // The mix modes are one unbroken range from 1 to 16, so two comparisons cover them and 0 can
    // signal failure.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return set_value<int>(hdc, &gdi::DcState::rop2, mode, gdi::META_SETROP2, { gdi::w(mode) }, 0);
}
int GetROP2(HDC hdc) { return get_value<int>(hdc, &gdi::DcState::rop2, 0); }

UINT SetTextAlign(HDC hdc, UINT align) {
    // TA_LEFT | TA_TOP is itself 0, so a returned 0 can be the default alignment as well as a
    // failed lookup.
    return set_value<UINT>(hdc, &gdi::DcState::text_align, align, gdi::META_SETTEXTALIGN,
                           { gdi::w(static_cast<int>(align)) }, 0);
}
UINT GetTextAlign(HDC hdc) { return get_value<UINT>(hdc, &gdi::DcState::text_align, 0); }
