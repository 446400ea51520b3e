// The book-access library as the data layer uses it: a session started for
// one operation and a document, each closed on every way out.
#pragma once

#include <librane.h>

#include <string>

class LibrarySession {
public:
    // Starts the library for the bookshelf with the keyboard code page.
    explicit LibrarySession(const std::string& table_path);
    ~LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;
    bool started() const { return m_session != 0; }
    LBRSESSION handle() const { return m_session; }

private:
    LBRSESSION m_session { 0 };
};

class LibraryDocument {
public:
    LibraryDocument() = default;
    ~LibraryDocument() { Close(); }
    LibraryDocument(const LibraryDocument&) = delete;
    LibraryDocument& operator=(const LibraryDocument&) = delete;
    LBRDOC* out() { Close(); return &m_doc; }
    LBRDOC get() const { return m_doc; }
    void Close();

private:
    LBRDOC m_doc { 0 };
};

// The library's book text of an ANSI text, and the ANSI text of book text.
std::u16string ToBookText(LBRSESSION session, const std::string& text);
std::string FromBookText(LBRSESSION session, const uint16_t* units);

// LbrOpenIndex into doc; doc stays closed when the result says the index did
// not open (0, -201, -202 and -211 leave it open).
LBRRC OpenIndex(LBRSESSION session, const std::string& path, char mode, LibraryDocument& doc);
