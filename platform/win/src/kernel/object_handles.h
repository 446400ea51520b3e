// Handle ranges of the objects a process keeps for itself: movable memory,
// GDI objects, menus, icons and cursors. Each kind has a range of its own, so
// a handle of one kind is never taken for another; they may share values
// with the desktop-wide kinds (windows, instances, atoms), which other calls
// take.
#pragma once

#include "win/types.h"

namespace kernel {

constexpr WORD LOCAL_MEMORY_FIRST = 0x4000;
constexpr WORD LOCAL_MEMORY_LAST = 0x7FFF;
constexpr WORD GDI_OBJECT_FIRST = 0x8000;
constexpr WORD GDI_OBJECT_LAST = 0xA7FF;
constexpr WORD MENU_FIRST = 0xA800;
constexpr WORD MENU_LAST = 0xAFFF;
constexpr WORD ICON_FIRST = 0xB000;
constexpr WORD ICON_LAST = 0xB7FF;
constexpr WORD CURSOR_FIRST = 0xB800;
constexpr WORD CURSOR_LAST = 0xBFFF;

} // namespace kernel
