// Books the compiler would not write: a test book's source laid out by the
// compiler's library, altered record by record, then written to drive C:
// and opened.
#pragma once

#include "book_view.h"
#include "engine_fixture.h"

#include <book_compiler.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// The text of display line n of a view.
inline std::string line_text(BKVIEW view, std::int32_t n) {
    BKLINE line;
    EXPECT_EQ(BkGetDisplayLine(view, n, &line), BKRC_OK) << n;
    return line.text == nullptr ? std::string() : std::string(line.text, line.text_length);
}

class AlteredBookTest : public EngineTest {
protected:
    // The laid-out image of books/NAME.src.
    static librane::BookImage layout(const std::string& name) {
        const std::string dir = ENGINE_TEST_SOURCES;
        std::ifstream in(dir + "/" + name + ".src", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        librane::BookSource source;
        std::vector<librane::CompileError> errors;
        librane::BookImage image;
        librane::CompileOptions options;
        options.base_dir = dir;
        const bool parsed = librane::parse_book_source(text.str(), source, errors);
        EXPECT_TRUE(parsed && librane::build_book(source, options, image, errors)) << name;
        for (const librane::CompileError& e : errors)
            ADD_FAILURE() << name << ":" << e.line << ": " << e.message;
        return image;
    }

    // Writes the image as C:\NAME and opens it.
    BKBOOK open_image(const librane::BookImage& image, const std::string& name) {
        write_host_file(name, librane::write_book_file(image));
        BKBOOK book = 0;
        EXPECT_EQ(BkOpenBook(m_session, ("C:\\" + name).c_str(), &book), BKRC_OK) << name;
        return book;
    }
};

// Index in topic t of the first record that starts with `prefix`.
inline std::size_t find_record(const librane::BookImage& image, std::size_t t, const std::string& prefix) {
    const std::vector<std::string>& records = image.topics.at(t);
    const auto it = std::find_if(records.begin(), records.end(),
                                 [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    EXPECT_NE(it, records.end()) << "topic " << t << " has no " << prefix;
    return static_cast<std::size_t>(std::distance(records.begin(), it));
}

// Anchors of topic t that stand after record index `at` move by `delta`.
inline void shift_anchors(librane::BookImage& image, std::size_t t, std::size_t at, int delta) {
    for (auto* list : { &image.labels, &image.ids })
        for (librane::ImageAnchor& a : *list)
            if (a.topic == t && a.gap > at)
                a.gap = static_cast<std::uint32_t>(static_cast<int>(a.gap) + delta);
}

inline void erase_record(librane::BookImage& image, std::size_t t, const std::string& prefix) {
    const std::size_t at = find_record(image, t, prefix);
    if (at == image.topics[t].size())
        return;
    image.topics[t].erase(image.topics[t].begin() + static_cast<std::ptrdiff_t>(at));
    shift_anchors(image, t, at, -1);
}

inline void replace_record(librane::BookImage& image, std::size_t t, const std::string& prefix,
                           const std::string& record) {
    const std::size_t at = find_record(image, t, prefix);
    if (at < image.topics[t].size())
        image.topics[t][at] = record;
}

// Inserts `record` in front of the first record of topic t that starts
// with `before`; anchors in front of that record stay in front.
inline void insert_record(librane::BookImage& image, std::size_t t, const std::string& before,
                          const std::string& record) {
    const std::size_t at = find_record(image, t, before);
    image.topics[t].insert(image.topics[t].begin() + static_cast<std::ptrdiff_t>(at), record);
    shift_anchors(image, t, at, 1);
}

// The id word that ends "CSELECT" records becomes `to` in every topic;
// with `anchor` the book's own id of that name is renamed too.
inline void retag_id(librane::BookImage& image, const std::string& from, const std::string& to, bool anchor) {
    for (std::vector<std::string>& records : image.topics)
        for (std::string& r : records)
            if (r.rfind("CSELECT ", 0) == 0 && r.size() > from.size() &&
                r.compare(r.size() - from.size() - 1, std::string::npos, " " + from) == 0)
                r.replace(r.size() - from.size(), from.size(), to);
    if (anchor)
        for (librane::ImageAnchor& a : image.ids)
            if (a.key == from)
                a.key = to;
}
