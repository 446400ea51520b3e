// The key name table: named keys, function keys, letters, modifiers, and
// the names that are refused.
#include "key_names.h"

#include <gtest/gtest.h>

namespace {

// Checks parse_key against two tables, one of names with the exact key and modifiers they must
// give, the other of names that must give nothing. It needs no desktop or window.
struct KeyCase {
    const char* name;
    WPARAM vk;
    bool shift, ctrl, alt;
};

TEST(KeyNames, NamesGiveTheirKeysAndModifiers) {
    const KeyCase cases[] = {
        { "Enter", VK_RETURN, false, false, false }, { "Tab", VK_TAB, false, false, false },
        { "Alt+F", 'F', false, false, true },        { "F3", VK_F1 + 2, false, false, false },
        { "Ctrl+Insert", VK_INSERT, false, true, false }, { "shift+ctrl+end", VK_END, true, true, false },
        { "F24", VK_F1 + 23, false, false, false },  { "Escape", VK_ESCAPE, false, false, false },
        { "PageDown", VK_NEXT, false, false, false }, { "7", '7', false, false, false },
        { "Ctrl", VK_CONTROL, false, false, false },
    };
    for (const KeyCase& c : cases) {
        auto k = w16drive::parse_key(c.name);
        // Asserted, not just expected, because the checks below dereference the optional.
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(k->vk, c.vk) << c.name;
        EXPECT_EQ(k->shift, c.shift) << c.name;
        EXPECT_EQ(k->ctrl, c.ctrl) << c.name;
        EXPECT_EQ(k->alt, c.alt) << c.name;
    }
}

TEST(KeyNames, UnknownNamesAndModifiersAreRefused) {
    // The refusals take different paths: "F0" and "F25" miss the range 1 to 24, "Hyper+A" fails on
    // its modifier, "Alt+" and "+" keep their last plus as part of the key, and "Ctrl+Nothing" has
    // a good modifier but no known key.
    for (const char* name : { "", "Enterr", "F0", "F25", "Hyper+A", "Alt+", "+", "Ctrl+Nothing", "ab" })
        EXPECT_FALSE(w16drive::parse_key(name)) << '"' << name << '"';
}

} // namespace
