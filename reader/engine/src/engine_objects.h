// The engine's objects behind session, book and view handles, shared by the
// units that work on them.
#pragma once

#include "book_engine.h"
#include "book_text.h"
#include "book_view.h"
#include "handle_registry.h"
#include "paragraph_starts.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

struct BookObject;
struct ViewObject;
struct BKNOTES;
struct BKLINECACHE;
struct FormatterTags;
// Frees a display-line cache (line_cache.cpp).
struct LineCacheDeleter {
    void operator()(BKLINECACHE* cache) const;
};
using LineCachePtr = std::unique_ptr<BKLINECACHE, LineCacheDeleter>;
class ReflowCheckpoints;
// Frees a view's reflow checkpoints (reflow_checkpoints.cpp).
struct ReflowCheckpointsDeleter {
    void operator()(ReflowCheckpoints* checkpoints) const;
};
using ReflowCheckpointsPtr = std::unique_ptr<ReflowCheckpoints, ReflowCheckpointsDeleter>;
struct BKRECORDLINES;
// Frees a view's record-mode lines laid out ahead (record_lines.cpp).
struct RecordLinesDeleter {
    void operator()(BKRECORDLINES* lines) const;
};
using RecordLinesPtr = std::unique_ptr<BKRECORDLINES, RecordLinesDeleter>;

// Where the contents entries begin; tag[0] == 0 until the contents set-up ran.
struct BKCONTENTSRECORD {
    std::uint16_t entry_base { 0 };
    std::int32_t last_entry { 0 };
    std::uint16_t zero { 0 };
    std::uint16_t tag[6] {};
    std::uint16_t entries { 0 };   // "CTOCE" records, counted at set-up
};

// The index topic's delimiter and the record before "CIDELM".
struct BKINDEXBLOCK {
    std::uint16_t delimiter { 0 };
    std::uint16_t base { 0 };
};

struct SessionObject : EngineObject {
    static constexpr ObjectKind object_kind = ObjectKind::session;
    SessionObject() : EngineObject(object_kind) {}

    LBRSESSION library { 0 };
    std::uint32_t code_page { 0 };
    std::string label;
    std::vector<BookObject*> books;   // in the order they were opened
    std::shared_ptr<const FormatterTags> formatter_tags;   // made by the record formatter on first use
    std::unique_ptr<const AnsiTable> ansi;   // the library session's conversion to ANSI
};

struct BookObject : EngineObject {
    static constexpr ObjectKind object_kind = ObjectKind::book;
    BookObject() : EngineObject(object_kind) {}

    LBRDOC document { 0 };
    std::uint16_t contents_topic { 0 };
    std::uint16_t index_topic { 0 };
    std::uint16_t reflow_allowed { 0 };
    BKSELECTION selection;
    BKCONTENTSRECORD contents;
    BKINDEXBLOCK index;
    ViewObject* active_view { nullptr };
    std::vector<ViewObject*> views;   // in the order they were created
    SessionObject* session { nullptr };
};

using PositionBlock = std::array<std::uint8_t, LBR_POSITION_BYTES>;

struct ViewObject : EngineObject {
    static constexpr ObjectKind object_kind = ObjectKind::view;
    ViewObject() : EngineObject(object_kind) {}

    PositionBlock position {};
    bool position_saved { false };
    // Not 0: the view's place is where reading this record of
    // `read_position_topic` left the document, and `position` is older (a
    // record-mode line handed out from those laid out ahead).
    std::uint32_t read_position { 0 };
    std::uint16_t read_position_topic { 0 };
    std::uint16_t hit_column { 0 };
    // The index-entry hit the last hit step stopped at, while the view still
    // shows the topic and first line it was put at: the next step in either
    // direction leaves that record behind.
    struct IndexHit {
        std::uint16_t topic { 0 };
        std::int32_t first_line { 0 };
        std::int32_t record { 0 };   // 0: none
    } index_hit;
    std::int32_t first_line { 0 };
    std::uint16_t menu_record_base { 0 };
    std::uint16_t current_ordinal { 0 };
    std::int32_t line_count { 0 };
    std::int32_t main_lines { 0 };
    std::uint16_t menu_lines { 0 };
    std::uint16_t topic { 0 };
    std::uint8_t flags { 0xDB };
    BKNOTES* notes { nullptr };
    LBRRESULTS search_results { 0 };
    std::unique_ptr<BKCURSOR> cursor;
    BookObject* book { nullptr };
    std::uint16_t reflow_width { 0 };
    BKWIDTHCALLBACK reflow_callback { nullptr };
    void* reflow_context { nullptr };
    LineCachePtr line_cache;   // made by the first BkSetReflow
    LineCachePtr spare_line_cache;   // the one a backward fill replaced last
    ParagraphStarts paragraph_starts;   // of the topic reflowed last
    ReflowCheckpointsPtr reflow_checkpoints;   // made with the line cache
    // Record-mode lines, laid out ahead while they are asked in turn; made
    // by the first.
    RecordLinesPtr record_lines;
    // The strings of the last contents or index BKLINE handed out.
    std::array<char, 512> line_text {};
    std::array<std::uint8_t, 512> line_attributes {};
};

// Removes an object from a chain: BKRC_NOTINCHAIN for an empty chain,
// BKRC_NOTLINKED when the object is not in it.
template <class T>
BKRC unlink_from_chain(std::vector<T*>& chain, T& object) {
    if (chain.empty())
        return BKRC_NOTINCHAIN;
    auto it = std::find(chain.begin(), chain.end(), &object);
    if (it == chain.end())
        return BKRC_NOTLINKED;
    chain.erase(it);
    return BKRC_OK;
}

BKRC BkLinkBook(SessionObject& session, BookObject& book);
BKRC BkUnlinkBook(SessionObject& session, BookObject& book);
BKRC BkLinkView(BookObject& book, ViewObject& view);
BKRC BkUnlinkView(BookObject& book, ViewObject& view);

// Makes the view the book's active view; with restore, puts the document
// back at the view's saved position (BKRC_CONVERT when that fails).
BKRC BkActivateView(ViewObject& view, bool restore);
BKRC BkSetUpTopic(ViewObject& view, std::int32_t* lineCount);
// Contents and index set-ups and line formatters.
BKRC BkSetUpContents(ViewObject& view);
BKRC BkSetUpIndex(ViewObject& view);
BKRC BkFormatContentsLine(ViewObject& view, std::uint16_t* text, std::uint8_t* attributes,
                          std::uint16_t& sourceLength, std::int32_t n);
BKRC BkFormatIndexLine(ViewObject& view, std::uint16_t* text, std::uint8_t* attributes,
                       std::uint16_t& sourceLength, std::int32_t n);
// The display line (counted from the topic start) that shows record R of the
// contents topic; the document is left sought to R.
BKRC BkContentsLineOfRecord(ViewObject& view, std::uint16_t record, std::int32_t& line);
BKRC BkGetContentsLabel(ViewObject& view, std::int32_t n, std::uint16_t column, std::string& label);
BKRC BkGetIndexReference(ViewObject& view, const BKDISPLAYPOSITION& position, std::string& reference);
inline bool is_contents_topic(const ViewObject& view) {
    return view.topic != 0 && view.topic == view.book->contents_topic;
}
inline bool is_index_topic(const ViewObject& view) {
    return view.topic != 0 && view.topic == view.book->index_topic;
}
inline bool in_reflow(const ViewObject& view) { return (view.flags & 0x20) != 0; }
BKRC BkPositionAtRecord(ViewObject& view, std::uint16_t topic, std::uint16_t record,
                        std::int32_t* lineCount, std::int32_t* firstLine);
// Positions the view anew on its topic from its current first line, keeping
// the topic's counts (results discarded).
void BkRelayOutView(ViewObject& view);
// Clears the book's selection; in reflow mode empties the view's line cache.
void BkResetViewLines(ViewObject& view);
// Saves the document position into the view.
void BkSaveViewPosition(ViewObject& view);
