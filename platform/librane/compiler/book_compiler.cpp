// Layout of a book: front matter, topic starts, body records with their
// font and link records, the generated contents, figures, tables, index and
// footnotes topics, anchors and pictures.
#include "book_compiler.h"

#include "book_file_writer.h"
#include "code_page.h"
#include "t4_encoder.h"
#include "unicode_text.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace librane {

namespace {

// Turns a parsed book source into the records of a book, with the label and id anchors that links
// lead to. Builder works in two passes: prepare gathers and checks the names of the whole book and
// reads the pictures, then lay_out builds topic 0, the front matter, and topics 1 to T in order,
// handing each topic's records to a callback. Links may point forward, so the names must be
// complete before a record is made. Problems go to one error list shared with the caller, and
// layout carries on after them, so one run can report many.
constexpr std::size_t MAX_TEXT = MAX_RECORD_UNITS - 3;
constexpr std::size_t MAX_RECORDS = 65535;

// Folds a to z alone, whatever the locale. Labels, ids and picture names are compared in this
// form, so a lookup must fold its name first.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
    return s;
}

struct IndexEntry {
    std::u32string main, sub;
    std::string label;
};

// The indents of the paragraph that a ".format" opened, which every line
// record of it carries as leading blanks: the engine takes the first-line
// indent off the paragraph's first line and the other-lines indent off each
// line after it before it lays the paragraph out anew at the window's width,
// and shows the records as they are where it does not reflow them. An empty
// line ends the paragraph.
class ParagraphIndent {
public:
    void open(const BodyItem& layout) {
        m_first = layout.first_indent;
        m_other = layout.other_indent;
        m_at_first = true;
    }
    // Both indents go back to zero, so text after an empty line gets no blanks until the next
    // open.
    void close() { *this = ParagraphIndent {}; }
    // The blanks in front of the next line record.
    std::size_t next() {
        // Call this once for each line record. With a first indent of 4 and an other indent of 2,
        // the records get 4, 2, 2 and so on; without an open paragraph they get 0.
        const bool first = m_at_first;
        m_at_first = false;
        return first ? m_first : m_other;
    }

private:
    std::size_t m_first { 0 }, m_other { 0 };
    bool m_at_first { false };
};

struct ListItem {
    std::string label;
    std::u32string caption;
    int line;
};

// Where the laid-out records of each topic go, the front matter's first.
using TopicRecords = std::function<void(std::vector<std::string>& records)>;

// Keeps references to the source, options, image and error list, so these must outlive it. Call
// prepare first and lay_out only when it returned true. One object serves one book, since the name
// tables and the link number are not reset.
class Builder {
public:
    // text: the source text when the source is an outline of it, whose
    // topics are read again one at a time as they are laid out.
    Builder(const BookSource& source, const CompileOptions& options, BookImage& image, std::vector<CompileError>& errors,
            std::optional<std::string_view> text = std::nullopt)
        : m_source(source), m_options(options), m_image(image), m_errors(errors),
          m_page(CodePage::get(source.code_page)), m_text(text) {}
    // The checks of the book as a whole, its names, and its pictures read
    // (into the image); false when the names already fail.
    bool prepare();
    // Lays out the topics; the labels and ids go to the image.
    void lay_out(const TopicRecords& put);

private:
    void error(int line, std::string message) { m_errors.push_back({ line, std::move(message) }); }
    std::string store(const std::u32string& text, int line);
    void collect_names();
    void add_label(const std::string& name, int line);
    // With quiet set, an id may come again without an error, as when one picture is shown in
    // several places.
    void add_id(const std::string& id, int line, bool quiet = false);
    void build_front(const TopicRecords& put);
    void build_topic(std::size_t t, const TopicRecords& put);
    const SourceTopic& full_topic(std::size_t t, BookSource& part);
    void footnote_records(std::size_t t, std::vector<std::string>& recs);
    void topic_header(std::size_t t, const SourceTopic& topic, std::vector<std::string>& recs, std::size_t& summary);
    void body(std::size_t t, const std::vector<BodyItem>& items, std::vector<std::string>& recs);
    void text_records(const BodyItem& item, ParagraphIndent& indent, std::vector<std::string>& recs);
    std::string link_words(const Span& span, const std::u32string& text, int line);
    std::string heading_target(const std::string& label, int line);
    void anchor(std::vector<ImageAnchor>& list, const std::string& key, std::size_t t, std::size_t gap);
    void contents_records(std::vector<std::string>& recs);
    void index_records(std::vector<std::string>& recs);
    void list_records(const std::vector<ListItem>& items, std::vector<std::string>& recs);
    void pictures();

    const BookSource& m_source;
    const CompileOptions& m_options;
    BookImage& m_image;
    std::vector<CompileError>& m_errors;
    const CodePage* m_page;
    std::optional<std::string_view> m_text;

    // Topics 1..T: the source's, then the footnotes topic.
    std::vector<const SourceTopic*> m_topics;
    SourceTopic m_footnotes_topic;
    // Indexed by topic number like m_topic_ids and m_levels, so slot 0, the front matter's, goes
    // unused. m_topics counts from 0: topic t is m_topics[t - 1].
    std::vector<std::vector<std::string>> m_topic_labels; // per topic, topic-start labels
    std::vector<std::vector<std::string>> m_topic_ids;    // per topic, its "HDR" ids
    std::map<std::string, std::size_t> m_label_topics;     // topic-start label -> its topic
    std::vector<int> m_levels;
    std::set<std::string> m_labels, m_ids, m_footnote_names, m_picture_names;
    std::string m_contents, m_figures, m_tables, m_index;
    std::vector<ListItem> m_figure_items, m_table_items;
    std::vector<IndexEntry> m_index_entries;
    // From a revision character to the numbers of the topics that carry it, in book order.
    std::map<char, std::vector<std::size_t>> m_revisions;
    std::set<std::string> m_pictures_anchored;
    // Runs on through the whole book and does not start again with each topic.
    unsigned m_link_number { 0 };
};

// Each character gives exactly one byte, with a question mark for one the code page lacks, so an
// offset in the source text is also an offset in the result. text_records relies on that when it
// places spans. A character that maps to the zero byte is refused like a missing one.
std::string Builder::store(const std::u32string& text, int line) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        auto b = m_page->from_unicode(c);
        if (!b || *b == 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
            error(line, std::string("character ") + hex + " is not in code page " + std::to_string(m_page->number()));
            out.push_back('?');
        } else {
            out.push_back(static_cast<char>(*b));
        }
    }
    return out;
}

void Builder::add_label(const std::string& name, int line) {
    std::string key = upper(name);
    // LAST may not be defined because link_words accepts it as a target without looking it up.
    if (key == "LAST")
        error(line, "the label LAST is reserved for the end of the book");
    else if (!m_labels.insert(key).second)
        error(line, "label " + name + " is defined twice");
}

void Builder::add_id(const std::string& id, int line, bool quiet) {
    std::string key = upper(id);
    // The limit counts the prefix as well: behind HDR, 56 characters are left for the name.
    if (key.size() > 59)
        error(line, "id " + id + " is longer than 59 characters");
    else if (!m_ids.insert(key).second && !quiet)
        error(line, "id " + id + " is defined twice");
}

void Builder::collect_names() {
    for (const SourceTopic& t : m_source.topics)
        m_topics.push_back(&t);
    // The footnotes become one more topic behind those of the source, so its number is one past
    // the last source topic. full_topic recognises it by that.
    if (!m_source.footnotes.empty()) {
        m_footnotes_topic.special = SourceTopic::Special::Footnotes;
        m_footnotes_topic.title = m_source.footnotes_title;
        m_footnotes_topic.labels.push_back(m_source.footnotes_label);
        m_topics.push_back(&m_footnotes_topic);
    }
    // The footnotes topic is counted too. The limit keeps topic numbers within the 16 bits that
    // anchor casts them to.
    if (m_topics.size() > 65534)
        error(0, "a book holds at most 65534 topics");
    for (const SourcePicture& p : m_source.pictures) {
        std::string name = upper(p.name);
        bool ok = !name.empty() && name.size() <= 8 &&
                  name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#@-") == std::string::npos;
        if (!ok)
            error(p.line, "picture name " + p.name + " must be 1 to 8 letters, digits or _$#@-");
        else if (!m_picture_names.insert(name).second)
            error(p.line, "picture " + p.name + " is declared twice");
    }
    for (const SourceFootnote& f : m_source.footnotes) {
        if (!m_footnote_names.insert(upper(f.name)).second)
            error(f.line, "footnote " + f.name + " is defined twice");
        add_id("FTN" + f.name, f.line);
    }
    // Ids written in the source are gathered before the topics are gone through, so that an id
    // derived from a label gives way to one written out further on in the book.
    std::set<std::string> explicit_ids;
    for (const SourceTopic* t : m_topics)
        for (const std::string& id : t->ids)
            explicit_ids.insert(upper("HDR" + id));
    m_topic_labels.resize(m_topics.size() + 1);
    m_topic_ids.resize(m_topics.size() + 1);
    m_levels.resize(m_topics.size() + 1, 1);
    for (std::size_t i = 0; i < m_topics.size(); ++i) {
        const SourceTopic& t = *m_topics[i];
        std::size_t n = i + 1;
        std::vector<std::string> labels = t.labels;
        std::vector<int> lines = t.label_lines;
        // A label without a line of its own reports its errors at the topic's line.
        lines.resize(labels.size(), t.line);
        // The heading number is a label too, unless it is already taken.
        auto same = [&](const std::string& l) { return upper(l) == upper(t.number); };
        // Blanks, semicolons and angle brackets separate fields in the records that labels are
        // written into, so a number holding one does not become a label. One that does goes to the
        // front of the list, because the contents, the index and the front matter name a topic by
        // its first label.
        if (!t.number.empty() && std::none_of(labels.begin(), labels.end(), same) && !m_labels.count(upper(t.number)) &&
            t.number.find_first_of(" ;<>{}") == std::string::npos && upper(t.number) != "LAST") {
            labels.insert(labels.begin(), t.number);
            lines.insert(lines.begin(), t.line);
        }
        // Later code takes the first label without asking whether there is one, so a bare topic
        // gets one from its place in the book, such as T7 for the seventh.
        if (labels.empty()) {
            labels.push_back("T" + std::to_string(n));
            lines.push_back(t.line);
        }
        for (const std::string& id : t.ids) {
            add_id("HDR" + id, t.line);
            m_topic_ids[n].push_back("HDR" + id);
        }
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const std::string& l = labels[k];
            add_label(l, lines[k]);
            m_label_topics.emplace(upper(l), n);
            // The id derived from a label is left out without an error when it is too long or
            // already taken. heading_target then falls back on another id of the topic.
            std::string key = upper("HDR" + l);
            if (!explicit_ids.count(key) && key.size() <= 59 && m_ids.insert(key).second)
                m_topic_ids[n].push_back(key);
        }
        m_topic_labels[n] = labels;
        int level = t.level;
        // A topic without a level of its own takes it from the dots in its number: 2.1.3 has two
        // dots and gives 3. Numbers with more than six parts stay at 6.
        if (level == 0)
            level = t.number.empty() ? 1 : std::min<int>(6, 1 + static_cast<int>(std::count(t.number.begin(), t.number.end(), '.')));
        m_levels[n] = level;
        for (char r : t.revisions)
            m_revisions[r].push_back(n);
        std::string* part = t.special == SourceTopic::Special::Contents ? &m_contents
                            : t.special == SourceTopic::Special::Figures ? &m_figures
                            : t.special == SourceTopic::Special::Tables  ? &m_tables
                            : t.special == SourceTopic::Special::Index   ? &m_index
                                                                         : nullptr;
        if (part) {
            if (!part->empty())
                error(t.line, "the book has this part twice");
            *part = t.labels.front();
            // The contents topic may carry text, which build_topic lays out behind the entries.
            // The other generated topics have no place for it, so their text is refused here.
            if (t.special != SourceTopic::Special::Contents)
                if (t.first_item_line != 0)
                    error(t.first_item_line, "this generated topic takes no text of its own");
        }
        for (const BodyItem& item : t.body) {
            switch (item.kind) {
            case BodyItem::Kind::Label: add_label(item.name, item.line); break;
            case BodyItem::Kind::Figure:
            case BodyItem::Kind::Table: {
                bool figure = item.kind == BodyItem::Kind::Figure;
                // The name is entered twice: as a label, and as an id with FIG or TBL in front.
                // The two have separate tables and do not clash with each other.
                add_label(item.name, item.line);
                add_id((figure ? "FIG" : "TBL") + item.name, item.line);
                (figure ? m_figure_items : m_table_items).push_back({ item.name, item.text, item.line });
                break;
            }
            case BodyItem::Kind::Image:
                if (!m_picture_names.count(upper(item.name)))
                    error(item.line, "picture " + item.name + " is not declared (.picture)");
                add_id("PIC" + item.name, item.line, true);
                break;
            case BodyItem::Kind::Term: m_index_entries.push_back({ item.text, item.sub, labels.front() }); break;
            default: break;
            }
        }
    }
    for (const SourceFootnote& f : m_source.footnotes)
        for (const BodyItem& item : f.body)
            if (item.kind == BodyItem::Kind::Label)
                add_label(item.name, item.line);
            else if (item.kind != BodyItem::Kind::Text && item.kind != BodyItem::Kind::Empty && item.kind != BodyItem::Kind::Layout)
                error(item.line, "a footnote holds only text, empty lines, labels and .format");
}

void Builder::anchor(std::vector<ImageAnchor>& list, const std::string& key, std::size_t t, std::size_t gap) {
    // The gap is the number of records laid out so far, so the anchor stands in front of the
    // record added next. It is at least 1, which puts it behind the topic's opening record.
    list.push_back({ upper(key), static_cast<std::uint16_t>(t), static_cast<std::uint32_t>(std::max<std::size_t>(gap, 1)) });
}

void Builder::build_front(const TopicRecords& put) {
    std::vector<std::string> recs;
    auto add = [&](const std::string& tag, const std::u32string& value) { recs.push_back(tag + store(value, 0)); };
    auto ascii = [](const std::string& s) { return std::u32string(s.begin(), s.end()); };
    recs.push_back("CTOPIC 0");
    add("CBLDVERS=", m_source.builder);
    recs.push_back("CBOOKID=" + (m_source.built.empty() ? m_options.built : m_source.built));
    add("CTITLE=", m_source.title);
    add("CSTITLE=", m_source.short_title);
    add("CDOCNUM=", m_source.docnum);
    // The front matter is not counted, so this is also the highest topic number.
    recs.push_back("CTOPICS=" + std::to_string(m_topics.size()));
    add("CCONTENTS=", ascii(m_contents));
    add("CFIGURES=", ascii(m_figures));
    add("CTABLES=", ascii(m_tables));
    add("CINDEX=", ascii(m_index));
    if (!m_revisions.empty()) {
        recs.push_back("CREVISIONS");
        for (const auto& [c, topics] : m_revisions) {
            // A revision A on topics 3 and 7 gives "CRC A 3 7".
            std::string r = std::string("CRC ") + c;
            for (std::size_t t : topics)
                r += " " + std::to_string(t);
            recs.push_back(r);
        }
        recs.push_back("CEREVISIONS");
    }
    recs.push_back(m_source.reflow ? "CREFLOW=ON" : "CREFLOW=OFF");
    if (!m_source.date.empty())
        add("CDATE=", m_source.date);
    for (const std::u32string& a : m_source.authors)
        add("CAUTHOR=", a);
    if (!m_source.language.empty())
        add("L", m_source.language);
    const std::pair<const char*, const std::u32string*> optional[] = {
        { "CRESMAT1=", &m_source.restriction }, { "CSECURITY=", &m_source.security },
        { "CCOPYRIGHT=", &m_source.copyright }, { "CBASENUM=", &m_source.basenum },
        { "CDOCLEVEL=", &m_source.doclevel },
    };
    for (const auto& [tag, value] : optional)
        if (!value->empty())
            add(tag, *value);
    // The length is checked here for all the records at once, the revision lists included, since
    // add does not look at it. The cut lets layout go on; the error already makes the run fail.
    for (std::string& r : recs)
        if (r.size() > MAX_RECORD_UNITS) {
            error(0, "a book property is too long: " + r.substr(0, 20) + "...");
            r.resize(MAX_RECORD_UNITS);
        }
    put(recs);
}

void Builder::topic_header(std::size_t t, const SourceTopic& topic, std::vector<std::string>& recs,
                           std::size_t& summary) {
    recs.push_back("CTOPIC " + std::to_string(t));
    for (const std::string& l : m_topic_labels[t])
        anchor(m_image.labels, l, t, 1);
    for (const std::string& id : m_topic_ids[t])
        anchor(m_image.ids, id, t, 1);
    // The ids of figures and tables lead to the head of the topic, while the labels of the same
    // name, set in body, lead to the place itself.
    for (const BodyItem& item : topic.body)
        if (item.kind == BodyItem::Kind::Figure || item.kind == BodyItem::Kind::Table)
            anchor(m_image.ids, (item.kind == BodyItem::Kind::Figure ? "FIG" : "TBL") + item.name, t, 1);
    // A record holds at most 254 characters (its count is one byte, 255 is
    // not a count): what does not fit is refused, never cut or wrapped.
    if (topic.number.size() > MAX_RECORD_UNITS - 2)
        error(topic.line, "the heading number is longer than 252 characters");
    recs.push_back("SH" + store(std::u32string(topic.number.begin(), topic.number.end()), topic.line));
    recs.push_back("CHDLEVEL:H" + std::to_string(m_levels[t]));
    std::string title = store(topic.title, topic.line);
    // "ST", the marker and a blank take 4 of the 254 characters, which leaves 250.
    if (title.size() > MAX_RECORD_UNITS - 4) {
        error(topic.line, "the title is longer than 250 characters");
        title.resize(MAX_RECORD_UNITS - 4);
    }
    recs.push_back("ST" + store(std::u32string(1, topic.marker), topic.line) + " " + title);
    // The counts for this record are known only when the body is laid out, so its place is handed
    // back and build_topic writes over the bare tag.
    summary = recs.size();
    recs.push_back("CSUMMARY");
    if (topic.security.size() > MAX_RECORD_UNITS - 10)
        error(topic.line, ".tsecurity is longer than 244 characters");
    if (!topic.security.empty())
        recs.push_back("CTSECURITY" + store(topic.security, topic.line));
}

// Gives the last part of a CSELECT record, behind its position and length. Links to ids and
// footnotes are written as the bare id; the other kinds carry a number, counted up here.
// text_records calls this for each record a link reaches into, so a link broken over two records
// takes two numbers.
std::string Builder::link_words(const Span& span, const std::u32string& text, int line) {
    char number[8];
    bool numbered = span.kind == Span::Kind::Topic || span.kind == Span::Kind::Book || span.kind == Span::Kind::Run;
    std::snprintf(number, sizeof number, "%04u", numbered ? ++m_link_number : m_link_number);
    std::string find = store(text, line);
    switch (span.kind) {
    case Span::Kind::Id:
        if (!m_ids.count(upper(span.arg)))
            error(line, "link to id " + span.arg + ", which the book does not define");
        return span.arg;
    case Span::Kind::Footnote:
        if (!m_footnote_names.count(upper(span.arg)))
            error(line, "footnote " + span.arg + " is not defined");
        return "FTN" + span.arg;
    case Span::Kind::Topic:
        if (!m_labels.count(upper(span.arg)) && upper(span.arg) != "LAST")
            error(line, "link to label " + span.arg + ", which the book does not define");
        return std::string("LNK") + number + " <HDR> <" + heading_target(span.arg, line) + "> - <" +
               store(m_source.docnum, line) + "> <" + find + ">";
    case Span::Kind::Book: {
        // The part before the slash is the book and the part after it the target: ABC/X1 means X1
        // in book ABC. Without a slash, ABC serves as both.
        std::size_t slash = span.arg.find('/');
        std::string docnum = span.arg.substr(0, slash);
        std::string target = slash == std::string::npos ? docnum : span.arg.substr(slash + 1);
        return std::string("LNK") + number + " <BOOK> <" + target + "> - <" + docnum + "> <" + find + ">";
    }
    case Span::Kind::Run: {
        std::size_t blank = span.arg.find(' ');
        std::string program = span.arg.substr(0, blank);
        // The blank stays at the front of the arguments and so separates them from the program in
        // the record: "EDIT A.TXT" gives <EDIT> followed by " A.TXT".
        std::string args = blank == std::string::npos ? std::string {} : span.arg.substr(blank);
        return std::string("OUT") + number + " <PGM> <" + program + ">" + args;
    }
    case Span::Kind::Font: break;
    }
    return {};
}

// A link to a label is written as a link to a heading: the engine follows
// it to the id "HDR" + target. A topic-start label names its topic's heading
// id (another of the topic's ids when that name belongs elsewhere); any other
// label answers as the id "HDR" + label unless the book has that id.
std::string Builder::heading_target(const std::string& label, int line) {
    std::string key = upper(label);
    auto topic = m_label_topics.find(key);
    if (topic == m_label_topics.end()) {
        // The engine would follow HDR plus this label to the other place, so the link is refused
        // rather than left to lead astray.
        if (m_ids.count("HDR" + key))
            error(line, "link to label " + label + ": the id HDR" + label + " names another place");
        return label;
    }
    const std::vector<std::string>& ids = m_topic_ids[topic->second];
    if (std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return upper(id) == "HDR" + key; }))
        return label;
    if (ids.empty()) {
        error(line, "link to label " + label + ": its topic has no heading id HDR" + label + "; give the topic an .id");
        return label;
    }
    // Takes off the HDR in front, because the engine adds it again when it follows the link.
    return ids.front().substr(3);
}

// Cuts one source line into as many records as it needs and divides its fonts and links among
// them. An empty text still gives one record, because the loop tests its condition at the end.
void Builder::text_records(const BodyItem& item, ParagraphIndent& indent, std::vector<std::string>& recs) {
    std::string text = store(item.text, item.line);
    std::string marker = store(std::u32string(1, item.marker), item.line);
    std::size_t at = 0;
    do {
        const std::size_t pad = indent.next();
        // MAX_TEXT already leaves out the blank, marker and blank that open a text record. With
        // records of 254 characters and an indent of 4, 247 characters of text fit.
        const std::size_t room = MAX_TEXT - pad;
        std::size_t cut = text.size() - at;
        if (cut > room) {
            // Breaks behind the last blank that fits and leaves that blank at the end of this
            // record. With at 0 and a room of 247 the search starts at 246, so the cut is at most
            // 247. A word that fills the whole room has no such blank and is cut at the room.
            std::size_t blank = text.rfind(' ', at + room - 1);
            cut = blank != std::string::npos && blank >= at ? blank + 1 - at : room;
        }
        std::string fonts;
        std::vector<std::string> selects;
        for (const Span& span : item.spans) {
            // Takes the share of the span that falls in this record. A span from 240 to 260 on a
            // line cut at 247 gives 240 to 247 here and 247 to 260 in the next round.
            std::size_t s = std::max(span.start, at), e = std::min(span.start + span.length, at + cut);
            if (s >= e)
                continue;
            // Positions count from 0 at the start of the record. With at 100, an indent of 2 and a
            // share starting at 110, the text begins at 5 and the share at 15.
            std::string where = std::to_string(s - at + 3 + pad) + " " + std::to_string(e - s) + " ";
            if (span.kind == Span::Kind::Font) {
                if (span.arg.size() != 1 || std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_").find(span.arg[0]) == std::string_view::npos)
                    error(item.line, "font takes one face letter: 0-9, A-Z or _");
                fonts += where + span.arg + " ";
                continue;
            }
            // The position and length describe this record's share, but the link words get the
            // text of the whole span.
            std::string rec = "CSELECT " + where + link_words(span, item.text.substr(span.start, span.length), item.line);
            if (rec.size() > MAX_RECORD_UNITS)
                error(item.line, "the link record is longer than 254 characters; shorten its target or text");
            selects.push_back(rec.substr(0, MAX_RECORD_UNITS));
        }
        // Fonts first, then links, then the text they apply to.
        if (!fonts.empty()) {
            std::string rec = "CFONT " + fonts;
            if (rec.size() > MAX_RECORD_UNITS)
                error(item.line, "too many font changes in one line");
            recs.push_back(rec.substr(0, MAX_RECORD_UNITS));
        }
        recs.insert(recs.end(), selects.begin(), selects.end());
        recs.push_back(" " + marker + " " + std::string(pad, ' ') + text.substr(at, cut));
        at += cut;
    } while (at < text.size());
}

// Lays out items strictly in order, since an anchor takes its place from the number of records
// there are at that moment. Topics and footnotes both come through here, each call with a
// paragraph indent of its own.
void Builder::body(std::size_t t, const std::vector<BodyItem>& items, std::vector<std::string>& recs) {
    // Blank lines that only separate this part from the next are no text.
    std::size_t count = items.size();
    while (count > 0 && items[count - 1].kind == BodyItem::Kind::Empty)
        --count;
    ParagraphIndent indent;
    for (std::size_t i = 0; i < count; ++i) {
        const BodyItem& item = items[i];
        switch (item.kind) {
        case BodyItem::Kind::Text: text_records(item, indent, recs); break;
        case BodyItem::Kind::Empty:
            indent.close();
            recs.emplace_back();
            break;
        case BodyItem::Kind::Layout:
            indent.open(item);
            recs.push_back(item.name);
            break;
        case BodyItem::Kind::Label:
        case BodyItem::Kind::Figure:
        // A label adds no record; it marks the place of the record that comes next.
        case BodyItem::Kind::Table: anchor(m_image.labels, item.name, t, recs.size()); break;
        case BodyItem::Kind::Term: {
            std::u32string term = item.sub.empty() ? item.text : item.text + U", " + item.sub;
            std::string rec = "SI" + store(term, item.line);
            if (rec.size() > MAX_RECORD_UNITS)
                error(item.line, "the index term is too long");
            recs.push_back(rec.substr(0, MAX_RECORD_UNITS));
            break;
        }
        case BodyItem::Kind::Image: {
            std::string name = upper(item.name);
            // One id can lead to one place, so it is anchored where the picture is first shown.
            // Later showings get their two records but no anchor.
            if (m_pictures_anchored.insert(name).second)
                anchor(m_image.ids, "PIC" + name, t, recs.size());
            // A picture counts as a line of its paragraph and uses up an indent. Its name is
            // written as the text of that line, and the CSELECT in front covers exactly the name:
            // with an indent of 2 it starts at 5.
            const std::size_t pad = indent.next();
            recs.push_back("CSELECT " + std::to_string(3 + pad) + " " + std::to_string(name.size()) + " PIC" + name);
            recs.push_back(" " + store(std::u32string(1, item.marker), item.line) + " " + std::string(pad, ' ') + name);
            break;
        }
        }
    }
}

void Builder::contents_records(std::vector<std::string>& recs) {
    for (std::size_t t = 1; t <= m_topics.size(); ++t) {
        int level = m_levels[t];
        std::string number = m_topic_labels[t].front();
        // Short labels are filled up to 13 characters so that the titles line up. A longer one is
        // kept whole and pushes its title to the right.
        if (number.size() < 13)
            number.resize(13, ' ');
        std::string rec = "CTOCE " + std::to_string(level) + " " + std::to_string(level - 1) + " " + number + " " +
                          store(m_topics[t - 1]->title, m_topics[t - 1]->line);
        recs.push_back(rec.substr(0, MAX_RECORD_UNITS));
    }
}

void Builder::list_records(const std::vector<ListItem>& items, std::vector<std::string>& recs) {
    for (const ListItem& item : items) {
        // The caption is cut before its length is written below, so that the CSELECT covers just
        // the text that follows it, starting behind the three blanks.
        std::string caption = store(item.caption, item.line).substr(0, MAX_TEXT);
        recs.push_back("CSELECT 3 " + std::to_string(caption.size()) + " TOP" + upper(item.label));
        recs.push_back("   " + caption);
    }
}

void Builder::index_records(std::vector<std::string>& recs) {
    auto fold = [](const std::u32string& s) {
        std::u32string f;
        for (char32_t c : s)
            f.push_back(fold_char(c));
        return f;
    };
    std::vector<IndexEntry> entries = m_index_entries;
    // Sorting by folded main term, then folded sub-term, brings equal terms together and puts
    // entries without a sub-term first, since an empty string sorts lowest. The loops below depend
    // on both. The stable sort keeps the references of one term in book order.
    std::stable_sort(entries.begin(), entries.end(), [&](const IndexEntry& a, const IndexEntry& b) {
        return std::make_pair(fold(a.main), fold(a.sub)) < std::make_pair(fold(b.main), fold(b.sub));
    });
    recs.push_back("CIDELM;");
    char32_t group = 0;
    for (std::size_t i = 0; i < entries.size();) {
        std::u32string main = fold(entries[i].main);
        // Terms that do not start with a letter from A to Z after folding are grouped under #.
        char32_t letter = main[0] >= U'A' && main[0] <= U'Z' ? main[0] : U'#';
        if (letter != group) {
            recs.push_back(std::string("CGPSEP  ") + static_cast<char>(letter));
            group = letter;
        }
        // The main term with the references it has itself, then its sub-terms.
        std::string refs;
        // A term marked twice in one topic has the same label both times and is listed once.
        // Apples in topics 1.2, 1.2 and 2 gives "CITERM;Apples;1; 1.2; 2".
        std::set<std::string> seen;
        std::size_t j = i;
        for (; j < entries.size() && fold(entries[j].main) == main && entries[j].sub.empty(); ++j)
            if (seen.insert(entries[j].label).second)
                refs += "; " + entries[j].label;
        // Written even when the main term has no references of its own, so that its sub-terms have
        // an entry to stand under. The spelling is that of the first entry in sorted order.
        recs.push_back(("CITERM;" + store(entries[i].main, 0) + ";1" + refs).substr(0, MAX_RECORD_UNITS));
        while (j < entries.size() && fold(entries[j].main) == main) {
            std::u32string sub = fold(entries[j].sub);
            std::string sub_refs;
            std::set<std::string> sub_seen;
            std::size_t k = j;
            for (; k < entries.size() && fold(entries[k].main) == main && fold(entries[k].sub) == sub; ++k)
                if (sub_seen.insert(entries[k].label).second)
                    sub_refs += "; " + entries[k].label;
            recs.push_back(("CITERM;" + store(entries[j].sub, 0) + ";2" + sub_refs).substr(0, MAX_RECORD_UNITS));
            j = k;
        }
        // Entry i was taken by one of the two loops above, so j has moved past it and the outer
        // loop comes to an end.
        i = j;
    }
    recs.push_back("CENDINDEX");
}

// The topic with its whole body: from the source, or read again from the
// text into part when the source is an outline.
const SourceTopic& Builder::full_topic(std::size_t t, BookSource& part) {
    // The footnotes topic exists only in this object and not in the text, so it is not read again.
    // In the other case the result can refer into part, which the caller must keep as long as it
    // uses the topic.
    if (!m_text || t > m_source.topics.size())
        return *m_topics[t - 1];
    // The outline was read without errors, so the topic reads the same again
    // (any error would be recorded and no book written).
    parse_source_topic(*m_text, *m_topics[t - 1], part, m_errors);
    return part.topics.empty() ? *m_topics[t - 1] : part.topics.front();
}

void Builder::footnote_records(std::size_t t, std::vector<std::string>& recs) {
    BookSource part;               // the topic the footnotes are written in, read again
    std::size_t part_first = 0;    // the first of them
    for (std::size_t k = 0; k < m_source.footnotes.size(); ++k) {
        const SourceFootnote* f = &m_source.footnotes[k];
        if (m_text) {
            // This counts on the footnotes of one topic standing together in the list: the topic
            // is read again when the next one begins, and k - part_first counts within it. If
            // footnotes 0 and 1 belong to one topic and 2 to another, k = 2 reads the second topic
            // and takes its first footnote.
            if (part.topics.empty() || f->topic != m_source.footnotes[part_first].topic) {
                part = {};
                // The footnote's topic counts from 0, full_topic from 1.
                full_topic(f->topic + 1, part);
                part_first = k;
            }
            f = &part.footnotes.at(k - part_first);
        }
        anchor(m_image.ids, "FTN" + f->name, t, recs.size());
        body(t, f->body, recs);
        recs.push_back("SREFTN");
    }
}

void Builder::build_topic(std::size_t t, const TopicRecords& put) {
    BookSource part;
    const SourceTopic& topic = full_topic(t, part);
    std::vector<std::string> recs;
    // Lets the length check at the end keep quiet when a more exact error has already been
    // recorded for this topic.
    const std::size_t errors_before = m_errors.size();
    std::size_t summary = 0;
    topic_header(t, topic, recs, summary);
    switch (topic.special) {
    case SourceTopic::Special::Contents: contents_records(recs); break;
    case SourceTopic::Special::Figures: list_records(m_figure_items, recs); break;
    case SourceTopic::Special::Tables: list_records(m_table_items, recs); break;
    case SourceTopic::Special::Index: index_records(recs); break;
    case SourceTopic::Special::Footnotes: footnote_records(t, recs); break;
    case SourceTopic::Special::None: break;
    }
    if (topic.special == SourceTopic::Special::None || topic.special == SourceTopic::Special::Contents)
        body(t, topic.body, recs);
    std::size_t lines = 0;
    // Counting starts at the summary, so the number, level and title records in front of it are
    // left out, and the menu records are not there yet.
    for (std::size_t r = summary; r < recs.size(); ++r)
        if (is_line_bearing(classify_record(recs[r])))
            ++lines;
    recs[summary] = "CSUMMARY " + std::to_string(lines) + " " + std::to_string(topic.menu.size());
    if (!topic.menu.empty()) {
        recs.push_back("CMENU");
        for (const MenuItem& item : topic.menu) {
            // Names were collected before layout began, so a menu may point to a later topic.
            if (!m_labels.count(upper(item.label)))
                error(item.line, "menu item for label " + item.label + ", which the book does not define");
            recs.push_back(("CMITEM " + item.label + " " + store(item.text, item.line)).substr(0, MAX_RECORD_UNITS));
        }
    }
    // The last topic ends the book, and that is the footnotes topic when there is one.
    if (t == m_topics.size())
        recs.push_back("CEND");
    if (recs.size() > MAX_RECORDS || lines > 65535)
        error(topic.line, "the topic has more than 65535 records");
    // Any record still too long that no check above has named.
    for (const std::string& r : recs)
        if (r.size() > MAX_RECORD_UNITS && m_errors.size() == errors_before) {
            error(topic.line, "a record of the topic is longer than 254 characters: " + r.substr(0, 20) + "...");
            break;
        }
    put(recs);
}

void Builder::pictures() {
    for (const SourcePicture& p : m_source.pictures) {
        std::ifstream in(m_options.base_dir + "/" + p.file, std::ios::binary);
        // A picture that fails is left out and the loop goes on, so one run can name several bad
        // files.
        if (!in) {
            error(p.line, "cannot read picture file " + p.file);
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ImagePicture pic;
        pic.name = upper(p.name);
        if (p.kind == 'I') {
            BilevelImage image;
            std::string message;
            if (!read_pbm(bytes.str(), image, message)) {
                error(p.line, p.file + ": " + message);
                continue;
            }
            pic.kind = PICTURE_BILEVEL;
            pic.data = bilevel_picture_data(image);
        } else {
            pic.kind = p.kind == 'G' ? PICTURE_GRAPHICS : PICTURE_METAFILE;
            pic.data = bytes.str();
        }
        // The limit is the largest length that three bytes can express.
        if (pic.data.size() > 0xFFFFFF) {
            error(p.line, "picture " + p.name + " is larger than 16 MB");
            continue;
        }
        m_image.pictures.push_back(std::move(pic));
    }
}

bool Builder::prepare() {
    if (m_source.title.empty())
        error(0, "the book has no .title");
    if (m_source.docnum.empty())
        error(0, "the book has no .docnum");
    if (m_source.topics.empty())
        error(0, "the book has no topic");
    collect_names();
    // Layout looks names up and would repeat their errors as broken links, so it is not started.
    // The list is the caller's: an error already in it on entry stops the book too. Picture errors
    // come after this test and do not hold layout back.
    if (!m_errors.empty())
        return false;
    m_image.kind = FileKind::Book;
    m_image.code_page = m_source.code_page;
    pictures();
    return true;
}

void Builder::lay_out(const TopicRecords& put) {
    build_front(put);
    for (std::size_t t = 1; t <= m_topics.size(); ++t)
        build_topic(t, put);
}

} // namespace

static bool in_line_order(std::vector<CompileError>& errors) {
    // Errors are found pass by pass and so out of order. The stable sort keeps those of one line
    // in the order they were found.
    std::stable_sort(errors.begin(), errors.end(), [](const CompileError& a, const CompileError& b) { return a.line < b.line; });
    return errors.empty();
}

bool build_book(const BookSource& source, const CompileOptions& options, BookImage& image,
                std::vector<CompileError>& errors) {
    Builder builder(source, options, image, errors);
    // Here the topics stay in memory as a list indexed by topic number. Moving the records out is
    // possible because Builder does not touch them after handing them over.
    if (builder.prepare())
        builder.lay_out([&](std::vector<std::string>& records) { image.topics.push_back(std::move(records)); });
    return in_line_order(errors);
}

// The source is held as an outline and each topic read again, laid out and
// handed to the file in turn, so that only one topic's parsed text and
// records are held at a time beside the text (and the file's bytes, when
// they are kept rather than written as they come).
static bool compile(std::string_view text, const CompileOptions& options, std::ostream* stream, std::string* file,
                    std::vector<CompileError>& errors) {
    BookSource source;
    if (!parse_book_source(text, source, errors, SourceDetail::Outline))
        return false;
    BookImage image;
    // Passing the text makes the builder read topics again from it, so the text must stay in place
    // until layout is done.
    Builder builder(source, options, image, errors, text);
    if (builder.prepare()) {
        // Room for a file twice the text, more than a book of plain text
        // takes with its word list.
        std::size_t pictures = 0;
        // The pictures are added up after prepare, which is what reads them into the image.
        for (const ImagePicture& p : image.pictures)
            pictures += p.data.size();
        BookFileWriter writer(FileKind::Book, image.code_page, image.pictures, 2 * text.size() + pictures + 4 * PAGE_SIZE,
                              stream);
        // Once an error is found no book is written: the records are no
        // longer passed on.
        builder.lay_out([&](std::vector<std::string>& records) {
            if (errors.empty())
                writer.add_topic(records);
        });
        if (errors.empty()) {
            // Labels and ids are handed over last because their anchors are complete only when the
            // last topic has been laid out.
            std::string bytes = writer.finish(image.labels, image.ids, {}, {});
            if (file)
                *file = std::move(bytes);
        }
    }
    return in_line_order(errors);
}

bool compile_book(std::string_view text, const CompileOptions& options, std::string& file,
                  std::vector<CompileError>& errors) {
    // Without a stream the finished bytes are moved into the caller's string, which is left
    // untouched when there are errors.
    return compile(text, options, nullptr, &file, errors);
}

bool compile_book(std::string_view text, const CompileOptions& options, std::ostream& file,
                  std::vector<CompileError>& errors) {
    return compile(text, options, &file, nullptr, errors);
}

} // namespace librane
