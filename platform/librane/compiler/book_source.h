// A book source as read from its text: the book's properties, its topics
// with their bodies, footnotes and pictures, before any layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace librane {

struct CompileError {
    int line { 0 };
    std::string message;
};

struct Span {
    enum class Kind { Font, Id, Topic, Book, Run, Footnote };
    Kind kind { Kind::Font };
    std::size_t start { 0 };   // character index in the line's text
    std::size_t length { 0 };
    std::string arg;
};

struct BodyItem {
    enum class Kind { Text, Empty, Layout, Label, Term, Image, Figure, Table };
    Kind kind { Kind::Text };
    int line { 0 };
    std::u32string text;       // Text: the line; Term: main term; Figure/Table: caption
    std::u32string sub;        // Term: sub-term
    std::vector<Span> spans;   // Text
    char32_t marker { U' ' };  // Text
    std::string name;          // Layout: the record; Label, Image, Figure, Table: the name
    std::size_t first_indent { 0 };  // Layout: blanks in front of the paragraph's first line
    std::size_t other_indent { 0 };  // Layout: blanks in front of each line after it
};

struct MenuItem {
    int line { 0 };
    std::string label;
    std::u32string text;
};

struct SourceTopic {
    enum class Special { None, Contents, Figures, Tables, Index, Footnotes };
    Special special { Special::None };
    int line { 0 };
    std::string number;
    std::u32string title;
    int level { 0 };           // 0: from the heading number
    std::vector<std::string> labels;
    std::vector<int> label_lines;  // the source line of each label
    std::vector<std::string> ids;
    char32_t marker { U' ' };
    std::u32string security;
    std::string revisions;     // revision characters
    std::vector<BodyItem> body;
    std::vector<MenuItem> menu;
    int first_item_line { 0 };   // the body's first item other than an empty line; 0: none
    // The topic's part of the source text (byte offsets), from its topic
    // line to the next topic's.
    std::size_t source_begin { 0 }, source_end { 0 };
};

struct SourceFootnote {
    int line { 0 };
    std::string name;
    std::vector<BodyItem> body;
    std::size_t topic { 0 };  // the topic it is written in (index in topics)
};

struct SourcePicture {
    int line { 0 };
    std::string name;
    char kind { 'I' };
    std::string file;
};

struct BookSource {
    std::u32string title, short_title, docnum, builder { U"2.1" }, date, language;
    std::u32string restriction, security, copyright, basenum, doclevel;
    std::vector<std::u32string> authors;
    bool reflow { false };
    std::string built;        // "MM/DD/YY HH:MM:SS", empty: the compiler's default
    std::uint16_t code_page { 850 };
    std::string footnotes_label { "FOOTNOTES" };
    std::u32string footnotes_title { U"Footnotes" };
    std::vector<SourceTopic> topics;
    std::vector<SourceFootnote> footnotes;
    std::vector<SourcePicture> pictures;
};

// Whether the text is a book identification "MM/DD/YY HH:MM:SS".
bool is_identification(std::string_view text);

// How much of the bodies a parse keeps. An outline keeps of every body only
// the items that name something (labels, terms, pictures, figures, tables),
// so that what is held does not grow with the text; the topics are read
// again one at a time (parse_source_topic) when they are laid out.
enum class SourceDetail { Full, Outline };

// Parses the source text; false with errors (line numbers from 1).
bool parse_book_source(std::string_view text, BookSource& book, std::vector<CompileError>& errors,
                       SourceDetail detail = SourceDetail::Full);

// Reads one topic of an outline again from the source text it was parsed
// from, in full: into part.topics (the topic alone) and part.footnotes (the
// footnotes written in it). False with errors, which a source parsed without
// errors does not have.
bool parse_source_topic(std::string_view text, const SourceTopic& topic, BookSource& part,
                        std::vector<CompileError>& errors);

} // namespace librane
