// The owner-draw messages a parent hands back to its control's object:
// one reflection for every control class that draws its own items, and the
// item words of owner-drawn lists without strings.
#pragma once

#include "win/user.h"

#include <cstdint>

namespace mfc::detail {

// The lParam of an item text: for a list that keeps no strings the "text"
// is the item's 32-bit data itself, else it is a pointer to the text.
inline LPARAM item_lparam(bool keepsStrings, LPCSTR lpszItem) {
    if (keepsStrings)
        return FarPtr(lpszItem);
    return static_cast<LPARAM>(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(lpszItem)));
}

// Calls the control's DrawItem, MeasureItem, CompareItem or DeleteItem for
// the message, those the class has; TRUE when one was called.
template <class Control>
BOOL reflect_owner_draw(Control& control, UINT message, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(FarPtrTo<DRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        if constexpr (requires { control.MeasureItem(FarPtrTo<MEASUREITEMSTRUCT>(lParam)); }) {
            control.MeasureItem(FarPtrTo<MEASUREITEMSTRUCT>(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_COMPAREITEM:
        if constexpr (requires { control.CompareItem(FarPtrTo<COMPAREITEMSTRUCT>(lParam)); }) {
            const int order = control.CompareItem(FarPtrTo<COMPAREITEMSTRUCT>(lParam));
            if (pResult)
                *pResult = order;
            return TRUE;
        }
        return FALSE;
    case WM_DELETEITEM:
        if constexpr (requires { control.DeleteItem(FarPtrTo<DELETEITEMSTRUCT>(lParam)); }) {
            control.DeleteItem(FarPtrTo<DELETEITEMSTRUCT>(lParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace mfc::detail
