// Settings: defaults of a missing profile, what the setters write, and what
// the getters make of odd values.
#include "common/settings.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// Lets the tests look at the profile as bytes and replace it behind the back of a CSettings
// object.
class Settings : public w16test::MachineTest {
protected:
    std::string profile() const { return read_host_file("WINDOWS/QUIRELLW.INI"); }
    void set_profile(const std::string& text) const { write_host_file("WINDOWS/QUIRELLW.INI", text); }
};

// One integer setting: its key, the value expected while the key is missing, and its two accessors
// wrapped so that a single loop can test them all.
struct IntKey {
    const char* key;
    int def;
    std::function<std::int16_t(CSettings&)> get;
    std::function<void(CSettings&, std::int16_t)> set;
};

// Pastes Name onto Get and Set, so a row whose accessor does not exist fails to compile. The key
// is given apart because it contains blanks and can differ from the name, as "Type" does from
// SearchType.
#define W16_KEY(key, def, Name) { key, def, [](CSettings& s) { return s.Get##Name(); }, [](CSettings& s, std::int16_t v) { s.Set##Name(v); } }

const IntKey INT_KEYS[] = {
    W16_KEY("Sort Rank", 1, SortRank), W16_KEY("Sort Topic", 0, SortTopic), W16_KEY("Focus Text", 1, FocusText),
    W16_KEY("Focus Title", 1, FocusTitle), W16_KEY("Focus Index", 1, FocusIndex), W16_KEY("Results Go To", 0, ResultsGoTo),
    W16_KEY("Type", 3, SearchType), W16_KEY("Extended", 0, Extended), W16_KEY("Shelf Extended", 0, ShelfExtended),
    W16_KEY("Tool Bar", 1, ToolBar), W16_KEY("Status Bar", 1, StatusBar), W16_KEY("Display Topics", 0, DisplayTopics),
    W16_KEY("Graphic Style", 2, GraphicStyle), W16_KEY("Book Split", 0, BookSplit), W16_KEY("Book State", 0, BookState),
    W16_KEY("Shelf Split", 0, ShelfSplit), W16_KEY("Shelf State", 0, ShelfState), W16_KEY("Topic Split", 0, TopicSplit),
    W16_KEY("Topic State", 0, TopicState), W16_KEY("List Split", 0, ListSplit), W16_KEY("List State", 0, ListState),
    W16_KEY("Exit Prompt", 1, ExitPrompt),
};

#undef W16_KEY

// For each key the default is read first, as the write then puts the key into the profile.
TEST_F(Settings, IntegerKeysDefaultAndRoundTrip)
{
    CSettings settings;
    EXPECT_EQ(settings.GetProfileVersion(), "1.0");
    for (const IntKey& k : INT_KEYS) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.get(settings), k.def);
        // A negative value outside the normal use of these settings, to show that the sign
        // survives and nothing is clamped.
        k.set(settings, -42);
        // Looks at the file as well as the getter, so a value that was merely remembered in the
        // object would fail.
        EXPECT_NE(profile().find(std::string(k.key) + "=-42\r\n"), std::string::npos);
        EXPECT_EQ(k.get(settings), -42);
    }
}

// A key that is present but unreadable gives 0, not the default: Type would otherwise be 3. Values
// of several numbers are read one by one, so "x 5" gives 0 and 5.
TEST_F(Settings, ValueThatIsNotANumberReadsAsZero)
{
    set_profile("[Search]\r\nType=fuzzy\r\n[Workplace]\r\nBook Origin=x 5\r\n[Colors]\r\nText=red\r\n");
    CSettings settings;
    EXPECT_EQ(settings.GetSearchType(), 0);
    EXPECT_EQ(settings.GetBookOrigin().x, 0);
    EXPECT_EQ(settings.GetBookOrigin().y, 5);
    ColorSetting colors;
    settings.GetTextColors(colors);
    EXPECT_EQ(colors.fg_red, 0);
    // The default background is 255, so 0 proves that the default did not step in.
    EXPECT_EQ(colors.bg_blue, 0);
}

// Covers the cases that the table in the next test leaves out, above all a value with too few
// numbers.
TEST_F(Settings, ColorsDefaultsPartialValuesAndWrites)
{
    CSettings settings;
    ColorSetting c;
    settings.GetLinkColors(c);
    EXPECT_EQ((std::array<int, 6> { c.fg_red, c.fg_green, c.fg_blue, c.bg_red, c.bg_green, c.bg_blue }),
        (std::array<int, 6> { 0, 0, 255, 255, 255, 255 }));
    CSettings::GetDefaultSearchHitColors(c);
    EXPECT_EQ(c.fg_red, 255);
    EXPECT_EQ(c.fg_blue, 255);
    EXPECT_EQ(c.fg_green, 0);

    // Two numbers instead of six: the missing four read as 0, so the background becomes black and
    // not the default white.
    settings.WriteCautionColors("255 0");
    settings.GetCautionColors(c);
    EXPECT_EQ((std::array<int, 6> { c.fg_red, c.fg_green, c.fg_blue, c.bg_red, c.bg_green, c.bg_blue }),
        (std::array<int, 6> { 255, 0, 0, 0, 0, 0 }));

    settings.SetPictureColors(ColorSetting { 1, 2, 3, 200, 201, 202 });
    // Foreground comes first, then background, both as red, green and blue.
    EXPECT_NE(profile().find("Pictures=1 2 3 200 201 202\r\n"), std::string::npos);
    settings.GetPictureColors(c);
    EXPECT_EQ(c.bg_blue, 202);
}

// The set of checks is the same for the seven color keys, so the accessors are held as pointers in
// a table.
TEST_F(Settings, EveryColorKeyDefaultsAndWrites)
{
    using Get = void (CSettings::*)(ColorSetting&);
    using GetDefault = void (*)(ColorSetting&);
    using Set = void (CSettings::*)(const ColorSetting&);
    // The getter and setter are member pointers and need an object; the default getter is static
    // and so an ordinary function pointer.
    struct ColorKey {
        const char* key;
        std::array<int, 6> def;
        Get get;
        GetDefault get_default;
        Set set;
    };
    const ColorKey keys[] = {
        { "Text", { 0, 0, 0, 255, 255, 255 }, &CSettings::GetTextColors, &CSettings::GetDefaultTextColors, &CSettings::SetTextColors },
        { "Links", { 0, 0, 255, 255, 255, 255 }, &CSettings::GetLinkColors, &CSettings::GetDefaultLinkColors, &CSettings::SetLinkColors },
        { "Search Hits", { 255, 0, 255, 255, 255, 255 }, &CSettings::GetSearchHitColors, &CSettings::GetDefaultSearchHitColors, &CSettings::SetSearchHitColors },
        { "Pictures", { 0, 0, 0, 255, 255, 255 }, &CSettings::GetPictureColors, &CSettings::GetDefaultPictureColors, &CSettings::SetPictureColors },
        { "Cautions", { 255, 0, 0, 255, 255, 255 }, &CSettings::GetCautionColors, &CSettings::GetDefaultCautionColors, &CSettings::SetCautionColors },
        { "Warnings", { 255, 0, 0, 255, 255, 255 }, &CSettings::GetWarningColors, &CSettings::GetDefaultWarningColors, &CSettings::SetWarningColors },
        { "Dangers", { 255, 0, 0, 255, 255, 255 }, &CSettings::GetDangerColors, &CSettings::GetDefaultDangerColors, &CSettings::SetDangerColors },
    };
    // Turns the six members into an array, so that one comparison covers them and a failure prints
    // them together.
    auto values = [](const ColorSetting& c) { return std::array<int, 6> { c.fg_red, c.fg_green, c.fg_blue, c.bg_red, c.bg_green, c.bg_blue }; };
    CSettings settings;
    for (const ColorKey& k : keys) {
        SCOPED_TRACE(k.key);
        ColorSetting c;
        (settings.*k.get)(c);
        EXPECT_EQ(values(c), k.def);
        k.get_default(c);
        EXPECT_EQ(values(c), k.def);
        (settings.*k.set)(ColorSetting { 9, 8, 7, 6, 5, 4 });
        // Six different numbers, so that two swapped components would be noticed.
        EXPECT_NE(profile().find(std::string(k.key) + "=9 8 7 6 5 4\r\n"), std::string::npos);
        (settings.*k.get)(c);
        EXPECT_EQ(values(c), (std::array<int, 6> { 9, 8, 7, 6, 5, 4 }));
    }
}

// A placement is spread over four keys: origin, size, split and state. The test writes it as a
// whole and also checks the keys in the file.
TEST_F(Settings, PlacementsReadBackEveryValueWritten)
{
    CSettings settings;
    PlacementSetting p;
    settings.GetShelfPlacement(p);
    // A width of 0 is how a caller can tell that no placement has been saved.
    EXPECT_EQ(p.size.cx, 0); // nothing saved
    // Negative and large values near the limits of 16 bits, including a negative height, must come
    // back unchanged.
    settings.SetShelfPlacement(PlacementSetting { { -1200, -900 }, { 32000, -32000 }, 150, 1 });
    // One search over the four lines also proves that they stand next to each other and in this
    // order.
    EXPECT_NE(profile().find("Shelf Origin=-1200 -900\r\nShelf Size=32000 -32000\r\nShelf Split=150\r\nShelf State=1\r\n"),
        std::string::npos);
    settings.GetShelfPlacement(p);
    EXPECT_EQ(p.origin.x, -1200);
    EXPECT_EQ(p.origin.y, -900);
    EXPECT_EQ(p.size.cx, 32000);
    EXPECT_EQ(p.size.cy, -32000);
    EXPECT_EQ(p.split, 150);
    EXPECT_EQ(p.state, 1);

    // Reuses p, so the read must overwrite what the shelf's placement left there.
    settings.SetBookPlacement(PlacementSetting { { 10, 20 }, { 640, 480 }, 7, 0 });
    settings.GetBookPlacement(p);
    EXPECT_EQ(p.size.cy, 480);
    // Replaces the whole file under the living object; the next read must see the new text, and
    // the missing second number reads as 0.
    set_profile("[Workplace]\r\nList Origin=12\r\n");
    EXPECT_EQ(settings.GetListOrigin().x, 12);
    EXPECT_EQ(settings.GetListOrigin().y, 0);
}

TEST_F(Settings, FontsAndPaths)
{
    CSettings settings;
    FontSetting font;
    settings.GetPrimaryFont(font);
    EXPECT_EQ(font.face, "");
    EXPECT_EQ(font.size, 0);
    // This name has 31 characters, the most a Windows LOGFONT holds beside the terminator.
    const std::string long_face = "A Face Name Of Thirty-One Chars";
    // The members are face, bold, italics, character set, size and family, the order of the lines
    // expected below.
    settings.SetSecondaryFont(FontSetting { long_face, 1, 0, 1, -13, 49 });
    EXPECT_NE(profile().find("Secondary Font=" + long_face + "\r\nSecondary Bold=1\r\nSecondary Italics=0\r\n"
                             "Secondary Char Set=1\r\nSecondary Size=-13\r\nSecondary Family=49\r\n"),
        std::string::npos);
    settings.GetSecondaryFont(font);
    EXPECT_EQ(font.face, long_face);
    EXPECT_EQ(font.size, -13);
    EXPECT_EQ(font.family, 49);

    EXPECT_EQ(settings.GetNoteSearchPath(), "");
    // With 309 characters this is longer than MAX_PATH, so a buffer of that size would cut it.
    const std::string path = "C:\\NOTES\\" + std::string(300, 'N');
    settings.SetNoteSearchPath(path);
    EXPECT_EQ(settings.GetNoteSearchPath(), path);
}

// Separates two kinds of state: the options, which go into the profile, and the saved flags, which
// last as long as the CSettings object.
TEST_F(Settings, SearchOptionsAndSavedFlags)
{
    CSettings settings;
    SearchSettings options;
    settings.GetSearchOptions(options);
    SearchSettings defaults;
    CSettings::GetDefaultSearchOptions(defaults);
    // An empty profile and the static defaults must agree, so both are held against the same nine
    // numbers.
    for (const SearchSettings* s : { &options, &defaults }) {
        EXPECT_EQ((std::array<int, 9> { s->sort_rank, s->sort_topic, s->focus_text, s->focus_title, s->focus_index,
                      s->results_go_to, s->type, s->extended, s->saved }),
            (std::array<int, 9> { 1, 0, 1, 1, 1, 0, 3, 0, 0 }));
    }
    // The last member, saved, is passed as 0 but reads back as 1: the setter raises the flag
    // itself.
    settings.SetSearchOptions(SearchSettings { 0, 1, 0, 1, 0, 1, 2, 1, 0 });
    EXPECT_NE(profile().find("Sort Rank=0\r\nSort Topic=1\r\nFocus Text=0\r\nFocus Title=1\r\nFocus Index=0\r\n"
                             "Results Go To=1\r\nType=2\r\nExtended=1\r\n"),
        std::string::npos);
    settings.GetSearchOptions(options);
    EXPECT_EQ(options.type, 2);
    EXPECT_EQ(options.saved, 1);
    // Clears the flag without touching the options.
    settings.SetSearchSaved(0);
    settings.GetSearchOptions(options);
    EXPECT_EQ(options.saved, 0);
    // The flag must leave no trace in the file.
    EXPECT_EQ(profile().find("saved"), std::string::npos);

    ShelfSearchSettings shelf;
    settings.GetShelfSearchOptions(shelf);
    EXPECT_EQ(shelf.saved, 0);
    settings.SetShelfSearchOptions(ShelfSearchSettings { 1, 0 });
    settings.GetShelfSearchOptions(shelf);
    EXPECT_EQ(shelf.shelf_extended, 1);
    EXPECT_EQ(shelf.saved, 1);
    // A new program run starts with both flags clear.
    CSettings next_run;
    EXPECT_EQ(next_run.GetSearchSaved(), 0);
    EXPECT_EQ(next_run.GetShelfSearchSaved(), 0);
}

// Follows one bookmark from missing to written, read back and deleted. File name and date together
// form its key.
TEST_F(Settings, Bookmarks)
{
    CSettings settings;
    // The three nines are there to be overwritten: a missing bookmark must set the position to 0.
    BookmarkSetting mark { "c:\\books\\guide.boo", "03/07/92", 9, 9, 9 };
    settings.GetBookmark(mark);
    EXPECT_EQ(mark.topic, 0);
    EXPECT_EQ(mark.column, 0);

    // The largest unsigned 16-bit number, which would come back negative if it were read as
    // signed.
    mark.topic = 65535;
    mark.line = 12;
    mark.column = 3;
    settings.SetBookmark(mark);
    // The name and the date are joined without a separator in the key.
    EXPECT_NE(profile().find("[Bookmarks]\r\nc:\\books\\guide.boo03/07/92=65535 12 3\r\n"), std::string::npos);
    // Carries just the two parts of the key; the position starts at 0 and has to come from the
    // profile.
    BookmarkSetting back { mark.file_name, mark.date };
    settings.GetBookmark(back);
    EXPECT_EQ(back.topic, 65535);
    EXPECT_EQ(back.line, 12);
    EXPECT_EQ(back.column, 3);

    const std::string before = profile();
    // Deleting a bookmark that does not exist counts as success and leaves the file as it was.
    EXPECT_TRUE(settings.DeleteBookmark(BookmarkSetting { "other.boo", "1/1/93" }));
    EXPECT_EQ(profile(), before);
    settings.DeleteBookmark(mark);
    EXPECT_EQ(profile().find("guide.boo"), std::string::npos);
}

// A file name can hold characters that have a meaning in a profile, and they must not end the line
// or open a section.
TEST_F(Settings, BookmarkKeyFromAPathCannotInjectLines)
{
    CSettings settings;
    // Written as it stands, this name would add a [Search] section with Type=1.
    BookmarkSetting mark { "/tmp/x=1\r\n[Search]\r\nType=1\r\n;y.boo", "d", 5, 0, 0 };
    settings.SetBookmark(mark);
    // The value 3 is the default, so no Type key has come into being.
    EXPECT_EQ(settings.GetSearchType(), 3);
    const std::string text = profile();
    EXPECT_EQ(text.find("\n[Search]"), std::string::npos);
    // The equals sign, CR and LF each become an underscore, which is why a line end shows as two.
    // The bracket and the semicolon stay, because they are not at the start of the key.
    EXPECT_NE(text.find("/tmp/x_1__[Search]__Type_1__;y.bood=5 0 0\r\n"), std::string::npos);
    // The unchanged name finds the entry, as reading turns it into the same key as writing.
    BookmarkSetting back { mark.file_name, mark.date };
    settings.GetBookmark(back);
    EXPECT_EQ(back.topic, 5);
    // At the start a bracket would open a section, so there it is replaced.
    EXPECT_EQ(BookmarkKey("[x", ".boo"), "_x.boo");
    // The first character after leading blanks counts as the start, so this semicolon, which would
    // begin a comment, is replaced too.
    EXPECT_EQ(BookmarkKey(" ;x", ""), " _x");
}

} // namespace
