// The sample script compiled into this test: every construct found through
// the program's instance as the compiler wrote it.
#include <windows.h>
#include <win/resources.h>

#include "fixtures/sample_ids.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Instance handles may come from the desktop: a fresh machine root each.
class CompiledStrings : public w16test::MachineTest {};
class CompiledMenus : public w16test::MachineTest {};
class CompiledDialogs : public w16test::MachineTest {};
class CompiledAccelerators : public w16test::MachineTest {};
class CompiledFiles : public w16test::MachineTest {};

// The buffer starts full of '#', so the terminator that lstrlen finds must have been written by
// LoadString. The count it returns has to agree with that length.
std::string load(UINT id, int size = 256) {
    std::vector<char> buf(static_cast<std::size_t>(size) + 1, '#');
    int n = LoadString(GetModuleHandle(nullptr), id, buf.data(), size);
    EXPECT_EQ(n, lstrlen(buf.data()));
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

TEST_F(CompiledStrings, TextsJoinedAndUnescaped) {
    EXPECT_EQ(load(IDS_APPNAME), "Sample Book");
    EXPECT_EQ(load(IDS_LONG), "The note file %s is in use.  Notes are not available.");
    // The last character is the single byte 0xE9. A C++ hex escape takes every hex digit that
    // follows, so text added after it must not begin with one.
    EXPECT_EQ(load(IDS_ESCAPES), "Tab\there\nquote\"s \"doubled\" \\ AA caf\xE9");
    EXPECT_EQ(load(IDS_JOINED), "~continued");
}

TEST_F(CompiledStrings, TruncationAndMissingIds) {
    // The size includes the terminator: 7 leaves room for the six letters of "Sample", and 1 for
    // the terminator alone.
    EXPECT_EQ(load(IDS_APPNAME, 7), "Sample");
    EXPECT_EQ(load(IDS_APPNAME, 1), "");
    // Holds text beforehand to show that a missing id empties the buffer, not merely returns 0.
    char buf[8] = "keep";
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 999, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), IDS_APPNAME, buf, 0), 0);
    EXPECT_EQ(LoadString(0x1FFF, IDS_APPNAME, buf, sizeof buf), 0); // no such module
}

TEST_F(CompiledMenus, NestedPopupsWithFlags) {
    const res::Menu* menu = res::find_menu(0, res::id_from(MAKEINTRESOURCE(IDM_MAIN)));
    ASSERT_NE(menu, nullptr);
    // An ASSERT, because the lines below index the items and would read past the end of a shorter
    // list.
    ASSERT_EQ(menu->items.size(), 2u);
    const res::MenuItem& file = menu->items[0];
    EXPECT_STREQ(file.text, "&File");
    // Flags are compared whole, not masked, so a stray extra bit fails as well as a missing one.
    EXPECT_EQ(file.flags, res::ITEM_POPUP);
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_STREQ(file.items[0].text, "&Open...\tCtrl+O");
    EXPECT_EQ(file.items[0].id, IDM_OPEN);
    EXPECT_EQ(file.items[1].flags, res::ITEM_SEPARATOR);
    EXPECT_EQ(file.items[2].flags, res::ITEM_GRAYED);

    const res::MenuItem& options = menu->items[1];
    EXPECT_EQ(options.flags, res::ITEM_POPUP | res::ITEM_HELP);
    EXPECT_EQ(options.items[0].flags, res::ITEM_CHECKED | res::ITEM_DISABLED);
    ASSERT_EQ(options.items[1].items.size(), 1u);
    EXPECT_EQ(options.items[1].items[0].id, IDM_ABOUT);
    EXPECT_EQ(options.items[1].items[0].flags, res::ITEM_MENUBREAK);

    // Asked for in lower case, while the dialog test finds its menu name held as SIDEMENU, so the
    // lookup has to ignore case.
    const res::Menu* side = res::find_menu(0, res::id_from("sidemenu"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->items[0].flags, res::ITEM_MENUBARBREAK);
    // The text form of the number must lead to the very object that IDM_MAIN found, hence the
    // comparison of pointers.
    EXPECT_EQ(res::find_menu(0, res::id_from("#100")), menu);
    EXPECT_EQ(res::find_menu(0, res::id_from("NoMenu")), nullptr);
}

TEST_F(CompiledDialogs, HeaderAndEveryControlForm) {
    const res::Dialog* d = res::find_dialog(0, res::id_from(MAKEINTRESOURCE(IDD_GOTO)));
    ASSERT_NE(d, nullptr);
    // The low byte C0 is 0x80 for DS_MODALFRAME plus 0x40 for the font; C8 is C0 for the caption
    // plus 08 for WS_SYSMENU.
    EXPECT_EQ(d->style, 0x80C800C0u); // DS_MODALFRAME | WS_POPUP | WS_SYSMENU, caption and font added
    EXPECT_EQ(d->x, 20);
    EXPECT_EQ(d->cx, 180);
    EXPECT_EQ(d->cy, 96);
    EXPECT_STREQ(d->caption, "Go To");
    EXPECT_EQ(d->font_size, 8);
    EXPECT_STREQ(d->font_face, "MS Sans Serif");
    EXPECT_STREQ(d->menu.name, "SIDEMENU");

    struct Expected {
        const char* class_name;
        const char* text;
        WORD id;
        DWORD style;
        short x, y, cx, cy;
    };
    // Rows stand in the order in which the controls are stored, and each style is the full value,
    // defaults included. An id of 0xFFFF is what -1 becomes in a WORD.
    const Expected expected[] = {
        { "STATIC", "&Topic number:", 0xFFFF, 0x50020000, 6, 8, 60, 8 },
        { "STATIC", "right", 0xFFFF, 0x50020002, 6, 20, 60, 8 },
        { "STATIC", "centre", 0xFFFF, 0x50020081, 6, 32, 60, 8 },
        { "EDIT", "", IDC_NUMBER, 0x50010080, 70, 6, 40, 12 },         // NOT WS_BORDER took the border away
        { "LISTBOX", "", IDC_LIST, 0x50A00003, 6, 44, 60, 40 },
        { "COMBOBOX", "", IDC_COMBO, 0x50010003, 70, 24, 60, 50 },
        { "BUTTON", "Group", 0xFFFF, 0x50000007, 70, 40, 60, 40 },
        { "BUTTON", "Check", IDC_CHECK, 0x50010002, 74, 50, 50, 10 },
        { "BUTTON", "Auto check", IDC_CHECK + 10, 0x50010003, 74, 60, 50, 10 },
        { "BUTTON", "One", IDC_RADIO1, 0x50020004, 74, 70, 50, 10 },
        { "BUTTON", "Two", IDC_RADIO2, 0x50000009, 74, 80, 50, 10 },
        { "STATIC", "#139", 0xFFFF, 0x50000003, 140, 60, 0, 0 },
        { "SCROLLBAR", "", 300, 0x50000000, 6, 86, 100, 8 },
        { "BUTTON", "OK", 1, 0x50010001, 134, 6, 40, 14 },
        { "BUTTON", "Cancel", 2, 0x50010000, 134, 24, 40, 14 },
        { "BUTTON", "Custom", 301, 0x5001000B, 134, 42, 40, 14 },
        { "STATIC", "", 302, 0x50000007, 0, 0, 1, 1 },
    };
    // Equal counts are required first, since the loop uses one index for both lists.
    ASSERT_EQ(d->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const res::DialogControl& c = d->controls[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_STREQ(c.class_name, e.class_name);
        EXPECT_STREQ(c.text, e.text);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.style, e.style);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.cx, e.cx);
        EXPECT_EQ(c.cy, e.cy);
    }
    // Index 15 is the "Custom" button. The table has no column for the extended style, so this
    // index must follow if rows are added above it.
    EXPECT_EQ(d->controls[15].ex_style, 0x20u);
}

TEST_F(CompiledAccelerators, KeysAndFlags) {
    const res::AcceleratorTable* t = res::find_accelerators(0, res::id_from(MAKEINTRESOURCE(IDA_MAIN)));
    ASSERT_NE(t, nullptr);
    struct Expected {
        BYTE flags;
        WORD key;
        WORD command;
    };
    // A control character is stored as its code with no flag: Ctrl+O is 'O' (0x4F) less 0x40,
    // which is 15. With ACCEL_VIRTKEY the key is a virtual-key code, which for a letter equals its
    // capital, hence 'X'; without it the character keeps its case, hence 'a'.
    const Expected expected[] = {
        { 0, 15, IDM_OPEN },
        { res::ACCEL_ALT, 'a', IDM_ABOUT },
        { res::ACCEL_VIRTKEY, 0x70, IDM_ABOUT },
        { res::ACCEL_VIRTKEY | res::ACCEL_CONTROL | res::ACCEL_SHIFT | res::ACCEL_NOINVERT, 'X', IDM_EXIT },
        { 0, 27, IDM_EXIT },
    };
    ASSERT_EQ(t->entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The row number is added to the message, because the values alone would not tell which
        // entry differs.
        EXPECT_EQ(t->entries[i].flags, expected[i].flags) << i;
        EXPECT_EQ(t->entries[i].key, expected[i].key) << i;
        EXPECT_EQ(t->entries[i].command, expected[i].command) << i;
    }
}

// Binary mode and the raw stream iterators keep line ends and white space as they are. A file that
// cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> file_bytes(const std::string& name) {
    std::ifstream in(std::string(W16RC_FIXTURES) + "/" + name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST_F(CompiledFiles, BytesEmbeddedAsTheFilesHoldThem) {
    struct Case {
        res::BinaryType type;
        LPCSTR id;
        const char* file;
    };
    const Case cases[] = {
        { res::BinaryType::bitmap, MAKEINTRESOURCE(IDB_TOOLS), "tiny.bmp" },
        { res::BinaryType::icon, MAKEINTRESOURCE(1), "tiny.ico" },
        { res::BinaryType::cursor, "GroupCursor", "tiny.cur" },
    };
    for (const Case& c : cases) {
        const res::Binary* b = res::find_binary(0, c.type, res::id_from(c.id));
        ASSERT_NE(b, nullptr) << c.file;
        std::vector<unsigned char> want = file_bytes(c.file);
        // Catches a fixture that is absent or empty; without this, an empty resource would compare
        // equal to it and pass.
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(std::vector<unsigned char>(b->bytes.begin(), b->bytes.end()), want) << c.file;
    }
    // The type is part of the key: the id of an existing bitmap finds nothing when asked for as an
    // icon.
    EXPECT_EQ(res::find_binary(0, res::BinaryType::icon, res::id_from(MAKEINTRESOURCE(IDB_TOOLS))), nullptr);
}

} // namespace
