// The library's C entry points for searching a book, walking its hits and
// searching the books of a bookshelf.
#include "exports_guard.h"
#include "registry.h"
#include "search.h"
#include "unicode_text.h"

#include "win/dos.h"

#include <algorithm>

using namespace librane;

// Takes up to limit + 1 units, stopping at the zero unit; the one unit too many lets a later
// length check notice an overlong text. With limit 255 a text of 300 units comes back as 256, with
// limit 254 as 255.
static BookText units_of(const std::uint16_t* text, std::size_t limit) {
    BookText out;
    while (*text && out.size() <= limit)
        out.push_back(*text++);
    return out;
}

// The session keeps its operators as book text, so they go through the same code page as the
// query; Lexer::at compares the two character for character.
static QueryOperators operators_of(const Session& s) {
    const CodePage& page = s.book_code_page();
    return { to_unicode(page, s.and_op()), to_unicode(page, s.or_op()), to_unicode(page, s.not_op()) };
}

// Sets *d even when it returns null, to null for an unknown document. A non-null result therefore
// means that *d can be used without a check of its own.
static ResultSet* results_of(LBRDOC doc, LBRRESULTS results, Document** d) {
    *d = Registry::instance().document(doc);
    return *d ? Registry::instance().results(doc, results) : nullptr;
}

extern "C" {

LBRRC LbrRunSearch(LBRDOC doc, const LBRQUERY* query, const LBROPTIONS*, uint16_t, uint16_t* hitCount,
                   LBRRESULTS* results, uint16_t, uint16_t, uint16_t, uint16_t, void*, void*) {
    return guarded<LBRRC>(LBR_S_NOMEMORY, [&]() -> LBRRC {
        Document* d = Registry::instance().document(doc);
        if (!d || d->file().kind() != FileKind::Book)
            return LBR_S_BOOK;
        if (!query || !query->text || !hitCount || !results)
            return LBR_S_SYNTAX;
        // The match mode must lie between LBR_MATCH_CASE and LBR_MATCH_FUZZY, and scope needs at
        // least one of the three known bits; further bits beside them are not refused here.
        if (query->match < LBR_MATCH_CASE || query->match > LBR_MATCH_FUZZY ||
            !(query->scope & (LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED)))
            return LBR_S_OPTIONS;
        const CodePage& page = d->session().book_code_page();
        ParsedQuery parsed = parse_query(to_unicode(page, units_of(query->text, 255)), operators_of(d->session()));
        if (parsed.error)
            return static_cast<LBRRC>(parsed.error);
        FoundSet found;
        const SearchOptions options { query->match, query->scope };
        if (!search_book(d->file(), *parsed.root, options, found, d->search_storage()))
            return LBR_S_FAILED;
        // The count is handed out in 16 bits: 65535 topics still fit, 65536 are refused.
        if (found.topics.size() > 0xFFFF)
            return LBR_S_TOOMANY;
        // The document owns the book for as long as its result sets live.
        const BookFile& book = d->file();
        // options is a local of this call, so the callback takes a copy; only the book is held by
        // reference.
        auto expand = [&book, options](const PostingRef& ref, std::vector<Hit>& out) {
            return expand_hits(book, options, ref, out);
        };
        auto set = std::make_unique<ResultSet>(doc, std::move(found.topics), std::move(found.refs), query->order, expand);
        *hitCount = static_cast<uint16_t>(set->size());
        *results = Registry::instance().add_results(std::move(set));
        return LBR_OK;
    });
}

// Marks in flags the query word at the caret and lists the book's words that fit it. A caret that
// touches no word gives LBR_OK with a count of 0 and no word marked.
LBRRC LbrFetchSearchResults(LBRDOC doc, const uint16_t* query, uint16_t caret, uint16_t, uint16_t* count,
                            uint16_t* buffer, uint8_t* flags) {
    return guarded<LBRRC>(LBR_S_NOMEMORY, [&]() -> LBRRC {
        Document* d = Registry::instance().document(doc);
        if (!d)
            return LBR_S_BOOK;
        if (!query || !count || !buffer || !flags)
            return LBR_S_SYNTAX;
        BookText text = units_of(query, 254);
        text.resize(std::min<std::size_t>(text.size(), 255));
        std::fill(flags, flags + LBR_FLAGS_BYTES, 0);
        // Byte 0 holds the length, which is why the text is kept to 255 units; the mark of
        // character k goes to byte k + 1.
        flags[0] = static_cast<uint8_t>(text.size());
        *count = 0;
        std::u32string chars = to_unicode(d->session().book_code_page(), text);
        auto word_char = [&](std::size_t i) { return is_word_char(chars[i]) || chars[i] == U'*' || chars[i] == U'?'; };
        std::size_t at = caret;
        // A caret just behind a word still belongs to it. In "cat dog" caret 3 is on the blank, so
        // it steps back to 2; the word is then characters 0 to 2 and flags 1 to 3 are set.
        if (at >= chars.size() || !word_char(at)) {
            if (at == 0 || at - 1 >= chars.size() || !word_char(at - 1))
                return LBR_OK;
            --at;
        }
        std::size_t start = at, end = at;
        while (start > 0 && word_char(start - 1))
            --start;
        while (end < chars.size() && word_char(end))
            ++end;
        for (std::size_t k = start; k < end; ++k)
            flags[k + 1] = 1;
        std::size_t used = 0;
        constexpr std::size_t capacity = LBR_FETCH_BYTES / 2;
        for (std::uint32_t i : words_fitting(d->file(), chars.substr(start, end - start))) {
            auto w = d->file().word(i);
            if (!w)
                return LBR_S_FAILED;
            // An entry is a length unit, the word's units and a closing 0, hence the + 2: a word
            // of 5 characters takes 7 units. The first entry that does not fit ends the list,
            // still with LBR_OK and the count so far.
            if (used + w->display.size() + 2 > capacity)
                break;
            buffer[used++] = static_cast<uint16_t>(w->display.size());
            // Plain char may be signed; without the cast a byte such as 0xE4 could reach unit() as
            // a negative number.
            for (char c : w->display)
                buffer[used++] = d->unit(static_cast<std::uint8_t>(c));
            buffer[used++] = 0;
            ++*count;
        }
        return LBR_OK;
    });
}

LBRRC LbrFreeSearchResults(LBRDOC doc, LBRRESULTS results) {
    return guarded([&]() -> LBRRC {
        Document* d = nullptr;
        // Done while the set is still registered, since r must not be relied on after
        // remove_results. An unknown handle skips this and gets its error from the removal.
        if (ResultSet* r = results_of(doc, results, &d))
            r->give_back(d->search_storage());
        return Registry::instance().remove_results(doc, results) ? LBR_OK : LBR_E_HANDLE;
    });
}

LBRRC LbrGoToHit(LBRDOC doc, LBRRESULTS results, uint16_t first, uint16_t) {
    Document* d = nullptr;
    ResultSet* r = results_of(doc, results, &d);
    if (!r)
        return LBR_E_HANDLE;
    // A non-zero first, or a cursor not yet set, starts at entry 0; otherwise the entry after the
    // cursor is taken. Running past the last entry leaves the cursor where it was.
    std::size_t next = first || r->cursor() == ResultSet::NONE ? 0 : r->cursor() + 1;
    if (next >= r->size())
        return LBR_NONE;
    const TopicHits& hits = r->at(next);
    auto info = d->file().topic(hits.topic);
    auto first_hit = r->first_record(next);
    if (!info || !first_hit)
        return LBR_E_FORMAT;
    // The place is set one record before the hit but not below 1: a first hit in record 9 gives
    // gap 8, one in record 0, 1 or 2 gives gap 1.
    std::uint32_t gap = *first_hit == 0 ? 1 : std::max<std::uint32_t>(*first_hit - 1, 1);
    // Cursor and place change only after both lookups have succeeded, so a failed call leaves the
    // reader where it was.
    r->set_cursor(next);
    d->set_place({ hits.topic, gap }, *info);
    return LBR_OK;
}

LBRRC LbrGetHitLocation(LBRDOC doc, LBRRESULTS results, uint16_t, uint16_t* location, uint16_t* hits) {
    Document* d = nullptr;
    ResultSet* r = results_of(doc, results, &d);
    if (!r)
        return LBR_E_HANDLE;
    if (r->cursor() == ResultSet::NONE)
        return LBR_NONE;
    const TopicHits& t = r->at(r->cursor());
    if (location)
        *location = t.title_hit ? 1 : 0;
    // Both outputs are optional. The count is capped rather than cut to 16 bits: 70000 hits are
    // reported as 65535, not 4464.
    if (hits)
        *hits = static_cast<uint16_t>(std::min<std::uint32_t>(t.hits, 0xFFFF));
    return LBR_OK;
}

// Walks from the document's current place, not from the set's cursor, so it follows the reader to
// wherever other calls have moved the document.
static LBRRC move_to_hit(LBRDOC doc, LBRRESULTS results, bool forward) {
    Document* d = nullptr;
    ResultSet* r = results_of(doc, results, &d);
    if (!r)
        return LBR_E_HANDLE;
    ResultSet::Place hit {};
    ResultSet::Walk walk = forward ? r->next_hit(d->place().topic, d->place().gap, hit)
                                   : r->previous_hit(d->place().topic, d->place().gap, hit);
    if (walk == ResultSet::Walk::None)
        return LBR_NONE;
    auto info = d->file().topic(hit.topic);
    if (walk == ResultSet::Walk::Damaged || !info)
        return LBR_E_FORMAT;
    d->set_place({ hit.topic, hit.record - 1 }, *info);
    return LBR_OK;
}

LBRRC LbrFindNextHit(LBRDOC doc, LBRRESULTS results, uint16_t) { return move_to_hit(doc, results, true); }
LBRRC LbrFindPreviousHit(LBRDOC doc, LBRRESULTS results, uint16_t) { return move_to_hit(doc, results, false); }

LBRRC LbrReadData(LBRDOC doc, LBRRESULTS results, uint8_t* data, uint16_t) {
    Document* d = nullptr;
    ResultSet* r = results_of(doc, results, &d);
    if (!r)
        return LBR_E_HANDLE;
    if (!data)
        return LBR_E_ARGUMENT;
    // Marks exist only for a record that was last read with this same result set as its context;
    // record 0 stands for none.
    if (d->last_record() == 0 || d->last_context() != results)
        return LBR_NONE;
    auto rec = d->file().record(d->topic_info(), d->last_record());
    auto hits = r->hits_in(d->place().topic, d->last_record());
    if (!rec || !hits)
        return LBR_E_FORMAT;
    std::size_t c = rec->units.size();
    std::fill(data, data + c + 1, 0);
    data[0] = static_cast<uint8_t>(c);
    // Spans count units from 1, which leaves byte 0 to the length. In a record of 12 units, start
    // 4 with length 3 marks bytes 4 to 6, while start 11 with length 5 stops at 12.
    for (const Hit& h : *hits)
        for (std::size_t k = h.span.start; k < static_cast<std::size_t>(h.span.start) + h.span.length && k <= c; ++k)
            data[k] = 1;
    return LBR_OK;
}

} // extern "C"
