// The program-group library: create and remove program groups and the
// items in them. Groups live in a store of our own (see README.md beside
// this folder); every call answers a 16-bit result.
#pragma once

#include "win/types.h"

#include <cstdint>

// Results.
#define GW_OK 1            // done
#define GW_EXISTS 2        // CREATEGROUP of a group that exists already (kept as it is)
#define GW_NO_GROUP -1     // the group does not exist
#define GW_NO_ITEM -2      // DESTROYOBJECT of an item the group does not hold
#define GW_BAD_ARGUMENT -3 // a null or empty title, or a title holding a control character
#define GW_STORE_ERROR -4  // the store could not be read or written

// One program item as CREATEOBJECT receives it. Null texts are absent.
struct GROUPITEM {
    const char* Title;
    const char* CommandLine;
    const char* WorkDir;
    const char* IconFile;
    std::int16_t IconIndex;
    std::uint32_t Reserved;
    std::uint16_t RunMinimized;
    std::uint16_t ShortcutKey;
};

extern "C" {
short CREATEGROUP(const char* group);
short DESTROYGROUP(const char* group);
// Adds the item, replacing an item of the same title.
short CREATEOBJECT(const char* group, const GROUPITEM* item);
short DESTROYOBJECT(const char* group, const char* title);
}

#include <string>
#include <vector>

namespace groupwel {

struct Item {
    std::string title;
    std::string command_line;
    std::string work_dir;
    std::string icon_file;
    int icon_index{0};
    int run_minimized{0};
    int shortcut_key{0};
};

struct Group {
    std::string title;
    std::vector<Item> items;
};

// The DOS name of the store.
const char* StorePath();
// The groups as the store holds them, in the order they were made; empty
// when there is no store yet.
std::vector<Group> ReadStore();

} // namespace groupwel
