// A bookshelf file opened for reading or update under an advisory lock, its
// bytes held while it is open so that records are found and rewritten in place.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class ShelfFile {
public:
    enum class Mode { read, update, create };

    // Null when the DOS path does not resolve or the file does not open. Read
    // takes a shared lock, update and create an exclusive one, held until the
    // object is destroyed; create empties an existing file.
    static std::unique_ptr<ShelfFile> Open(const std::string& dos_path, Mode mode);
    ~ShelfFile();
    ShelfFile(const ShelfFile&) = delete;
    ShelfFile& operator=(const ShelfFile&) = delete;

    // The file's text up to its end or a Ctrl-Z.
    std::string_view Text() const { return std::string_view(m_bytes).substr(0, m_text_end); }
    // Writes over the bytes at offset; false when not all were written.
    bool WriteAt(std::size_t offset, std::string_view bytes);
    // Writes at the end of the text, first ending an unended last line.
    bool Append(std::string_view bytes);

private:
    ShelfFile(int fd, std::string bytes);
    int m_fd { -1 };
    std::string m_bytes;
    std::size_t m_text_end { 0 };
};

// Splits a file's text into lines: CR LF or LF ends a line (neither is part
// of it), and each line's offset in the file.
class ShelfLineReader {
public:
    explicit ShelfLineReader(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line, std::size_t& offset);

private:
    std::string_view m_text;
    std::size_t m_at { 0 };
};
