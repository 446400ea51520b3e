// The group store: one text file of the machine, read whole and written
// whole (atomically) by every call. See README.md for its format.
#include "groupwel.h"

#include "win/dos.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

namespace groupwel {

namespace {

// Keeps program groups and their items as tab-separated lines and changes them one call at a time.
// Each exported call checks its texts with storable, loads the whole store into vectors, changes
// those and saves them, so the file is the only state carried from one call to the next. The save
// comes last, so a refused call leaves the file as it was. Titles are matched without regard to
// case.
constexpr const char* STORE = "C:\\WINDOWS\\GROUPWEL.DAT";

// Empty pieces are kept, so an absent work directory still holds its place between two tabs. Even
// an empty line gives one piece, which is why load may read f[0] without a check. For the last
// piece, substr cuts the huge count down to the rest of the line.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(sep, start);
        out.push_back(line.substr(start, at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

bool load(std::vector<Group>& groups) {
    std::string text;
    const WORD r = dos::read_text_file(STORE, text);
    // A missing store counts as one without groups, so the first CREATEGROUP can succeed.
    if (r == dos::ERR_FILE_NOT_FOUND || r == dos::ERR_PATH_NOT_FOUND)
        return true;
    if (r != dos::ERR_OK)
        return false;
    for (const std::string& line : split(text, '\n')) {
        const std::vector<std::string> f = split(line, '\t');
        // An ITEM line has its tag and seven fields, hence the 8 below, and belongs to the last
        // GROUP line above it. A line of another shape is passed over without an error, and the
        // next save drops it.
        if (f[0] == "GROUP" && f.size() == 2) {
            groups.push_back(Group{f[1], {}});
        } else if (f[0] == "ITEM" && f.size() == 8 && !groups.empty()) {
            Item item{f[1],
                      f[2],
                      f[3],
                      f[4],
                      std::atoi(f[5].c_str()),
                      std::atoi(f[6].c_str()),
                      std::atoi(f[7].c_str())};
            groups.back().items.push_back(std::move(item));
        }
    }
    return true;
}

// The order of tags and fields must stay in step with load. Items follow their group's line
// because nothing in an item names its group.
bool save(const std::vector<Group>& groups) {
    std::string text;
    for (const Group& g : groups) {
        text += "GROUP\t" + g.title + "\n";
        for (const Item& i : g.items)
            text += "ITEM\t" + i.title + "\t" + i.command_line + "\t" + i.work_dir + "\t" + i.icon_file +
                    "\t" + std::to_string(i.icon_index) + "\t" + std::to_string(i.run_minimized) + "\t" +
                    std::to_string(i.shortcut_key) + "\n";
    }
    return dos::write_text_file(STORE, text) == dos::ERR_OK;
}

// A text the store can hold: no control characters (they separate fields).
bool storable(const char* text, bool may_be_empty) {
    if (!text)
        return may_be_empty;
    if (!*text && !may_be_empty)
        return false;
    // The cast keeps characters from 0x80 up, which are negative where char is signed, from being
    // refused as control characters.
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20)
            return false;
    return true;
}

// The title goes straight to strcasecmp, so callers must have ruled out null with storable first.
std::vector<Group>::iterator find_group(std::vector<Group>& groups, const char* title) {
    return std::find_if(groups.begin(), groups.end(),
                        [&](const Group& g) { return ::strcasecmp(g.title.c_str(), title) == 0; });
}

} // namespace

const char* StorePath() {
    return STORE;
}

std::vector<Group> ReadStore() {
    std::vector<Group> groups;
    load(groups);
    return groups;
}

} // namespace groupwel

using namespace groupwel;

extern "C" short CREATEGROUP(const char* group) {
    if (!storable(group, false))
        return GW_BAD_ARGUMENT;
    std::vector<Group> groups;
    if (!load(groups))
        return GW_STORE_ERROR;
    if (find_group(groups, group) != groups.end())
        return GW_EXISTS;
    groups.push_back(Group{group, {}});
    return save(groups) ? GW_OK : GW_STORE_ERROR;
}

extern "C" short DESTROYGROUP(const char* group) {
    if (!storable(group, false))
        return GW_BAD_ARGUMENT;
    std::vector<Group> groups;
    if (!load(groups))
        return GW_STORE_ERROR;
    auto it = find_group(groups, group);
    if (it == groups.end())
        return GW_NO_GROUP;
    groups.erase(it);
    return save(groups) ? GW_OK : GW_STORE_ERROR;
}

extern "C" short CREATEOBJECT(const char* group, const GROUPITEM* item) {
    if (!storable(group, false) || !item || !storable(item->Title, false) ||
        !storable(item->CommandLine, true) || !storable(item->WorkDir, true) ||
        !storable(item->IconFile, true))
        return GW_BAD_ARGUMENT;
    std::vector<Group> groups;
    if (!load(groups))
        return GW_STORE_ERROR;
    auto it = find_group(groups, group);
    if (it == groups.end())
        return GW_NO_GROUP;
    Item fresh{item->Title,
               item->CommandLine ? item->CommandLine : "",
               item->WorkDir ? item->WorkDir : "",
               item->IconFile ? item->IconFile : "",
               item->IconIndex,
               item->RunMinimized,
               item->ShortcutKey};
    auto same = std::find_if(it->items.begin(), it->items.end(),
                             [&](const Item& i) { return ::strcasecmp(i.title.c_str(), item->Title) == 0; });
    // A match is overwritten where it stands: the item keeps its position in the group and takes
    // the new spelling of its title.
    if (same != it->items.end())
        *same = std::move(fresh);
    else
        it->items.push_back(std::move(fresh));
    return save(groups) ? GW_OK : GW_STORE_ERROR;
}

extern "C" short DESTROYOBJECT(const char* group, const char* title) {
    if (!storable(group, false) || !storable(title, false))
        return GW_BAD_ARGUMENT;
    std::vector<Group> groups;
    if (!load(groups))
        return GW_STORE_ERROR;
    auto it = find_group(groups, group);
    if (it == groups.end())
        return GW_NO_GROUP;
    auto item = std::find_if(it->items.begin(), it->items.end(),
                             [&](const Item& i) { return ::strcasecmp(i.title.c_str(), title) == 0; });
    if (item == it->items.end())
        return GW_NO_ITEM;
    it->items.erase(item);
    return save(groups) ? GW_OK : GW_STORE_ERROR;
}
