// CSettings over the private-profile functions. Strings are read through a
// buffer that grows until the whole value fits, so every value the setters
// write reads back unchanged.
#include "common/settings.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Reads and writes the program's settings as text in the private profile CSettings::PROFILE. The
// getters supply a default for a missing entry and go back to the profile on each call, while the
// setters format a value and write it at once. Macros generate the plain integer, color and
// placement accessors. The grouped accessors for search, fonts and placements build on the same
// helpers, so a setting reachable both ways has one stored value. The members mostly hold the text
// last read or written.
constexpr const char* SEARCH = "Search";
constexpr const char* COLORS = "Colors";
constexpr const char* FONTS = "Fonts";
constexpr const char* OPENINGS = "Openings";
constexpr const char* WORKPLACE = "Workplace";
constexpr const char* BOOKMARKS = "Bookmarks";

struct ColorKey {
    const char* key;
    const char* def;
};

// Indexed by CSettings::Color, so the rows must stay in the order of its enumerators. Each default
// lists foreground red, green and blue, then the background: "0 0 255 255 255 255" is blue on
// white.
constexpr ColorKey COLOR_KEYS[] = {
    { "Text", "0 0 0 255 255 255" },
    { "Links", "0 0 255 255 255 255" },
    { "Search Hits", "255 0 255 255 255 255" },
    { "Pictures", "0 0 0 255 255 255" },
    { "Cautions", "255 0 0 255 255 255" },
    { "Warnings", "255 0 0 255 255 255" },
    { "Dangers", "255 0 0 255 255 255" },
};

std::string read_string(const char* section, const char* key, const char* def)
{
    std::vector<char> buffer(64);
    for (;;) {
        const int n = GetPrivateProfileString(section, key, def, buffer.data(), static_cast<int>(buffer.size()), CSettings::PROFILE);
        // A value that was cut fills the buffer up to its last byte, so a result that long is read
        // again with twice the room. At 64 bytes, 62 characters are accepted and 63 lead to
        // another pass with 128.
        if (static_cast<std::size_t>(n) + 1 < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

void write_string(const char* section, const char* key, const char* value)
{
    WritePrivateProfileString(section, key, value, CSettings::PROFILE);
}

// Numbers separated by single blanks; a missing one, or one that does not
// start with a digit (or "-"), reads as 0.
std::vector<int> parse_numbers(const std::string& text, std::size_t count)
{
    // Starting from zeros covers the numbers the loop never reaches: "10 20" with count 3 gives
    // 10, 20 and 0.
    std::vector<int> numbers(count, 0);
    std::size_t position = 0;
    // After a trailing blank, position equals text.size(); c_str() still has its NUL there, so
    // atoi returns 0.
    for (std::size_t i = 0; i < count && position <= text.size(); ++i) {
        numbers[i] = std::atoi(text.c_str() + position);
        const std::size_t blank = text.find(' ', position);
        if (blank == std::string::npos)
            break;
        position = blank + 1;
    }
    return numbers;
}

void fill_colors(const std::string& text, ColorSetting& colors)
{
    // The parts are narrowed to 16 bits and not held to 255, so a -1 in the profile arrives as
    // 65535.
    const auto n = parse_numbers(text, 6);
    colors = ColorSetting { static_cast<std::uint16_t>(n[0]), static_cast<std::uint16_t>(n[1]), static_cast<std::uint16_t>(n[2]),
        static_cast<std::uint16_t>(n[3]), static_cast<std::uint16_t>(n[4]), static_cast<std::uint16_t>(n[5]) };
}

std::string key(const char* prefix, const char* name)
{
    return std::string(prefix) + " " + name;
}

} // namespace

// Makes the profile key under which a bookmark is stored, found and deleted, so the three bookmark
// methods must all go through it. An "=" would end the key early and a line break would split the
// entry, hence the underscores. Different names can meet in one key: "a=b" and "a_b" do.
std::string BookmarkKey(const std::string& file_name, const std::string& date)
{
    std::string text = file_name + date;
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '=')
            c = '_';
    }
    // A line whose first visible character is "[" or ";" reads as a section header or a comment,
    // even behind blanks.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && (text[first] == '[' || text[first] == ';'))
        text[first] = '_';
    return text;
}

CSettings::CSettings()
    : m_version(read_string("Misc", "Profile Version", "1.0"))
{
}

std::int16_t CSettings::get_int(const char* section, const char* name, int def)
{
    // The cast keeps the low 16 bits, so a stored 40000 comes back as -25536.
    return static_cast<std::int16_t>(GetPrivateProfileInt(section, name, def, PROFILE));
}

void CSettings::set_int(const char* section, const char* name, std::int16_t value)
{
    // The longest value, "-32768", needs seven bytes of m_number with its NUL.
    std::snprintf(m_number, sizeof m_number, "%d", static_cast<int>(value));
    write_string(section, name, m_number);
}

// Defines a getter and a setter that share one section and key. For SortRank they use "Sort Rank"
// under SEARCH, and the getter returns 1 while that entry is absent.
#define W16_INT_SETTING(Name, section, name, def)                                          \
    std::int16_t CSettings::Get##Name() { return get_int(section, name, def); }           \
    void CSettings::Set##Name(std::int16_t value) { set_int(section, name, value); }

W16_INT_SETTING(SortRank, SEARCH, "Sort Rank", 1)
W16_INT_SETTING(SortTopic, SEARCH, "Sort Topic", 0)
W16_INT_SETTING(FocusText, SEARCH, "Focus Text", 1)
W16_INT_SETTING(FocusTitle, SEARCH, "Focus Title", 1)
W16_INT_SETTING(FocusIndex, SEARCH, "Focus Index", 1)
W16_INT_SETTING(ResultsGoTo, SEARCH, "Results Go To", 0)
W16_INT_SETTING(SearchType, SEARCH, "Type", 3)
W16_INT_SETTING(Extended, SEARCH, "Extended", 0)
W16_INT_SETTING(ShelfExtended, SEARCH, "Shelf Extended", 0)
W16_INT_SETTING(ToolBar, WORKPLACE, "Tool Bar", 1)
W16_INT_SETTING(StatusBar, WORKPLACE, "Status Bar", 1)
W16_INT_SETTING(DisplayTopics, WORKPLACE, "Display Topics", 0)
W16_INT_SETTING(GraphicStyle, WORKPLACE, "Graphic Style", 2)
W16_INT_SETTING(BookSplit, WORKPLACE, "Book Split", 0)
W16_INT_SETTING(BookState, WORKPLACE, "Book State", 0)
W16_INT_SETTING(ShelfSplit, WORKPLACE, "Shelf Split", 0)
W16_INT_SETTING(ShelfState, WORKPLACE, "Shelf State", 0)
W16_INT_SETTING(TopicSplit, WORKPLACE, "Topic Split", 0)
W16_INT_SETTING(TopicState, WORKPLACE, "Topic State", 0)
W16_INT_SETTING(ListSplit, WORKPLACE, "List Split", 0)
W16_INT_SETTING(ListState, WORKPLACE, "List State", 0)
W16_INT_SETTING(ExitPrompt, "Confirm", "Exit Prompt", 1)

#undef W16_INT_SETTING

void CSettings::GetSearchOptions(SearchSettings& options)
{
    options.sort_rank = GetSortRank();
    options.sort_topic = GetSortTopic();
    options.focus_text = GetFocusText();
    options.focus_title = GetFocusTitle();
    options.focus_index = GetFocusIndex();
    options.results_go_to = GetResultsGoTo();
    options.type = GetSearchType();
    options.extended = GetExtended();
    // This flag comes from the object, not from the profile; SetSearchOptions sets it.
    options.saved = m_search_saved;
}

void CSettings::GetDefaultSearchOptions(SearchSettings& options)
{
    // The values are matched by position, so this order must follow the fields of SearchSettings.
    options = SearchSettings { GetDefaultSortRank(), GetDefaultSortTopic(), GetDefaultFocusText(), GetDefaultFocusTitle(),
        GetDefaultFocusIndex(), GetDefaultResultsGoTo(), GetDefaultSearchType(), GetDefaultExtended(), 0 };
}

// Writes eight separate entries and then marks the options as saved, whether or not the writes
// succeeded. options.saved is not looked at.
void CSettings::SetSearchOptions(const SearchSettings& options)
{
    SetSortRank(options.sort_rank);
    SetSortTopic(options.sort_topic);
    SetFocusText(options.focus_text);
    SetFocusTitle(options.focus_title);
    SetFocusIndex(options.focus_index);
    SetResultsGoTo(options.results_go_to);
    SetSearchType(options.type);
    SetExtended(options.extended);
    m_search_saved = 1;
}

void CSettings::GetShelfSearchOptions(ShelfSearchSettings& options)
{
    options.shelf_extended = GetShelfExtended();
    options.saved = m_shelf_search_saved;
}

void CSettings::SetShelfSearchOptions(const ShelfSearchSettings& options)
{
    SetShelfExtended(options.shelf_extended);
    // A flag of its own, so storing the shelf options does not mark the search options as saved.
    m_shelf_search_saved = 1;
}

void CSettings::get_colors(Color color, ColorSetting& colors)
{
    // The default replaces only a missing entry as a whole. A stored "255 0" gives red 255 and
    // zeros for the other five parts.
    m_colors[color] = read_string(COLORS, COLOR_KEYS[color].key, COLOR_KEYS[color].def);
    fill_colors(m_colors[color], colors);
}

void CSettings::set_colors(Color color, const ColorSetting& c)
{
    // Six numbers of up to five digits, five blanks and the NUL take at most 36 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%u %u %u %u %u %u", c.fg_red, c.fg_green, c.fg_blue, c.bg_red, c.bg_green, c.bg_blue);
    m_colors[color] = text;
    write_string(COLORS, COLOR_KEYS[color].key, text);
}

// Stores the text as given, so the caller must supply six numbers with single blanks between them.
// m_colors keeps its old text until the next get_colors.
void CSettings::write_colors(Color color, const std::string& text)
{
    write_string(COLORS, COLOR_KEYS[color].key, text.c_str());
}

// Defines four accessors for one color. The default getter parses the table's text without
// touching the profile, and Write takes ready text where Set takes numbers.
#define W16_COLOR_SETTING(Name, color)                                                         \
    void CSettings::Get##Name##Colors(ColorSetting& colors) { get_colors(color, colors); }    \
    void CSettings::GetDefault##Name##Colors(ColorSetting& colors) { fill_colors(COLOR_KEYS[color].def, colors); } \
    void CSettings::Set##Name##Colors(const ColorSetting& colors) { set_colors(color, colors); } \
    void CSettings::Write##Name##Colors(const std::string& text) { write_colors(color, text); }

W16_COLOR_SETTING(Text, TEXT)
W16_COLOR_SETTING(Link, LINKS)
W16_COLOR_SETTING(SearchHit, SEARCH_HITS)
W16_COLOR_SETTING(Picture, PICTURES)
W16_COLOR_SETTING(Caution, CAUTIONS)
W16_COLOR_SETTING(Warning, WARNINGS)
W16_COLOR_SETTING(Danger, DANGERS)

#undef W16_COLOR_SETTING

void CSettings::get_font(const char* prefix, std::string& face_member, FontSetting& font)
{
    // The string made by key() lives until the end of the full expression, so its c_str() stays
    // valid throughout the call.
    face_member = read_string(FONTS, key(prefix, "Font").c_str(), "");
    font.face = face_member;
    font.bold = get_int(FONTS, key(prefix, "Bold").c_str(), 0);
    font.italics = get_int(FONTS, key(prefix, "Italics").c_str(), 0);
    font.char_set = get_int(FONTS, key(prefix, "Char Set").c_str(), 0);
    font.size = get_int(FONTS, key(prefix, "Size").c_str(), 0);
    font.family = get_int(FONTS, key(prefix, "Family").c_str(), 0);
}

// Writes the six entries that get_font reads, so a key renamed in one must be renamed in the
// other. The remembered face changes only at the next get_font.
void CSettings::set_font(const char* prefix, const FontSetting& font)
{
    write_string(FONTS, key(prefix, "Font").c_str(), font.face.c_str());
    set_int(FONTS, key(prefix, "Bold").c_str(), font.bold);
    set_int(FONTS, key(prefix, "Italics").c_str(), font.italics);
    set_int(FONTS, key(prefix, "Char Set").c_str(), font.char_set);
    set_int(FONTS, key(prefix, "Size").c_str(), font.size);
    set_int(FONTS, key(prefix, "Family").c_str(), font.family);
}

void CSettings::GetPrimaryFont(FontSetting& font) { get_font("Primary", m_primary_face, font); }
void CSettings::SetPrimaryFont(const FontSetting& font) { set_font("Primary", font); }
void CSettings::GetSecondaryFont(FontSetting& font) { get_font("Secondary", m_secondary_face, font); }
void CSettings::SetSecondaryFont(const FontSetting& font) { set_font("Secondary", font); }

std::string CSettings::GetBookSearchPath()
{
    // The setter writes only the profile; this member catches up on the next call here.
    m_book_search_path = read_string(OPENINGS, "Book Search Path", "");
    return m_book_search_path;
}

void CSettings::SetBookSearchPath(const std::string& path) { write_string(OPENINGS, "Book Search Path", path.c_str()); }

std::string CSettings::GetNoteSearchPath()
{
    m_note_search_path = read_string(OPENINGS, "Note Search Path", "");
    return m_note_search_path;
}

void CSettings::SetNoteSearchPath(const std::string& path) { write_string(OPENINGS, "Note Search Path", path.c_str()); }

// Reads "x y" and also serves the sizes, with x as the width and y as the height. The signed casts
// keep negative positions: "-4 20" gives -4 and 20.
POINT CSettings::get_point(const char* name)
{
    const auto n = parse_numbers(read_string(WORKPLACE, name, "0 0"), 2);
    return POINT { static_cast<std::int16_t>(n[0]), static_cast<std::int16_t>(n[1]) };
}

// Narrows both values to the 16-bit range get_point returns, so 40000 is stored as -25536. m_work
// is scratch space that each call overwrites.
void CSettings::set_pair(const char* name, int first, int second)
{
    m_work = std::to_string(static_cast<std::int16_t>(first)) + " " + std::to_string(static_cast<std::int16_t>(second));
    write_string(WORKPLACE, name, m_work.c_str());
}

// The argument becomes text and joins the literal beside it, so Book uses "Book Origin" and "Book
// Size", the same keys that get_placement composes at run time.
#define W16_PLACEMENT_SETTING(Name)                                                                     \
    POINT CSettings::Get##Name##Origin() { return get_point(#Name " Origin"); }                         \
    SIZE CSettings::Get##Name##Size()                                                                   \
    {                                                                                                   \
        const POINT p = get_point(#Name " Size");                                                       \
        return SIZE { p.x, p.y };                                                                       \
    }                                                                                                   \
    void CSettings::Set##Name##Origin(POINT origin) { set_pair(#Name " Origin", origin.x, origin.y); } \
    void CSettings::Set##Name##Size(SIZE size) { set_pair(#Name " Size", size.cx, size.cy); }

W16_PLACEMENT_SETTING(Book)
W16_PLACEMENT_SETTING(Shelf)
W16_PLACEMENT_SETTING(Topic)
W16_PLACEMENT_SETTING(List)

#undef W16_PLACEMENT_SETTING

void CSettings::get_placement(const char* prefix, PlacementSetting& p)
{
    p.origin = get_point(key(prefix, "Origin").c_str());
    const POINT size = get_point(key(prefix, "Size").c_str());
    p.size = SIZE { size.x, size.y };
    // For "Book" this is "Book Split", the entry GetBookSplit reads too; the key names here and in
    // the integer settings must stay the same.
    p.split = get_int(WORKPLACE, key(prefix, "Split").c_str(), 0);
    p.state = get_int(WORKPLACE, key(prefix, "State").c_str(), 0);
}

void CSettings::set_placement(const char* prefix, const PlacementSetting& p)
{
    set_pair(key(prefix, "Origin").c_str(), p.origin.x, p.origin.y);
    set_pair(key(prefix, "Size").c_str(), p.size.cx, p.size.cy);
    set_int(WORKPLACE, key(prefix, "Split").c_str(), p.split);
    set_int(WORKPLACE, key(prefix, "State").c_str(), p.state);
}

void CSettings::GetBookPlacement(PlacementSetting& p) { get_placement("Book", p); }
void CSettings::SetBookPlacement(const PlacementSetting& p) { set_placement("Book", p); }
void CSettings::GetShelfPlacement(PlacementSetting& p) { get_placement("Shelf", p); }
void CSettings::SetShelfPlacement(const PlacementSetting& p) { set_placement("Shelf", p); }

// file_name and date are input and choose the entry. Only the position is filled in, as 0, 0, 0
// for a bookmark that is not stored.
void CSettings::GetBookmark(BookmarkSetting& bookmark)
{
    const auto n = parse_numbers(read_string(BOOKMARKS, BookmarkKey(bookmark.file_name, bookmark.date).c_str(), "0 0 0"), 3);
    bookmark.topic = static_cast<std::uint16_t>(n[0]);
    bookmark.line = static_cast<std::uint16_t>(n[1]);
    bookmark.column = static_cast<std::uint16_t>(n[2]);
}

void CSettings::SetBookmark(const BookmarkSetting& bookmark)
{
    // Three numbers up to 65535 with two blanks and the NUL take at most 18 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "%u %u %u", bookmark.topic, bookmark.line, bookmark.column);
    write_string(BOOKMARKS, BookmarkKey(bookmark.file_name, bookmark.date).c_str(), text);
}

BOOL CSettings::DeleteBookmark(const BookmarkSetting& bookmark)
{
    // A null value removes the key itself. Unlike the setters, this hands the result of the write
    // to the caller.
    return WritePrivateProfileString(BOOKMARKS, BookmarkKey(bookmark.file_name, bookmark.date).c_str(), nullptr, PROFILE);
}
