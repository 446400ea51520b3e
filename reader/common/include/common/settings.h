// Typed access to the user's profile QUIRELLW.INI, shared by the reader
// programs: every getter reads the file when called, every setter writes at
// once; nothing is cached.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Carries the reader's saved preferences between callers and the profile file through one class,
// CSettings. Plain structs hold the grouped values: a getter fills one by reference, the matching
// setter takes it back by const reference, and many single values have a getter and setter of
// their own. Static GetDefault methods exist for the search options and the colours and need no
// object. The private helpers are told which entry to handle by a Color number, a key or a key
// prefix, so similar groups can share them.
struct ColorSetting {
    std::uint16_t fg_red { 0 }, fg_green { 0 }, fg_blue { 0 };
    std::uint16_t bg_red { 0 }, bg_green { 0 }, bg_blue { 0 };
};

struct FontSetting {
    std::string face;
    std::int16_t bold { 0 };
    std::int16_t italics { 0 };
    std::int16_t char_set { 0 };
    std::int16_t size { 0 };
    std::int16_t family { 0 };
};

struct PlacementSetting {
    POINT origin { 0, 0 };
    SIZE size { 0, 0 };
    std::int16_t split { 0 };
    std::int16_t state { 0 };
};

// The file name and date together identify the entry, so the same file name with another date has
// its own bookmark; topic, line and column are the values kept under it.
struct BookmarkSetting {
    std::string file_name;
    std::string date;
    std::uint16_t topic { 0 };
    std::uint16_t line { 0 };
    std::uint16_t column { 0 };
};

// A default-built object is not the default search: its sort_rank, type and three focus fields are
// 0, where the GetDefault methods of CSettings give 1, 3 and 1. Start from GetSearchOptions or
// GetDefaultSearchOptions instead.
struct SearchSettings {
    std::int16_t sort_rank { 0 };
    std::int16_t sort_topic { 0 };
    std::int16_t focus_text { 0 };
    std::int16_t focus_title { 0 };
    std::int16_t focus_index { 0 };
    std::int16_t results_go_to { 0 };
    std::int16_t type { 0 };
    std::int16_t extended { 0 };
    std::int16_t saved { 0 };
};

struct ShelfSearchSettings {
    std::int16_t shelf_extended { 0 };
    std::int16_t saved { 0 };
};

class CSettings {
public:
    // A bare file name: the private-profile functions of Windows look for it in the Windows
    // directory, not in the current one.
    static constexpr const char* PROFILE = "QUIRELLW.INI";

    // Reads [Misc] "Profile Version"; both saved flags start at 0.
    CSettings();

    // Returns the text held in the object without reading the file, so a version changed there
    // later does not show here; the reference is good only while the object lives.
    const std::string& GetProfileVersion() const { return m_version; }

    // [Search]
    std::int16_t GetSortRank();
    static std::int16_t GetDefaultSortRank() { return 1; }
    void SetSortRank(std::int16_t value);
    std::int16_t GetSortTopic();
    static std::int16_t GetDefaultSortTopic() { return 0; }
    void SetSortTopic(std::int16_t value);
    std::int16_t GetFocusText();
    static std::int16_t GetDefaultFocusText() { return 1; }
    void SetFocusText(std::int16_t value);
    std::int16_t GetFocusTitle();
    static std::int16_t GetDefaultFocusTitle() { return 1; }
    void SetFocusTitle(std::int16_t value);
    std::int16_t GetFocusIndex();
    static std::int16_t GetDefaultFocusIndex() { return 1; }
    void SetFocusIndex(std::int16_t value);
    std::int16_t GetResultsGoTo();
    static std::int16_t GetDefaultResultsGoTo() { return 0; }
    void SetResultsGoTo(std::int16_t value);
    std::int16_t GetSearchType();
    static std::int16_t GetDefaultSearchType() { return 3; }
    void SetSearchType(std::int16_t value);
    std::int16_t GetExtended();
    static std::int16_t GetDefaultExtended() { return 0; }
    void SetExtended(std::int16_t value);
    std::int16_t GetShelfExtended();
    static std::int16_t GetDefaultShelfExtended() { return 0; }
    void SetShelfExtended(std::int16_t value);

    void GetSearchOptions(SearchSettings& options);
    static void GetDefaultSearchOptions(SearchSettings& options);
    // Takes the whole group and cannot tell a field left at zero from a chosen zero, so to change
    // one value read the group first or call that value's own setter.
    void SetSearchOptions(const SearchSettings& options);
    std::int16_t GetSearchSaved() const { return m_search_saved; }
    // Sets the member and leaves the profile alone, so the flag is lost with the object and a new
    // CSettings starts at 0 again.
    void SetSearchSaved(std::int16_t flag) { m_search_saved = flag; }
    void GetShelfSearchOptions(ShelfSearchSettings& options);
    void SetShelfSearchOptions(const ShelfSearchSettings& options);
    std::int16_t GetShelfSearchSaved() const { return m_shelf_search_saved; }
    void SetShelfSearchSaved(std::int16_t flag) { m_shelf_search_saved = flag; }

    // [Colors]
    void GetTextColors(ColorSetting& colors);
    static void GetDefaultTextColors(ColorSetting& colors);
    // The fields are 16 bits wide but a Windows colour component runs from 0 to 255, so callers
    // keep to that range; the RGB macro would keep just the low byte and turn 256 into 0.
    void SetTextColors(const ColorSetting& colors);
    void WriteTextColors(const std::string& text);
    void GetLinkColors(ColorSetting& colors);
    static void GetDefaultLinkColors(ColorSetting& colors);
    void SetLinkColors(const ColorSetting& colors);
    void WriteLinkColors(const std::string& text);
    void GetSearchHitColors(ColorSetting& colors);
    static void GetDefaultSearchHitColors(ColorSetting& colors);
    void SetSearchHitColors(const ColorSetting& colors);
    void WriteSearchHitColors(const std::string& text);
    void GetPictureColors(ColorSetting& colors);
    static void GetDefaultPictureColors(ColorSetting& colors);
    void SetPictureColors(const ColorSetting& colors);
    void WritePictureColors(const std::string& text);
    void GetCautionColors(ColorSetting& colors);
    static void GetDefaultCautionColors(ColorSetting& colors);
    void SetCautionColors(const ColorSetting& colors);
    void WriteCautionColors(const std::string& text);
    void GetWarningColors(ColorSetting& colors);
    static void GetDefaultWarningColors(ColorSetting& colors);
    void SetWarningColors(const ColorSetting& colors);
    void WriteWarningColors(const std::string& text);
    void GetDangerColors(ColorSetting& colors);
    static void GetDefaultDangerColors(ColorSetting& colors);
    void SetDangerColors(const ColorSetting& colors);
    void WriteDangerColors(const std::string& text);

    // [Fonts]
    void GetPrimaryFont(FontSetting& font);
    void SetPrimaryFont(const FontSetting& font);
    void GetSecondaryFont(FontSetting& font);
    void SetSecondaryFont(const FontSetting& font);

    // [Openings]
    std::string GetBookSearchPath();
    void SetBookSearchPath(const std::string& path);
    std::string GetNoteSearchPath();
    void SetNoteSearchPath(const std::string& path);

    // [Workplace]
    std::int16_t GetToolBar();
    void SetToolBar(std::int16_t value);
    std::int16_t GetStatusBar();
    void SetStatusBar(std::int16_t value);
    std::int16_t GetDisplayTopics();
    void SetDisplayTopics(std::int16_t value);
    std::int16_t GetGraphicStyle();
    void SetGraphicStyle(std::int16_t value);

    POINT GetBookOrigin();
    SIZE GetBookSize();
    std::int16_t GetBookSplit();
    std::int16_t GetBookState();
    void SetBookOrigin(POINT origin);
    void SetBookSize(SIZE size);
    void SetBookSplit(std::int16_t value);
    void SetBookState(std::int16_t value);
    void GetBookPlacement(PlacementSetting& placement);
    void SetBookPlacement(const PlacementSetting& placement);

    POINT GetShelfOrigin();
    SIZE GetShelfSize();
    std::int16_t GetShelfSplit();
    std::int16_t GetShelfState();
    void SetShelfOrigin(POINT origin);
    void SetShelfSize(SIZE size);
    void SetShelfSplit(std::int16_t value);
    void SetShelfState(std::int16_t value);
    void GetShelfPlacement(PlacementSetting& placement);
    void SetShelfPlacement(const PlacementSetting& placement);

    // Topic and list windows have no call for a whole placement, unlike book and shelf, so their
    // four values are read and written one by one.
    POINT GetTopicOrigin();
    SIZE GetTopicSize();
    std::int16_t GetTopicSplit();
    std::int16_t GetTopicState();
    void SetTopicOrigin(POINT origin);
    void SetTopicSize(SIZE size);
    void SetTopicSplit(std::int16_t value);
    void SetTopicState(std::int16_t value);

    POINT GetListOrigin();
    SIZE GetListSize();
    std::int16_t GetListSplit();
    std::int16_t GetListState();
    void SetListOrigin(POINT origin);
    void SetListSize(SIZE size);
    void SetListSplit(std::int16_t value);
    void SetListState(std::int16_t value);

    // [Confirm]
    std::int16_t GetExitPrompt();
    void SetExitPrompt(std::int16_t value);

    // [Bookmarks]: the key is the book's file name followed by its date.
    void GetBookmark(BookmarkSetting& bookmark);
    // The entry is filed under the name and date in the struct, so both must be filled in before
    // this call, and also before GetBookmark and DeleteBookmark, which find their entry by the
    // same two fields.
    void SetBookmark(const BookmarkSetting& bookmark);
    BOOL DeleteBookmark(const BookmarkSetting& bookmark);

private:
    // COLOR_COUNT must stay last: it sizes m_colors, so a colour added before it gets its own
    // string, while one added after it would lie past the array's end.
    enum Color { TEXT, LINKS, SEARCH_HITS, PICTURES, CAUTIONS, WARNINGS, DANGERS, COLOR_COUNT };

    // The result holds -32768 to 32767 although def is a plain int, so a default must stay within
    // that range to come back unchanged.
    std::int16_t get_int(const char* section, const char* key, int def);
    void set_int(const char* section, const char* key, std::int16_t value);
    void get_colors(Color color, ColorSetting& colors);
    void set_colors(Color color, const ColorSetting& colors);
    void write_colors(Color color, const std::string& text);
    void get_font(const char* prefix, std::string& face_member, FontSetting& font);
    void set_font(const char* prefix, const FontSetting& font);
    POINT get_point(const char* key);
    // Takes two plain ints, so an origin's x and y and a size's cx and cy can go through the same
    // helper.
    void set_pair(const char* key, int first, int second);
    void get_placement(const char* prefix, PlacementSetting& placement);
    void set_placement(const char* prefix, const PlacementSetting& placement);

    // Room for fifteen characters and the terminator, enough for any 32-bit number: "-2147483648"
    // takes 12 bytes.
    char m_number[16] {};
    std::string m_work;
    std::int16_t m_search_saved { 0 };
    std::int16_t m_shelf_search_saved { 0 };
    std::string m_colors[COLOR_COUNT];
    std::string m_primary_face;
    std::string m_secondary_face;
    std::string m_book_search_path;
    std::string m_note_search_path;
    std::string m_version;
};

// The profile key of a bookmark: the book's file name and date, with any
// character that would break the profile's lines or sections replaced by "_".
std::string BookmarkKey(const std::string& file_name, const std::string& date);
