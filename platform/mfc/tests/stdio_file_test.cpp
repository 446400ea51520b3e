// CStdioFile in DOS text mode: CR LF written, CR LF or LF read, Ctrl-Z
// ending the text, lines split by the reader's buffer, byte positions.
#include "machine_fixture.h"

#include "afx.h"

#include <string>
#include <vector>

namespace {

using StdioFileTest = w16test::MachineTest;

// Collects what ReadString returns until it reports the end of the text. The size counts the
// terminating null, so an entry holds at most size - 1 characters, and a longer line spreads over
// several entries. Line ends stay in the entries as "\n".
std::vector<std::string> lines_of(CStdioFile& file, UINT size) {
    std::vector<std::string> lines;
    std::vector<char> buffer(size);
    while (file.ReadString(buffer.data(), size))
        lines.emplace_back(buffer.data());
    return lines;
}

TEST_F(StdioFileTest, TextIsWrittenWithCrLf) {
    {
        CStdioFile file("C:\\PRINT.TXT", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("line one\n");
        file.WriteString("line two\n\f");
        // Write translates in text mode too: this one byte becomes CR LF in the file, while the
        // form feed before it stays as it is.
        file.Write("\n", 1);
    }
    EXPECT_EQ(read_host_file("PRINT.TXT"), "line one\r\nline two\r\n\f\r\n");
}

TEST_F(StdioFileTest, LinesEndInCrLfOrLfAndCtrlZEndsTheText) {
    // The literal is split after \x1A because the "a" of "after" is a hex digit and would
    // otherwise join the escape.
    write_host_file("MIXED.TXT", "dos\r\nunix\nlone\rcr\r\n\r\nlast\x1A" "after\r\n");
    CStdioFile file("C:\\MIXED.TXT", CFile::modeRead);
    std::vector<std::string> expected { "dos\n", "unix\n", "lone\rcr\n", "\n", "last" };
    EXPECT_EQ(lines_of(file, 252), expected);
    // Counts bytes in the file, not translated characters: 5 + 5 + 9 + 2 for the four ended lines,
    // plus 4 for "last", is 25.
    EXPECT_EQ(file.GetPosition(), 25u); // at the Ctrl-Z
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 0u);
    file.SeekToBegin(); // a seek reads the text again
    char line[8];
    ASSERT_TRUE(file.ReadString(line, sizeof line));
    EXPECT_STREQ(line, "dos\n");
}

TEST_F(StdioFileTest, LongLinesComeInPiecesOfTheBufferSize) {
    std::string long_line(300, 'x');
    write_host_file("LONG.TXT", long_line + "\r\nshort\r\n");
    CStdioFile file("C:\\LONG.TXT", CFile::modeRead | CFile::typeText);
    // With 252 bytes a piece holds 251 characters, so the 300 come as 251 and then 49 with the
    // line end.
    std::vector<std::string> lines = lines_of(file, 252);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(251, 'x'));
    EXPECT_EQ(lines[1], std::string(49, 'x') + "\n");
    EXPECT_EQ(lines[2], "short\n");
}

TEST_F(StdioFileTest, PositionsAreByteOffsetsOfTheLineStarts) {
    std::string text;
    for (int i = 0; i < 200; ++i) // more than one read-ahead
        text += "entry " + std::to_string(i) + "\r\n";
    write_host_file("SHELF.TXT", text);
    CStdioFile file("C:\\SHELF.TXT", CFile::modeReadWrite);
    char line[300];
    std::vector<DWORD> starts;
    // The position is noted before each read, including the one that fails, so 200 lines give 201
    // entries and the last is the end of the file.
    do
        starts.push_back(file.GetPosition());
    while (file.ReadString(line, sizeof line));
    ASSERT_EQ(starts.size(), 201u);
    EXPECT_EQ(starts[150], text.find("entry 150"));
    EXPECT_EQ(starts.back(), text.size());
    file.Seek(static_cast<LONG>(starts[150]), CFile::begin);
    // The write must land at the position sought, not where reading ahead had left the file. It
    // replaces five bytes, and the read after it goes on at " 150".
    file.WriteString("ENTRY");
    ASSERT_TRUE(file.ReadString(line, sizeof line));
    EXPECT_STREQ(line, " 150\n");
    file.Close();
    std::string after = read_host_file("SHELF.TXT");
    EXPECT_EQ(after.substr(starts[150], 11), "ENTRY 150\r\n");
    // An unchanged size shows that the text was overwritten in place, with nothing inserted.
    EXPECT_EQ(after.size(), text.size());
}

// The error log's rewrite: read the old lines, cut the file, write anew.
TEST_F(StdioFileTest, AFileIsRewrittenAfterItWasRead) {
    write_host_file("VQXERROR.LOG", "old 1\r\nold 2\r\nold 3 that is longer\r\n");
    {
        CStdioFile file("C:\\VQXERROR.LOG", CFile::modeReadWrite | CFile::typeText);
        // The old lines must be in memory before SetLength cuts the file to nothing.
        std::vector<std::string> kept = lines_of(file, 252);
        file.SetLength(0);
        file.SeekToBegin();
        file.WriteString("new\n");
        // The kept lines end in a bare "\n", so writing them back gives one CR LF each, not a
        // doubled CR.
        for (const std::string& old : kept)
            file.WriteString(old.c_str());
        file.Flush();
        file.Close();
    }
    EXPECT_EQ(read_host_file("VQXERROR.LOG"), "new\r\nold 1\r\nold 2\r\nold 3 that is longer\r\n");
}

TEST_F(StdioFileTest, BinaryModeKeepsTheBytes) {
    write_host_file("RAW.BIN", "a\r\nb\x1A" "c");
    CStdioFile file("C:\\RAW.BIN", CFile::modeReadWrite | CFile::typeBinary);
    char bytes[8] {};
    // Eight bytes are asked for and six exist. Ctrl-Z is counted as data here and does not end the
    // read.
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 6u);
    EXPECT_EQ(std::string(bytes, 6), "a\r\nb\x1A" "c");
    // Reading stopped at the end of the file, so this is appended, and it stays a single LF.
    file.WriteString("\n");
    file.Close();
    EXPECT_EQ(read_host_file("RAW.BIN"), "a\r\nb\x1A" "c\n");
}

} // namespace
