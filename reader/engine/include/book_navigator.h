// Navigator lists: the figures, tables, index, topics, revised-topics and
// search-results lists of an open book, built lazily in batches and kept in
// the document's navigator set until the book closes, and the ring of topics
// seen. Item numbers are 32-bit values counted from 1 of which the low 16
// bits are used; 0 or a number past the list gives BKRC_END.
//
// Every list reads the book through a view of its own and puts the library
// document back where it found it, so the text views keep their places.
// A search-results list borrows the library result set it was built from:
// the caller that ran the search frees it.
#pragma once

#include "book_engine.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Item flags.
constexpr std::uint8_t BKITEM_VISIBLE = 0x01;
constexpr std::uint8_t BKITEM_COPIED = 0x02;
// Index group heading; revisions item that continues a run; search hit in a title.
constexpr std::uint8_t BKITEM_SPECIAL = 0x10;

// One item of a list.
struct BKNAVITEM {
    std::uint8_t flags { BKITEM_VISIBLE };
    char marker { 0 };
    std::uint16_t number { 0 };   // position, or number of references (index)
    std::uint16_t record { 0 };
    std::uint16_t level { 0 };
    std::uint32_t target { 0 };
    bool target_known { false };   // target looked up once and kept
    std::string text;
};

// An index entry: where its text starts in BKLIST::texts, and the topic of
// its first reference once looked up. Its line is made from the text when
// it is asked for.
struct BKINDEXENTRY {
    std::uint32_t text_at { 0 };
    std::uint32_t target { 0 };
    bool target_known { false };
    // The text is known to be ANSI: converted, or looked at and found to be
    // its own ANSI text. Until then it holds the record's units.
    bool text_ansi { false };
};

// What an item function fills for the window side.
struct BKNAVENTRY {
    char marker { 0 };
    std::uint16_t count { 0 };
    std::uint16_t level { 0 };
    char revision_mark { 0 };
    char number_text[60] {};
    char text[256] {};
    std::uint8_t attributes[256] {};
};

// List flags.
constexpr std::uint8_t BKLIST_COPY = 0x01;          // items get BKITEM_COPIED
constexpr std::uint8_t BKLIST_EXPANDED_ALL = 0x02;
constexpr std::uint8_t BKLIST_VISIBLE_INDEX = 0x04;
constexpr std::uint8_t BKLIST_LABEL_MODE = 0x20;    // topics found by entry number

// A navigator list. Node lists (topics, revisions, search results) own their
// items as nodes of a doubly linked list; the figures and tables lists own
// separately made records. `items` reaches either by position. The index
// list keeps entries of its own (`entries`, `texts`).
struct BKLIST {
    BKLIST();
    ~BKLIST();   // destroys the list's view
    BKLIST(const BKLIST&) = delete;
    BKLIST& operator=(const BKLIST&) = delete;

    std::array<char, 8> tag;
    std::list<BKNAVITEM> nodes;
    std::list<BKNAVITEM>::iterator current;   // nodes.end() when there are none
    std::uint16_t built { 0 };
    std::uint16_t contents_topic { 0 };
    std::uint16_t base_record { 0 };
    std::uint16_t next_record { 0 };   // the next topic when built from headings
    LBRRESULTS search_results { 0 };
    std::uint16_t total { 0 };
    std::uint16_t seen_count { 0 };
    std::uint16_t visible_index_count { 0 };
    std::int16_t seen_index { -1 };
    std::uint16_t reported { 0 };
    BKVIEW view { BK_NULL_HANDLE };
    char delimiter[2] { 0, 0 };
    const BKCURSOR* cursor { nullptr };
    std::vector<BKNAVITEM*> items;                      // array 1
    std::vector<BKNAVITEM> records;                     // items of lists without nodes, made with room for all
    std::vector<BKINDEXENTRY> entries;                  // the index list's, made with room for all
    // The index entries' texts one after another, each its length (one byte),
    // its characters (ANSI once the entry's text_ansi is set) and a NUL, in
    // [0, texts_used) of texts_size.
    std::unique_ptr<char[]> texts;
    std::size_t texts_used { 0 };
    std::size_t texts_size { 0 };
    std::vector<std::string> titles;                    // array 2: first 700 titles
    std::array<std::uint16_t, 51> seen {};              // array 3: topics-seen ring
    std::vector<BKNAVITEM*> visible;                    // array 4: visible index
    std::uint8_t flags { 0 };
};

// The navigator lists of one open book.
struct BKNAVSET {
    BKBOOK book { BK_NULL_HANDLE };
    BKBOOKPARTS parts;
    LBRSESSION session { 0 };
    std::unique_ptr<BKLIST> topics;
    std::unique_ptr<BKLIST> revisions;
    std::unique_ptr<BKLIST> figures;
    std::unique_ptr<BKLIST> tables;
    std::unique_ptr<BKLIST> index;
    std::unique_ptr<BKLIST> search;
};

// ---- list containers ------------------------------------------------------
// A new, cleared list; null when there is no memory.
std::unique_ptr<BKLIST> BkAllocList();
BKRC BkStartNodes(BKLIST& list, const BKNAVITEM& item);
// Inserts after the current node (at the tail when there is none yet) and
// makes the new node current.
BKRC BkInsertNode(BKLIST& list, const BKNAVITEM& item);
// Unlinks the current node; the head becomes current.
void BkRemoveNode(BKLIST& list);
void BkRewindNodes(BKLIST& list);
void BkLastNode(BKLIST& list);
// 1 (and no change) at the tail.
int BkNextNode(BKLIST& list);
void BkFreeList(std::unique_ptr<BKLIST>& list);

// ---- navigator set, figures, tables, index ---------------------------------
BKRC BkBuildFiguresList(BKNAVSET& set);
BKRC BkBuildTablesList(BKNAVSET& set);
std::uint16_t BkGetFiguresCount(const BKNAVSET& set);
std::uint16_t BkGetTablesCount(const BKNAVSET& set);
BKRC BkGetFiguresItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry);
BKRC BkGetTablesItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry);
// A "TOP" link gives its topic; any other link is written in book code to
// `link` (linkUnits units with the NUL) and the topic is 0.
BKRC BkGetFiguresTarget(BKNAVSET& set, std::uint32_t item, std::uint16_t* link,
                        std::size_t linkUnits, std::uint32_t* topic, std::uint16_t unused);
BKRC BkGetTablesTarget(BKNAVSET& set, std::uint32_t item, std::uint16_t* link,
                       std::size_t linkUnits, std::uint32_t* topic, std::uint16_t unused);
BKRC BkBuildIndexList(BKNAVSET& set);
// Asked before every item by a caller that walks the list: made in place.
inline std::uint16_t BkGetIndexCount(const BKNAVSET& set) {
    return set.index == nullptr ? 0 : set.index->reported;
}
BKRC BkGetIndexItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry);
// 1 for a group heading or a reference number past the entry's references.
BKRC BkGetIndexTarget(BKNAVSET& set, std::uint32_t item, std::uint32_t reference,
                      std::uint32_t* topic, std::uint16_t unused);
// The topic that holds an ANSI label, 0 when the label is unknown.
std::uint32_t BkGetLabelTopic(const char* label, const BKCURSOR& cursor);
void BkFreeNavigatorLists(BKNAVSET& set);

// ---- topics list and topics seen -----------------------------------------
BKRC BkBuildTopicsList(BKNAVSET& set);
std::uint16_t BkGetTopicsCount(const BKNAVSET& set);
BKRC BkGetTopicsItem(BKNAVSET& set, std::uint32_t visible, BKNAVENTRY* entry);
BKRC BkGetTopicsTarget(BKNAVSET& set, std::uint32_t visible, std::uint32_t* topic,
                       std::uint16_t unused);
BKRC BkToggleTopicsItem(BKNAVSET& set, std::uint32_t visible);
BKRC BkExpandAllTopics(BKNAVSET& set, std::uint16_t flag);
// topicIndex = topic - 1; number (char[60]) may be null.
BKRC BkGetTopicTexts(BKNAVSET& set, std::uint32_t topicIndex, char (&title)[256], char* number);

// 22 when the topic is already the most recent one.
BKRC BkAddTopicSeen(BKNAVSET& set, std::uint16_t topic);
BKRC BkResetTopicsSeen(BKNAVSET& set);
std::uint16_t BkGetTopicsSeenCount(BKNAVSET& set);
BKRC BkGetTopicSeenItem(BKNAVSET& set, std::uint32_t n, BKNAVENTRY* entry);
BKRC BkGetTopicSeenTarget(BKNAVSET& set, std::uint32_t n, std::uint32_t* topic,
                          std::uint16_t unused);

// ---- revised topics and search results ------------------------------------
BKRC BkBuildRevisionsList(BKNAVSET& set);
std::uint16_t BkGetRevisionsCount(const BKNAVSET& set);
BKRC BkGetRevisionsItem(BKNAVSET& set, std::uint32_t item, BKNAVENTRY* entry);
BKRC BkGetRevisionsTarget(BKNAVSET& set, std::uint32_t item, std::uint32_t* topic,
                          std::uint16_t unused);
// Replaces the search-results list; the results stay the caller's.
BKRC BkBuildSearchList(BKNAVSET& set, LBRRESULTS results, std::uint16_t count);
std::uint16_t BkGetSearchListCount(const BKNAVSET& set, std::uint16_t twoRows);
// With twoRows, odd rows are topic rows and even rows the hit's context line.
BKRC BkGetSearchListItem(BKNAVSET& set, std::uint32_t row, std::uint16_t twoRows,
                         BKNAVENTRY* entry);
BKRC BkGetSearchListTarget(BKNAVSET& set, std::uint32_t row, std::uint16_t twoRows,
                           std::uint32_t* topic, std::uint16_t unused);
