// What a resource script declares, as the parser builds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// Holds a parsed script as plain values, with no pointers back to the tokens. Script is the root:
// the parser appends each resource to the vector of its kind, so script order is kept within a
// kind but not between kinds. Menus nest by value through MenuEntry, and dialogs own their
// controls.
struct ResourceName {
    // Meaningful when name is empty; 0 otherwise.
    std::uint16_t number { 0 };
    std::string name;          // set for a named resource
    bool named() const { return !name.empty(); }
};

struct StringEntry {
    std::uint16_t id;
    std::string text;
};

struct MenuEntry {
    std::string text;
    std::uint16_t id { 0 };
    // MF_ bits; MF_POPUP marks an entry that uses items instead of id.
    std::uint16_t flags { 0 };
    std::vector<MenuEntry> items; // a popup's items
};

struct MenuResource {
    ResourceName id;
    std::vector<MenuEntry> items;
};

struct ControlEntry {
    std::string class_name;
    std::string text;
    std::uint16_t id { 0 };
    std::uint32_t style { 0 };
    std::uint32_t ex_style { 0 };
    std::int16_t x { 0 }, y { 0 }, cx { 0 }, cy { 0 };
};

struct DialogResource {
    ResourceName id;
    std::uint32_t style { 0 };
    std::uint32_t ex_style { 0 };
    std::int16_t x { 0 }, y { 0 }, cx { 0 }, cy { 0 };
    std::string caption;
    ResourceName menu;
    // Needed because a default menu name looks like number 0.
    bool has_menu { false };
    std::string class_name;
    std::uint16_t font_size { 0 };
    std::string font_face;
    std::vector<ControlEntry> controls;
};

struct AcceleratorEntry {
    std::uint8_t flags { 0 };
    // A character or a virtual-key code, depending on FVIRTKEY in flags.
    std::uint16_t key { 0 };
    std::uint16_t command { 0 };
};

struct AcceleratorResource {
    ResourceName id;
    std::vector<AcceleratorEntry> entries;
};

enum class BinaryKind { bitmap, icon, cursor };

struct BinaryResource {
    BinaryKind kind;
    ResourceName id;
    std::vector<unsigned char> bytes;
};

struct Script {
    std::vector<StringEntry> strings;
    std::vector<MenuResource> menus;
    std::vector<DialogResource> dialogs;
    std::vector<AcceleratorResource> accelerators;
    std::vector<BinaryResource> binaries;
    std::vector<std::string> embedded_files; // the files BITMAP, ICON and CURSOR read
};

} // namespace rc
