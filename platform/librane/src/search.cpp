// Request evaluation: each word is looked up in the word list and its
// postings give the records (books: the topics) that hold it; phrases are
// checked against the records themselves; the boolean runs over topics.
#include "search.h"

#include "code_page.h"
#include "unicode_text.h"

#include <algorithm>
#include <functional>
#include <set>

namespace librane {

// Evaluates a request tree into a list of topics sorted by number, each with its hit count.
// search_book and search_index each supply a leaf function for words and phrases, and evaluate
// combines the leaves' lists by the boolean operators. For a plain word in a book, the leaf stores
// only references to posting groups, which expand_hits decodes later; phrases and case-sensitive
// words must read the records and so list their hits at once. The merging steps rely on every list
// staying in topic order, which found_topic maintains. A false return means data that could not be
// read, not an empty result.
std::u32string to_unicode(const CodePage& page, const std::u16string& units) {
    std::u32string out;
    out.reserve(units.size());
    for (char16_t u : units)
        out.push_back(u <= 0xFF ? page.to_unicode(static_cast<std::uint8_t>(u)) : U'?');
    return out;
}

static std::u32string upper_of(const std::u32string& s) {
    std::u32string out(s);
    for (char32_t& c : out)
        c = upper_char(c);
    return out;
}

static std::u32string fold_of(const std::u32string& s) {
    std::u32string out(s);
    for (char32_t& c : out)
        c = fold_char(c);
    return out;
}

static std::string utf8_of(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        append_utf8(out, c);
    return out;
}

// One insertion, deletion or change apart.
static bool one_edit(const std::u32string& a, const std::u32string& b) {
    // From here on a is the shorter string, so an insertion and a deletion are the same case.
    if (a.size() > b.size())
        return one_edit(b, a);
    if (b.size() - a.size() > 1)
        return false;
    // The strings must differ, or i + 1 would lie past the end; fuzzy_fits tests for equality
    // first.
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    // Skips the first difference and compares the rest: "cat" and "cut" part at 1 and leave "t" on
    // both sides. With unequal lengths only the longer one skips: "cat" and "cart" part at 2, and
    // "t" meets "t".
    if (a.size() == b.size())
        return a.compare(i + 1, std::u32string::npos, b, i + 1, std::u32string::npos) == 0;
    return a.compare(i, std::u32string::npos, b, i + 1, std::u32string::npos) == 0;
}

// Both arguments must be folded already. A pattern gets no edit tolerance, and a query under four
// characters must match exactly: "tree" fits "trees", but "tee" does not fit "tree".
static bool fuzzy_fits(const std::u32string& folded_query, const std::u32string& folded_word) {
    if (has_wildcard(folded_query))
        return glob_match(folded_query, folded_word);
    return folded_word == folded_query || (folded_query.size() >= 4 && one_edit(folded_query, folded_word));
}

// Compares text as it stands in a record with a query word. Only the case-sensitive match leaves
// both sides unchanged.
static bool word_fits(const std::u32string& actual, const std::u32string& query, std::uint8_t match) {
    if (match == LBR_MATCH_FUZZY)
        return fuzzy_fits(fold_of(query), fold_of(actual));
    std::u32string q = match == LBR_MATCH_CASE ? query : upper_of(query);
    std::u32string a = match == LBR_MATCH_CASE ? actual : upper_of(actual);
    return has_wildcard(q) ? glob_match(q, a) : q == a;
}

// Decoded so that wildcards, edits and lengths count characters and not UTF-8 bytes.
static std::u32string key_of(const WordInfo& w) {
    std::u32string key;
    decode_utf8(w.key, key);
    return key;
}

// Word-list entries a term may match (before the case check of match 1).
static std::vector<std::uint32_t> candidates(const BookFile& book, const std::u32string& term, std::uint8_t match) {
    std::vector<std::uint32_t> out;
    std::u32string up = upper_of(term);
    // An edit can change the first letter, so no prefix narrows the search and the whole word list
    // is scanned.
    if (match == LBR_MATCH_FUZZY) {
        std::u32string folded = fold_of(term);
        for (std::uint32_t i = 0; i < book.word_count(); ++i)
            if (auto w = book.word(i); w && fuzzy_fits(folded, fold_of(key_of(*w))))
                out.push_back(i);
        return out;
    }
    // The text before the first wildcard bounds the scan: "B*T" looks only at keys that start with
    // "B". Without a wildcard the prefix is the whole term, and a leading wildcard leaves it
    // empty, so all keys are tried.
    std::size_t wild = up.find_first_of(U"*?");
    std::string prefix = utf8_of(up.substr(0, wild));
    for (std::uint32_t i = book.lower_bound(prefix); i < book.word_count(); ++i) {
        auto w = book.word(i);
        // Keys sharing a prefix stand together in the sorted list, so the first one without it
        // ends the scan.
        if (!w || w->key.substr(0, prefix.size()) != prefix)
            break;
        // An exact key sorts before its extensions, so only the first key with the prefix can be
        // the term itself.
        if (wild == std::u32string::npos) {
            if (w->key.size() == prefix.size())
                out.push_back(i);
            break;
        }
        if (glob_match(up, key_of(*w)))
            out.push_back(i);
    }
    return out;
}

template <typename Set>
static auto first_not_below(Set& set, std::uint32_t topic) {
    return std::lower_bound(set.begin(), set.end(), topic, [](const TopicHits& e, std::uint32_t t) { return e.topic < t; });
}

// Topics mostly arrive in ascending order and are appended without a search; others are inserted
// in place. The reference returned holds only until the next entry is added.
TopicHits& found_topic(std::vector<TopicHits>& set, std::uint32_t topic) {
    if (set.empty() || set.back().topic < topic)
        return set.emplace_back(TopicHits { topic });
    auto it = first_not_below(set, topic);
    if (it == set.end() || it->topic != topic)
        it = set.insert(it, TopicHits { topic });
    return *it;
}

// Gives null when the topic has no entry. The pointer, like found_topic's reference, does not
// survive an insertion.
template <typename Set>
static auto* entry_in(Set& set, std::uint32_t topic) {
    auto it = first_not_below(set, topic);
    return it != set.end() && it->topic == topic ? &*it : nullptr;
}

const TopicHits* find_topic(const std::vector<TopicHits>& set, std::uint32_t topic) { return entry_in(set, topic); }

using Topics = std::vector<TopicHits>;
using Refs = std::vector<PostingRef>;
using Leaf = std::function<bool(const QueryNode&, Topics&, Refs&)>;

// The operands' vectors go back to the storage when the evaluation is done.
struct Operands {
    // Takes two vectors for one operator node; the destructor returns them on every way out,
    // failures included.
    explicit Operands(SearchStorage& s) : storage(s), a(s.topics.take()), b(s.topics.take()) {}
    ~Operands() {
        storage.topics.give(std::move(a));
        storage.topics.give(std::move(b));
    }
    // A copy would give vectors back to the storage a second time.
    Operands(const Operands&) = delete;
    Operands& operator=(const Operands&) = delete;
    SearchStorage& storage;
    Topics a, b;
};

// Expects out to be empty. All leaves append to the same refs, so chains from different operands
// can be joined by index; references of topics dropped on the way stay there unused.
static bool evaluate(const QueryNode& node, const Leaf& leaf, const std::vector<std::uint32_t>& universe, Topics& out,
                     Refs& refs, SearchStorage& storage) {
    if (node.kind == QueryNode::Kind::Word || node.kind == QueryNode::Kind::Phrase)
        return leaf(node, out, refs);
    Operands operands(storage);
    Topics& a = operands.a;
    Topics& b = operands.b;
    if (!evaluate(*node.left, leaf, universe, a, refs, storage))
        return false;
    if (node.kind == QueryNode::Kind::Not) {
        // A topic that enters this way has no hits and no references, only its number.
        for (std::uint32_t t : universe)
            if (!find_topic(a, t))
                found_topic(out, t);
        return true;
    }
    if (!evaluate(*node.right, leaf, universe, b, refs, storage))
        return false;
    switch (node.kind) {
    case QueryNode::Kind::And: {
        // Both sides are in topic order: one walk along the two.
        auto other = b.begin();
        // With topics 2, 5, 9 in a and 5, 7, 9 in b: 2 finds no partner, 5 matches, and for 9 the
        // walk in b passes 7 and matches. The output comes out in order.
        for (TopicHits& found : a) {
            while (other != b.end() && other->topic < found.topic)
                ++other;
            if (other == b.end())
                break;
            if (other->topic == found.topic) {
                // Merging comes before the move, so the entry carries the hits of both sides.
                merge_hits(found, *other, refs);
                out.push_back(std::move(found));
            }
        }
        break;
    }
    case QueryNode::Kind::Or:
        // The left side becomes the result without copying, and the empty vector goes back to the
        // storage in its place. Topics of b are then merged or inserted.
        std::swap(out, a);
        for (TopicHits& found : b)
            merge_hits(found_topic(out, found.topic), found, refs);
        break;
    // The right side only excludes topics; its hits are not carried over.
    case QueryNode::Kind::AndNot:
        for (TopicHits& found : a)
            if (!find_topic(b, found.topic))
                out.push_back(std::move(found));
        break;
    default: break;
    }
    return true;
}

// Whether a hit's place fits its topic and record.
static bool place_fits(const TopicInfo& topic, std::uint32_t record, std::size_t column, std::size_t length) {
    // Columns count from 1, so column 5 with length 3 takes units 5 to 7, and the last unit may be
    // MAX_RECORD_UNITS itself.
    return record >= 1 && record <= topic.count && column >= 1 && column + length <= MAX_RECORD_UNITS + 1;
}

// The options must have the scope the search used, or the list would not agree with the hits
// counted then. On failure, hits appended so far remain in out, and the caller has to discard
// them.
bool expand_hits(const BookFile& book, const SearchOptions& options, const PostingRef& ref, std::vector<Hit>& out) {
    auto info = book.topic(ref.group.topic);
    std::vector<Posting> places;
    if (!info || !read_places(ref.group, places))
        return false;
    for (const Posting& p : places) {
        // Checked before the scope, so a bad place fails the call even in a part that was not
        // asked for.
        if (!place_fits(*info, p.record, p.column, ref.length))
            return false;
        if (scope_of(posting_kind(p.code)) & options.scope)
            out.push_back({ p.record, { p.column, ref.length } });
    }
    return true;
}

namespace {

// The leaf function of a book search. It keeps references to the book and the options, so both
// must outlive it.
class BookSearch {
public:
    BookSearch(const BookFile& book, const SearchOptions& options)
        : m_book(book), m_options(options), m_page(*CodePage::get(book.code_page())) {}

    // Only word leaves references behind; phrase lists its hits directly.
    bool leaf(const QueryNode& node, Topics& out, Refs& refs) {
        return node.kind == QueryNode::Kind::Word ? word(node.words[0], out, refs) : phrase(node.words, out);
    }

private:
    // Gives one character for each byte, so columns in the record and positions in the text agree.
    std::u32string stored_text(std::string_view bytes) const {
        std::u32string s;
        for (char c : bytes)
            s.push_back(m_page.to_unicode(static_cast<std::uint8_t>(c)));
        return s;
    }
    bool word(const std::u32string& term, Topics& out, Refs& refs);
    bool case_hits(const std::u32string& term, const PostingRef& ref, Topics& out);
    bool phrase(const std::vector<std::u32string>& words, Topics& out);

    const BookFile& m_book;
    const SearchOptions& m_options;
    const CodePage& m_page;
};

// The word list is in upper case: only the records tell the case, so a
// case-sensitive search reads the hits' records at once.
bool BookSearch::case_hits(const std::u32string& term, const PostingRef& ref, Topics& out) {
    // A list of its own, so a failed decoding leaves out untouched.
    std::vector<Hit> hits;
    if (!expand_hits(m_book, m_options, ref, hits))
        return false;
    auto info = m_book.topic(ref.group.topic);
    TopicHits* found = nullptr;
    for (const Hit& h : hits) {
        auto rec = m_book.record(*info, h.record);
        // expand_hits has checked the place against the largest record; this checks it against the
        // length of the actual one. The start is at least 1 by then, so the subtraction cannot
        // wrap.
        if (!rec || h.span.start - 1u + h.span.length > rec->units.size())
            return false;
        if (!word_fits(stored_text(rec->units.substr(h.span.start - 1u, h.span.length)), term, LBR_MATCH_CASE))
            continue;
        // The entry is made at the first fitting hit, so a topic where only the case differs does
        // not enter the result. The pointer stays good because the loop adds no other topic.
        if (!found)
            found = &found_topic(out, ref.group.topic);
        // Counted hit by hit, since the group's own counts include words in the wrong case.
        ++found->hits;
        found->title_hit |= rec->kind == RecordKind::Title;
        found->list.push_back(h);
    }
    return true;
}

bool BookSearch::word(const std::u32string& term, Topics& out, Refs& refs) {
    for (std::uint32_t i : candidates(m_book, term, m_options.match)) {
        auto w = m_book.word(i);
        if (!w)
            return false;
        // In characters, the unit in which hit spans are measured, not the bytes of the key.
        auto length = static_cast<std::uint8_t>(key_of(*w).size());
        // The position and the last topic carry over from group to group and start afresh for each
        // word.
        std::size_t at = 0;
        std::uint32_t topic = 0;
        const std::uint32_t topics = m_book.topic_count();
        // Capped by the number of topics, so an absurd count in the data cannot demand an absurd
        // amount of memory.
        if (out.empty())
            reserve_populated(out, std::min<std::uint32_t>(w->count, topics));
        // At least doubles, so a pattern with many words does not reallocate for each: at capacity
        // 100 with 90 used and 30 to come, 120 are needed and 200 reserved.
        if (std::size_t need = refs.size() + std::min<std::uint32_t>(w->count, topics); need > refs.capacity())
            reserve_populated(refs, std::max(need, 2 * refs.capacity()));
        for (std::uint32_t k = 0; k < w->count; ++k) {
            auto group = read_posting_group(w->postings, at, topic);
            if (!group || group->topic >= topics)
                return false;
            // Updated before anything is skipped, because the next group is read relative to it.
            topic = group->topic;
            std::uint32_t hits = group->hits_in(m_options.scope);
            // Topic 0 never becomes a result; search_book's universe leaves it out too.
            if (topic == 0 || hits == 0)
                continue;
            PostingRef ref { *group, length };
            if (m_options.match == LBR_MATCH_CASE) {
                if (!case_hits(term, ref, out))
                    return false;
                continue;
            }
            TopicHits& found = found_topic(out, topic);
            found.hits += hits;
            found.title_hit |= group->counts[1] > 0 && (m_options.scope & LBR_SCOPE_TITLES);
            // An index and not a pointer, since refs may move when it grows.
            auto r = static_cast<std::uint32_t>(refs.size());
            refs.push_back(ref);
            // One topic can be found by several words of a pattern, such as TREE and TREES for
            // "tree*"; each adds a link at the end of the topic's chain.
            if (found.refs == NO_REF)
                found.refs = r;
            else
                refs[found.last_ref].next = r;
            found.last_ref = r;
        }
    }
    return true;
}

// Works in two passes: the word list narrows the book to topics holding all the words, then the
// records of those topics are split into words and compared in sequence.
bool BookSearch::phrase(const std::vector<std::u32string>& words, Topics& out) {
    std::set<std::uint32_t> topics;
    for (std::size_t n = 0; n < words.size(); ++n) {
        Topics one;
        // The references are dropped, as the word hits found here need not belong to the phrase.
        Refs unused;
        if (!word(words[n], one, unused))
            return false;
        std::set<std::uint32_t> these;
        // The first word fills the set and each later one keeps only topics already in it, so one
        // absent word empties it.
        for (const TopicHits& found : one)
            if (n == 0 || topics.count(found.topic))
                these.insert(found.topic);
        topics = std::move(these);
    }
    struct Token {
        std::u32string text;
        std::uint32_t record;
        std::uint8_t column, length;
        RecordKind kind;
    };
    for (std::uint32_t t : topics) {
        auto info = m_book.topic(t);
        if (!info)
            return false;
        // Holds the words of all records of the topic in a row, so a phrase may run over the end
        // of a record.
        std::vector<Token> tokens;
        for (std::uint32_t r = 1; r <= info->count; ++r) {
            auto rec = m_book.record(*info, r);
            if (!rec)
                return false;
            if (!(scope_of(rec->kind) & m_options.scope))
                continue;
            // Words are sought only from this unit on, but columns still count from the start of
            // the record. A shorter record yields no words.
            std::size_t i = rec->kind == RecordKind::Text ? 3 : rec->kind == RecordKind::Title ? 4 : 2;
            std::u32string text = stored_text(rec->units);
            while (i < text.size()) {
                while (i < text.size() && !is_word_char(text[i]))
                    ++i;
                std::size_t start = i;
                while (i < text.size() && is_word_char(text[i]))
                    ++i;
                // After the last word the scan can end with nothing collected. A word starting at
                // index 3 gets column 4.
                if (i > start)
                    tokens.push_back({ text.substr(start, i - start), r, static_cast<std::uint8_t>(start + 1),
                                       static_cast<std::uint8_t>(i - start), rec->kind });
            }
        }
        // The sum on the left avoids a negative difference when the topic has fewer words than the
        // phrase.
        for (std::size_t i = 0; i + words.size() <= tokens.size(); ++i) {
            bool fits = true;
            // All words must come from records of one kind, so a phrase cannot begin in a title
            // and end in the text.
            for (std::size_t n = 0; fits && n < words.size(); ++n)
                fits = tokens[i + n].kind == tokens[i].kind && word_fits(tokens[i + n].text, words[n], m_options.match);
            if (!fits)
                continue;
            TopicHits& found = found_topic(out, t);
            // One hit for the phrase, but one list entry for each of its words: a two-word phrase
            // found once gives a count of 1 and two spans. Overlapping places count separately.
            ++found.hits;
            for (std::size_t n = 0; n < words.size(); ++n) {
                found.title_hit |= tokens[i + n].kind == RecordKind::Title;
                found.list.push_back({ tokens[i + n].record, { tokens[i + n].column, tokens[i + n].length } });
            }
        }
    }
    return true;
}

} // namespace

bool search_book(const BookFile& book, const QueryNode& query, const SearchOptions& options, FoundSet& found,
                 SearchStorage& storage) {
    BookSearch search(book, options);
    // The topics a negation may yield, from 1 up: five topics give 1, 2, 3, 4. The test keeps a
    // book with no topics from wrapping below zero.
    std::vector<std::uint32_t> universe(book.topic_count() > 0 ? book.topic_count() - 1 : 0);
    for (std::uint32_t t = 1; t < book.topic_count(); ++t)
        universe[t - 1] = t;
    // Captures search by reference, which is enough because evaluate does not keep the function.
    Leaf leaf = [&](const QueryNode& n, Topics& out, Refs& refs) { return search.leaf(n, out, refs); };
    // Taken before the evaluation, so on failure found still owns the vectors with whatever was
    // gathered.
    found.topics = storage.topics.take();
    found.refs = storage.refs.take();
    return evaluate(query, leaf, universe, found.topics, found.refs, storage);
}

bool search_index(const BookFile& index, const QueryNode& query, const SearchOptions& options,
                  const std::vector<std::uint32_t>& chosen, FoundSet& found) {
    // Chosen topics serve twice: this set filters the postings, and the vector is the universe for
    // a negation.
    std::set<std::uint32_t> allowed(chosen.begin(), chosen.end());
    // Case cannot be told from the index's upper-case word list: match 1
    // works as match 2 here.
    std::uint8_t match = options.match == LBR_MATCH_FUZZY ? LBR_MATCH_FUZZY : LBR_MATCH_EXACT;
    auto word = [&](const std::u32string& term, Topics& out) {
        for (std::uint32_t i : candidates(index, term, match)) {
            auto w = index.word(i);
            if (!w)
                return false;
            std::size_t at = 0;
            std::uint64_t topic = 0;
            for (std::uint32_t k = 0; k < w->count; ++k) {
                // Each group is three numbers: the step from the previous topic, a mask of scopes
                // and a count. Steps 3 and 2 mean topics 3 and 5.
                auto delta = read_leb128(w->postings, at);
                auto scopes = read_leb128(w->postings, at);
                auto count = read_leb128(w->postings, at);
                if (!delta || !scopes || !count)
                    return false;
                topic += *delta;
                // The step is added even for topics not chosen, or later ones would be off. A
                // group sharing any scope with the request counts in full, as its count is not
                // split by scope.
                if (allowed.count(static_cast<std::uint32_t>(topic)) && (*scopes & options.scope))
                    found_topic(out, static_cast<std::uint32_t>(topic)).hits += static_cast<std::uint32_t>(*count);
            }
        }
        return true;
    };
    Leaf leaf = [&](const QueryNode& n, Topics& out, Refs&) {
        if (n.kind == QueryNode::Kind::Word)
            return word(n.words[0], out);
        // A phrase, without the book's text, counts as its words joined by and.
        for (std::size_t k = 0; k < n.words.size(); ++k) {
            Topics one;
            if (!word(n.words[k], one))
                return false;
            // The first word's books are the starting list that the later words cut down.
            if (k == 0) {
                out = std::move(one);
                continue;
            }
            Topics both;
            for (TopicHits& entry : out)
                if (const TopicHits* other = find_topic(one, entry.topic)) {
                    // Counts add up: with 4 and 1 hits in books 2 and 3 for one word and 5 in book
                    // 3 for the next, only book 3 remains, with 6. Walking out in order keeps the
                    // new list sorted.
                    entry.hits += other->hits;
                    both.push_back(std::move(entry));
                }
            out = std::move(both);
        }
        return true;
    };
    // Serves only the operands during evaluation; found's vectors are not taken from it, and its
    // refs stay empty because this leaf makes none.
    SearchStorage storage;
    return evaluate(query, leaf, chosen, found.topics, found.refs, storage);
}

std::vector<std::uint32_t> words_fitting(const BookFile& book, const std::u32string& word) {
    std::u32string pattern = upper_of(word);
    // A plain word becomes a prefix search, "TREE" turning into "TREE*", while a pattern such as
    // "TR?E" is used as given. The entries come back in word-list order.
    if (!has_wildcard(pattern))
        pattern.push_back(U'*');
    return candidates(book, pattern, LBR_MATCH_EXACT);
}

} // namespace librane
