// The run-time view of a module's compiled resources. The resource compiler
// (w16rc) turns a resource script into tables of these types and a
// Registration, so the module that links them finds them by its instance.
#pragma once

#include "win/types.h"

#include <cstddef>
#include <cstdint>
#include <span>

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i)))
#endif

namespace res {

// A resource's name: a number, or a text when `name` is set.
struct Id {
    WORD number { 0 };
    const char* name { nullptr };
};
// MAKEINTRESOURCE(n) and "#n" name the number n; any other text a name.
Id id_from(LPCSTR name);

struct String {
    WORD id;
    const char* text;
    std::size_t length;
};

// Menu item flags as the menu calls use them.
constexpr WORD ITEM_GRAYED = 0x0001;
constexpr WORD ITEM_DISABLED = 0x0002;
constexpr WORD ITEM_CHECKED = 0x0008;
constexpr WORD ITEM_POPUP = 0x0010;
constexpr WORD ITEM_MENUBARBREAK = 0x0020;
constexpr WORD ITEM_MENUBREAK = 0x0040;
constexpr WORD ITEM_SEPARATOR = 0x0800;
constexpr WORD ITEM_HELP = 0x4000;

// A popup (ITEM_POPUP) holds `items`; other items have none.
struct MenuItem {
    const char* text;
    WORD id;
    WORD flags;
    std::span<const MenuItem> items;
};

struct Menu {
    Id id;
    std::span<const MenuItem> items;
};

// Geometry in dialog units. `text` of an ICON control names the icon
// ("#n" for a number).
struct DialogControl {
    const char* class_name;
    const char* text;
    WORD id;
    DWORD style;
    DWORD ex_style;
    short x, y, cx, cy;
};

struct Dialog {
    Id id;
    DWORD style;
    DWORD ex_style;
    short x, y, cx, cy;
    const char* caption;
    Id menu;                 // no menu when both fields are empty
    const char* class_name;  // nullptr for the dialog class
    WORD font_size;          // 0 without FONT
    const char* font_face;
    std::span<const DialogControl> controls;
};

// Accelerator flags.
constexpr BYTE ACCEL_VIRTKEY = 0x01;
constexpr BYTE ACCEL_NOINVERT = 0x02;
constexpr BYTE ACCEL_SHIFT = 0x04;
constexpr BYTE ACCEL_CONTROL = 0x08;
constexpr BYTE ACCEL_ALT = 0x10;

struct Accelerator {
    BYTE flags;
    WORD key;
    WORD command;
};

struct AcceleratorTable {
    Id id;
    std::span<const Accelerator> entries;
};

enum class BinaryType : std::uint8_t { bitmap, icon, cursor };

// The bytes of a resource file as the script named it (a .BMP, .ICO, .CUR).
struct Binary {
    BinaryType type;
    Id id;
    std::span<const unsigned char> bytes;
};

struct ModuleResources {
    std::span<const String> strings;
    std::span<const Menu> menus;
    std::span<const Dialog> dialogs;
    std::span<const AcceleratorTable> accelerators;
    std::span<const Binary> binaries;
};

// Lives as long as the module holding it: makes its resources found through
// the instance handle of the module whose code holds `resources`.
class Registration {
public:
    explicit Registration(const ModuleResources& resources);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    const ModuleResources& m_resources;
};

// Lookups by instance (0 = the program); nullptr when absent.
const String* find_string(HINSTANCE instance, UINT id);
const Menu* find_menu(HINSTANCE instance, Id id);
const Dialog* find_dialog(HINSTANCE instance, Id id);
const AcceleratorTable* find_accelerators(HINSTANCE instance, Id id);
const Binary* find_binary(HINSTANCE instance, BinaryType type, Id id);

// The instance of the module (program or shared object) holding an address,
// e.g. a library's own function: the library's hInstance.
HINSTANCE module_of(const void* address);

} // namespace res
