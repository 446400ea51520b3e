// Window bits: how a window made in code looks, and the buttons of boxes.
#pragma once

#include <cstdint>

using WinBits = std::uint32_t;

// Frame bits of windows made in code; WB_STDWORK (1520) is all of them.
constexpr WinBits WB_BORDER = 0x0010;
constexpr WinBits WB_MOVEABLE = 0x0020;
constexpr WinBits WB_CLOSEABLE = 0x0040;
constexpr WinBits WB_SIZEABLE = 0x0080;
constexpr WinBits WB_MINABLE = 0x0100;
constexpr WinBits WB_MAXABLE = 0x0400;
constexpr WinBits WB_STDWORK = WB_BORDER | WB_MOVEABLE | WB_CLOSEABLE | WB_SIZEABLE | WB_MINABLE | WB_MAXABLE;

// Boxes: the buttons, the default one.
constexpr WinBits WB_OK = 0x0001'0000;
constexpr WinBits WB_OK_CANCEL = 0x0002'0000;
constexpr WinBits WB_YES_NO = 0x0004'0000;
constexpr WinBits WB_DEF_OK = 0x0010'0000;
constexpr WinBits WB_DEF_CANCEL = 0x0020'0000;
constexpr WinBits WB_DEF_YES = 0x0040'0000;
constexpr WinBits WB_DEF_NO = 0x0080'0000;

// What dialogs and boxes answer: the ZelQueryBox convention for Yes and No.
constexpr short RET_CANCEL = 0;
constexpr short RET_OK = 1;
constexpr short RET_YES = 2;
constexpr short RET_NO = 3;
