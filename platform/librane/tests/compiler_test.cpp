// The book compiler, checked through what the library reads back: a source
// with every feature, its pictures as the book window reads them, and
// sources with errors refused by line.
#include "book_fixture.h"

#include "book_compiler.h"

#include <tiffio.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace librane_test {
namespace {

// Compiles the sample guide afresh for each test, writes it to the host directory behind drive C
// and opens it through the library, so what is checked is what a reader gets back. topic_records()
// turns one topic into a list of record strings that a test compares whole; the picture test reads
// the raw bytes in m_bytes instead. Further down, tests on BookTest compile short sources made for
// one rule, and the error tests call compile_book() directly or run the bookc program. Where
// positions are checked, a record number is that of the next record to be read.
class GuideBookTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        librane::CompileOptions options;
        options.base_dir = std::string(LIBRANE_SAMPLES_DIR) + "/guide";
        std::vector<librane::CompileError> errors;
        // A failed compile ends SetUp here, and googletest then skips the test body, so no test
        // goes on with a book that was not made.
        ASSERT_TRUE(librane::compile_book(file_text(options.base_dir + "/GUIDE.SRC"), options, m_bytes, errors))
            << (errors.empty() ? "" : errors[0].message);
        write_host_file("GUIDE.BOO", m_bytes);
        m_doc = open("C:\\GUIDE.BOO");
    }
    // Returns the topic's records from "CTOPIC n" on. read() gives a string starting with "<rc"
    // when there is no further record, and that ends the loop. The jump is checked with EXPECT
    // because googletest's ASSERT macros cannot be used in a function that returns a value.
    std::vector<std::string> topic_records(uint16_t topic) {
        std::vector<std::string> out;
        EXPECT_EQ(LbrGoToTopic(m_doc, topic), LBR_OK);
        LbrSeekRecord(m_doc, 0);
        for (std::string r = read(m_doc); r.rfind("<rc", 0) != 0; r = read(m_doc))
            out.push_back(r);
        return out;
    }
    // Kept after the file is written, because the picture directory is checked in the bytes
    // themselves and not through the library.
    std::string m_bytes;
    LBRDOC m_doc { 0 };
};

TEST_F(GuideBookTest, FrontMatterHoldsEveryPropertyInOrder) {
    const std::vector<std::string> expected = {
        "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=12/01/93 09:30:00", "CTITLE=Guide to the Book Reader",
        "CSTITLE=Reader Guide", "CDOCNUM=VQXL2M00", "CTOPICS=9", "CCONTENTS=CONTENTS", "CFIGURES=FIGURES",
        "CTABLES=TABLES", "CINDEX=INDEX", "CREVISIONS", "CRC A 3 4", "CRC B 4", "CEREVISIONS", "CREFLOW=ON",
        "CDATE=December 1993", "CAUTHOR=Ann Writer", "CAUTHOR=Ben Editor", "LEnglish",
        "CRESMAT1=Sample text, free to copy", "CCOPYRIGHT=Copyright (c) 1993 the authors", "CBASENUM=VQXL2",
        "CDOCLEVEL=00",
    };
    // Comparing whole vectors checks the order and the number of records too, so a property
    // written twice or in another place fails.
    EXPECT_EQ(topic_records(0), expected);
    uint16_t id[LBR_BOOKID_UNITS];
    ASSERT_EQ(LbrGetBookId(m_doc, id), LBR_OK);
    EXPECT_EQ(text(id), "12/01/93 09:30:00");
    const char* const* props = LbrGetBookProperties(m_doc);
    ASSERT_NE(props, nullptr);
    const char* slots[] = { "2.1", "Reader Guide", "Guide to the Book Reader", "Sample text, free to copy",
                            "Copyright (c) 1993 the authors", "December 1993", "Ann Writer Ben Editor", "VQXL2M00",
                            "12/01/93 09:30:00" };
    // The property slots count from 1 and the array here from 0. Their order is not that of the
    // records: the short title is slot 2 and the title slot 3. The two CAUTHOR records come back
    // as one value in slot 7, joined by a blank.
    for (int i = 1; i <= 9; ++i)
        EXPECT_STREQ(props[i], slots[i - 1]) << "slot " << i;
}

TEST_F(GuideBookTest, BodyRecordsCarryFontsLinksLayoutsTermsAndMenus) {
    // The first two numbers of CSELECT and CFONT are a column counted from 0, with the three-blank
    // margin included, and a length. "Getting started" follows the margin and "See ", so it has
    // column 7 and length 15. The accented letters are read back as code page 850 bytes, with 0x82
    // for e acute. The first CSUMMARY number equals the count of text records, the empty one
    // included (6 here, 10 in the next topic), and the second the count of CMITEM records (2 and
    // 0).
    const std::vector<std::string> intro = {
        "CTOPIC 2", "SH1", "CHDLEVEL:H1", "ST  Introduction", "CSUMMARY 6 2", "CTSECURITYUnclassified",
        "CFONT 47 11 B ", "   This guide shows how to read books with the book reader.",
        "CFONT 26 6 I ", "   Books are divided into topics; each topic has a heading.",
        "CSELECT 7 15 LNK0001 <HDR> <START> - <VQXL2M00> <Getting started>", "CSELECT 35 9 HDRSEARCH",
        "   See Getting started first, then Searching.", "CSELECT 31 1 FTNN1", "   A footnote follows this word*.",
        "", "   Caf\x82, na\x8bve and r\x82sum\x82 are written with accents.", "SIbook reader", "SItopic",
        "CMENU", "CMITEM START Getting started", "CMITEM SEARCH Searching a book",
    };
    EXPECT_EQ(topic_records(2), intro);
    // The numbers after IND count from the left edge, margin included: with IND 5 8 the first line
    // starts at column 5 and the later ones at column 8.
    const std::vector<std::string> start = {
        "CTOPIC 3", "SH1.1", "CHDLEVEL:H2", "ST  Getting started", "CSUMMARY 10 0",
        " A Open a book from the bookshelf or with the File menu.", "CZ  L   IND 5 8",
        // The indents as blanks: 2 on the paragraph's first line, 5 on the others.
        "     The window shows the topic's text; the topics list shows the headings.",
        "        An indented paragraph keeps its first line and the lines after it",
        "        at their own indents when the text is reflowed.", "CZ  F",
        "   Line one of a fixed layout", "   Line two of a fixed layout", "CZ  P", "CZ  R= 6",
        "   Notes hang from their first word and run on", "      over the lines that follow it.", "CZ  P",
        "   Text after the middle label.", "CSELECT 3 4 PICLOGO", "   LOGO", "SItopic, heading",
    };
    EXPECT_EQ(topic_records(3), start);
    std::vector<std::string> search = topic_records(4);
    // Stops the test before indexes 9 and 11 are used on a list that is too short. The link
    // numbers run on through the book and are shared by LNK and OUT: 0001 was in topic 2, and 0002
    // and 0003 are here.
    ASSERT_GE(search.size(), 13u);
    EXPECT_EQ(search[9], "CSELECT 28 8 LNK0002 <BOOK> <TOUR> - <VQXL2M01> <the tour>");
    EXPECT_EQ(search[11], "CSELECT 11 15 OUT0003 <PGM> <VISTREL.EXE> CHART");
}

TEST_F(GuideBookTest, GeneratedPartsListTopicsFiguresTablesIndexAndFootnotes) {
    std::vector<std::string> contents = topic_records(1);
    // Five records of heading come first and then one entry for each of the 9 topics, so topic t
    // stands at index t + 4: topic 3, "Getting started", at 7 and the footnotes, topic 9, at 13.
    ASSERT_EQ(contents.size(), 14u);
    EXPECT_EQ(contents[4], "CSUMMARY 0 0");
    EXPECT_EQ(contents[5], "CTOCE 1 0 CONTENTS      Contents");
    EXPECT_EQ(contents[7], "CTOCE 2 1 1.1           Getting started");
    EXPECT_EQ(contents[13], "CTOCE 1 0 FOOTNOTES     Footnotes");
    const std::vector<std::string> figures = { "CTOPIC 6", "SH", "CHDLEVEL:H1", "ST  List of Figures", "CSUMMARY 3 0",
                                               "CSELECT 3 17 TOPLOGOFIG", "   The reader's logo",
                                               "CSELECT 3 7 TOPCHARTFIG", "   A chart", "CSELECT 3 9 TOPDIAGFIG",
                                               "   A diagram" };
    EXPECT_EQ(topic_records(6), figures);
    // The character after CIDELM separates the fields of the CITERM records: term, level and the
    // headings where it occurs. The record "SItopic, heading" of topic 3 gives the level 2 term
    // "heading" under "topic" with 1.1, and adds nothing to "topic" itself. The letter groups
    // follow the level 1 terms, so "wildcards" and "heading" start no group.
    const std::vector<std::string> index = { "CTOPIC 8", "SH", "CHDLEVEL:H1", "ST  Index", "CSUMMARY 0 0", "CIDELM;",
                                             "CGPSEP  B", "CITERM;book reader;1; 1", "CGPSEP  S",
                                             "CITERM;search;1; 1.2", "CITERM;wildcards;2; 1.2", "CGPSEP  T",
                                             "CITERM;topic;1; 1", "CITERM;heading;2; 1.1", "CENDINDEX" };
    EXPECT_EQ(topic_records(8), index);
    const std::vector<std::string> notes = { "CTOPIC 9", "SH", "CHDLEVEL:H1", "ST  Footnotes", "CSUMMARY 1 0",
                                             "   Footnotes are shown in a window of their own.", "SREFTN", "CEND" };
    EXPECT_EQ(topic_records(9), notes);
}

TEST_F(GuideBookTest, LabelsAndIdsLeadToTheirAnchors) {
    struct Anchor {
        const char* name;
        bool id;
        int32_t topic, record;
    };
    // A label leads to its exact place and an object id to its topic's heading: LOGOFIG is record
    // 19 of topic 3, FIGLOGOFIG is record 1. MIDDLE leads to record 17, the "CZ  P" in front of
    // its text, so the reader gets the layout before the words.
    const Anchor anchors[] = {
        { "INTRO", false, 2, 1 }, { "1.1", false, 3, 1 },   { "MIDDLE", false, 3, 17 }, { "LOGOFIG", false, 3, 19 },
        { "CONTENTS", false, 1, 1 }, { "INDEX", false, 8, 1 }, { "HDRINTRO", true, 2, 1 }, { "HDRSEARCH", true, 4, 1 },
        { "FIGLOGOFIG", true, 3, 1 }, { "TBLOPTTABLE", true, 4, 1 }, { "PICLOGO", true, 3, 19 }, { "FTNN1", true, 9, 5 },
    };
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(a.name);
        // The string has a name so that its buffer outlives p; c_str() also supplies the zero unit
        // at the end.
        std::u16string u = units(a.name);
        auto p = reinterpret_cast<const uint16_t*>(u.c_str());
        ASSERT_EQ(a.id ? LbrGoToId(m_doc, p) : LbrGoToLabel(m_doc, p), LBR_OK);
        EXPECT_EQ(LbrGetTopicNumber(m_doc), a.topic);
        EXPECT_EQ(LbrGetRecordNumber(m_doc), a.record);
    }
    // From an object id the heading and title follow in the same topic.
    std::u16string fig = units("FIGLOGOFIG");
    LbrGoToId(m_doc, reinterpret_cast<const uint16_t*>(fig.c_str()));
    EXPECT_EQ(find_from(m_doc, "SH"), "1.1");
    EXPECT_EQ(find(m_doc, "ST"), "  Getting started");
    // The footnote's text runs from its anchor to "SREFTN".
    std::u16string ftn = units("FTNN1");
    LbrGoToId(m_doc, reinterpret_cast<const uint16_t*>(ftn.c_str()));
    EXPECT_EQ(read(m_doc), "   Footnotes are shown in a window of their own.");
    EXPECT_EQ(read(m_doc), "SREFTN");
}

// The picture directory as the book window reads it (big-endian, EBCDIC).
struct DirectoryEntry {
    std::string name;
    // Kept as the stored byte. By the table in from_ebcdic() the three values expected below are
    // the letters I, G and M.
    uint8_t kind;
    std::string data;
};

// Reads n bytes, highest first, so 01 02 gives 258; n may be at most 4, the size of the result.
// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended, and at() throws if
// a bad offset leads past the end of the book.
uint32_t be(const std::string& b, std::size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// The EBCDIC capitals lie in three runs with gaps between them, and the third starts at 0xE2, not
// 0xE1, so one subtraction cannot cover them. Anything outside capitals, digits and the blank
// becomes a dot, which would show up in a name comparison.
char from_ebcdic(unsigned char c) {
    if (c >= 0xC1 && c <= 0xC9) return static_cast<char>('A' + c - 0xC1);
    if (c >= 0xD1 && c <= 0xD9) return static_cast<char>('J' + c - 0xD1);
    if (c >= 0xE2 && c <= 0xE9) return static_cast<char>('S' + c - 0xE2);
    if (c >= 0xF0 && c <= 0xF9) return static_cast<char>('0' + c - 0xF0);
    return c == 0x40 ? ' ' : '.';
}

std::vector<DirectoryEntry> read_directory(const std::string& b) {
    // The first field is a page number and is multiplied by 4096 to get a position; the
    // directory's own field is a byte offset from the start of the file.
    uint32_t page = be(b, 0, 2), count = be(b, 4, 4), dir = be(b, 276, 4);
    EXPECT_EQ(be(b, page * 4096 + 8, 4), 0x10200u);
    EXPECT_EQ(b.substr(page * 4096 + 17, 3), "\xF1\x4B\xF2");
    std::vector<DirectoryEntry> out;
    for (uint32_t i = 0; i < count; ++i) {
        // An entry takes 16 bytes: 8 of name, 1 of kind, 3 of length and 4 of offset.
        std::size_t at = dir + 16 * i;
        std::string name;
        // Names are padded with EBCDIC blanks (0x40), and a name of the full 8 characters has
        // none, so the loop has to stop on the count as well.
        for (int k = 0; k < 8 && b[at + k] != '\x40'; ++k)
            name.push_back(from_ebcdic(static_cast<unsigned char>(b[at + k])));
        out.push_back({ name, static_cast<uint8_t>(b[at + 8]), b.substr(be(b, at + 12, 4), be(b, at + 9, 3)) });
    }
    return out;
}

// Decodes T.4 rows with libtiff, as an independent check of the coding.
std::vector<std::vector<bool>> decode_with_libtiff(const std::string& coded, uint32_t width, uint32_t height,
                                                   const std::string& path) {
    // The coded bytes are put into a TIFF file as they are, without libtiff's encoder, and then
    // read back through its decoder. The tags must describe the coding exactly, since the decoder
    // has nothing else to go by.
    TIFF* out = TIFFOpen(path.c_str(), "w");
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    // Says that a tag bit follows each end-of-line code and that a row may be coded against the
    // row above. Without it the decoder would take the tag bit for picture data.
    TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    // One strip holds the whole picture, so the single raw write to strip 0 supplies the data for
    // every row.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, height);
    TIFFWriteRawStrip(out, 0, const_cast<char*>(coded.data()), static_cast<tmsize_t>(coded.size()));
    // Closing writes the TIFF directory, which the file needs before it can be opened for reading.
    TIFFClose(out);
    std::vector<std::vector<bool>> rows;
    TIFF* in = TIFFOpen(path.c_str(), "r");
    std::vector<unsigned char> line(TIFFScanlineSize(in));
    for (uint32_t y = 0; y < height; ++y) {
        // A row that cannot be decoded ends the list early, and the caller finds it by the number
        // of rows.
        if (TIFFReadScanline(in, line.data(), y) < 0)
            break;
        std::vector<bool> row;
        // The leftmost pixel is the highest bit of its byte: pixel 0 is bit 7 of byte 0, and pixel
        // 9 is bit 6 of byte 1.
        for (uint32_t x = 0; x < width; ++x)
            row.push_back((line[x / 8] >> (7 - x % 8)) & 1);
        rows.push_back(row);
    }
    TIFFClose(in);
    return rows;
}

// The chart and the diagram are stored byte for byte as their files. The logo is coded anew from a
// bitmap, so it is compared by its pixels after decoding.
TEST_F(GuideBookTest, PicturesSitBehindTheDirectoryAsTheBookWindowReadsThem) {
    std::vector<DirectoryEntry> dir = read_directory(m_bytes);
    ASSERT_EQ(dir.size(), 3u);
    EXPECT_EQ(dir[0].name, "LOGO");
    EXPECT_EQ(dir[0].kind, 0xC9);
    EXPECT_EQ(dir[1].name, "CHART");
    EXPECT_EQ(dir[1].kind, 0xC7);
    EXPECT_EQ(dir[1].data, file_text(std::string(LIBRANE_SAMPLES_DIR) + "/guide/chart.gph"));
    EXPECT_EQ(dir[2].name, "DIAGRAM");
    EXPECT_EQ(dir[2].kind, 0xD4);
    EXPECT_EQ(dir[2].data, file_text(std::string(LIBRANE_SAMPLES_DIR) + "/guide/diagram.wmf"));

    const std::string& logo = dir[0].data;
    uint32_t width = be(logo, 40 + 26, 2), height = be(logo, 40 + 28, 2);
    EXPECT_EQ(width, 40u);
    EXPECT_EQ(height, 16u);
    std::string coded;
    for (std::size_t at = 72; at < logo.size();) {
        uint32_t length = be(logo, at, 2);
        // The length counts the 8 bytes in front of the data, so a record of 108 carries 100. A
        // length of 8 or less must stop the test: 0 would keep the loop in place, and a value
        // below 8 would wrap in the subtraction.
        ASSERT_GT(length, 8u);
        coded += logo.substr(at + 8, length - 8);
        at += length;
    }
    // An end-of-line code (eleven 0 bits, a 1) and its tag bit 1 come first.
    EXPECT_EQ(coded[0], '\0');
    // The first byte holds eight of the 0 bits. The second starts with the other three, then the 1
    // and the tag bit: 00011, which is 3 after the shift.
    EXPECT_EQ(static_cast<unsigned char>(coded[1]) >> 3, 0x03);
    auto rows = decode_with_libtiff(coded, width, height, drive_c() + "/LOGO.TIF");
    ASSERT_EQ(rows.size(), height);
    std::istringstream pbm(file_text(std::string(LIBRANE_SAMPLES_DIR) + "/guide/logo.pbm"));
    std::string magic, comment;
    uint32_t w = 0, h = 0;
    pbm >> magic;
    // Reading the magic word stops in front of its line end, so this call takes the rest of that
    // line and the next one takes the comment line.
    std::getline(pbm, comment);
    std::getline(pbm, comment);
    pbm >> w >> h;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            int bit = 0;
            // Reads a whole number, so the sample's pixels must be separated by blanks or line
            // ends.
            pbm >> bit;
            EXPECT_EQ(rows[y][x], bit == 1) << "pixel " << x << "," << y;
        }
}

// A link to a label is written as a heading link, and the id it names
// leads to the label's place: a topic label, a topic label whose own name
// is another topic's id, a mid-topic label, and the end of the book.
TEST_F(BookTest, LabelLinksAreHeadingLinksThatLeadToTheLabel) {
    LBRDOC doc = open(make_book("LINKS.BOO", ".title T\n.docnum D\n.topic 1 One\n.id TAKEN\n"
                                             "{topic:TWO|a} {topic:TAKEN|b} {topic:MID|c} {topic:LAST|d}\n"
                                             ".topic 2 Two\n.label TWO\n.topic 3 Three\n.label TAKEN\nfirst\n"
                                             ".label MID\nsecond\n"));
    struct Link {
        const char* record;
        const char* next; // the record that follows the link's target
        int32_t topic;
    };
    // The label TWO gives the id HDRTWO. HDRTAKEN already names topic 1, so the link to the label
    // TAKEN uses the heading number of its topic, 3. LAST has no line in the source; the compiler
    // supplies it, and after it there is no record to read.
    const Link links[] = {
        { "CSELECT 3 1 LNK0001 <HDR> <TWO> - <D> <a>", "SH2", 2 },
        { "CSELECT 5 1 LNK0002 <HDR> <3> - <D> <b>", "SH3", 3 },
        { "CSELECT 7 1 LNK0003 <HDR> <MID> - <D> <c>", "   second", 3 },
        { "CSELECT 9 1 LNK0004 <HDR> <LAST> - <D> <d>", "<rc 1>", 3 },
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.record);
        // The pass before this one ended at its link's target, so the search for the next link has
        // to start again from topic 1.
        ASSERT_EQ(LbrGoToTopic(doc, 1), LBR_OK);
        std::string record;
        // Stops at the wanted record or at the end of the topic; the check after the loop tells
        // which.
        for (record = read(doc); record.rfind("<rc", 0) != 0 && record != link.record; record = read(doc)) {
        }
        ASSERT_EQ(record, link.record);
        // "<HDR> <" is 7 characters long, so the target starts right after it and runs to the next
        // '>'. Link a gives TWO and the id HDRTWO.
        std::string target = record.substr(record.find("<HDR> <") + 7);
        std::u16string id = units("HDR" + target.substr(0, target.find('>')));
        ASSERT_EQ(LbrGoToId(doc, reinterpret_cast<const uint16_t*>(id.c_str())), LBR_OK);
        EXPECT_EQ(LbrGetTopicNumber(doc), link.topic);
        EXPECT_EQ(read(doc), link.next);
    }
}

// The lines of an indented or hanging paragraph carry the indent as blanks
// in front of their text, long lines split with room for it, and link and
// font columns count it; an empty line ends the paragraph.
TEST_F(BookTest, IndentedParagraphLinesCarryTheirIndentAsBlanks) {
    // Ten pairs of 13 characters and twenty of 14 make 410, more than one record can hold but less
    // than two.
    std::string words;
    for (int i = 0; i < 30; ++i)
        words += "word" + std::to_string(i) + " twelve ";
    write_host_file("P.GPH", "picture");
    LBRDOC doc = open(make_book("INDENT.BOO", ".title T\n.docnum D\n.picture P G P.GPH\n.topic 1 One\n"
                                              ".format indent 5 7\n" + words + "\n.image P\n\nafter\n"
                                              ".format hang 6\nfirst {font:B|bold}\nsecond\n"));
    ASSERT_EQ(LbrGoToTopic(doc, 1), LBR_OK);
    std::vector<std::string> body;
    for (std::string r = read(doc); r.rfind("<rc", 0) != 0; r = read(doc))
        if (body.size() > 0 || r.rfind("CSUMMARY", 0) == 0)
            body.push_back(r);
    ASSERT_EQ(body.size(), 13u);
    EXPECT_EQ(body[1], "CZ  L   IND 5 7");
    // The first record is full: 254 units with its 2 blanks, cut after a word.
    EXPECT_EQ(body[2].substr(0, 10), "     word0");
    EXPECT_LE(body[2].size(), 254u);
    EXPECT_GT(body[2].size(), 240u);
    EXPECT_EQ(body[2].back(), ' ');
    EXPECT_EQ(body[3].substr(0, 7), "       ");
    EXPECT_NE(body[3][7], ' ');
    // With the indents taken off, the two records must join to the source text without its last
    // blank, so nothing is lost or doubled where the line was cut.
    EXPECT_EQ(body[2].substr(5) + body[3].substr(7), words.substr(0, words.size() - 1));
    EXPECT_EQ(body[4], "CSELECT 7 1 PICP");
    EXPECT_EQ(body[5], "       P");
    EXPECT_EQ(body[6], "");
    EXPECT_EQ(body[7], "   after");
    EXPECT_EQ(body[8], "CZ  R= 6");
    // "first " takes 6 columns after the margin of 3, so the bold word starts at column 9.
    EXPECT_EQ(body[9], "CFONT 9 4 B ");
    EXPECT_EQ(body[10], "   first bold");
    EXPECT_EQ(body[11], "      second");
    EXPECT_EQ(body[12], "CEND");
}

struct BadSource {
    const char* source;
    int line;
    const char* message;
};

TEST(BookCompilerErrors, ASourceWithAnErrorIsRefusedWithItsLineNumber) {
    const std::string head = ".title T\n.docnum D\n.topic 1 One\n";
    // The two SPOT cases are label links that cannot fall back on a heading number: one label
    // stands in the middle of a topic, the other belongs to a topic whose number is "-". A
    // footnote without .end is reported where it opens, not where the source ends. In the last
    // case 0xC3 must be followed by a byte from 0x80 to 0xBF, and 0x28 is not one.
    const BadSource cases[] = {
        { "text {font:B|bold\n", 4, "markup must read {kind:target|text}" },
        { "a {size:3|x} b\n", 4, "unknown markup kind 'size'" },
        { "a {font:B|x {font:I|y}} b\n", 4, "markup cannot be nested" },
        { "closing } alone\n", 4, "unmatched '}'" },
        { "see {topic:NOWHERE|there}\n", 4, "link to label NOWHERE" },
        { "see {id:HDRNOWHERE|there}\n", 4, "link to id HDRNOWHERE" },
        { ".id SPOT\n.topic 2 Two\nx\n.label SPOT\nsee {topic:SPOT|it}\n", 8,
          "link to label SPOT: the id HDRSPOT names another place" },
        { ".id SPOT\n.topic - Two\n.label SPOT\nsee {topic:SPOT|it}\n", 7,
          "link to label SPOT: its topic has no heading id HDRSPOT" },
        { "see {fn:X|note}\n", 4, "footnote X is not defined" },
        { "text\n.id LATE\n", 5, ".id must come before" },
        { ".label ONE\n.topic 2 Two\n.label ONE\n", 6, "label ONE is defined twice" },
        { ".label LAST\n", 4, "the label LAST is reserved" },
        { ".image NOPIC\n", 4, "picture NOPIC is not declared" },
        { "price 5\xE2\x82\xAC\n", 4, "character U+20AC is not in code page 850" },
        { ".frobnicate\n", 4, "unknown directive .frobnicate" },
        { ".format sideways\n", 4, ".format takes" },
        { ".format indent 5 129\n", 4, ".format takes" },   // an indent must leave room for text
        { ".footnote F\nnote text\n", 4, ".footnote without .end" },
        { "bad \xC3\x28 byte\n", 4, "the line is not UTF-8" },
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.source);
        std::string bytes;
        std::vector<librane::CompileError> errors;
        EXPECT_FALSE(librane::compile_book(head + c.source, {}, bytes, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].line, c.line);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        // A refused source must leave no part of a book in the output string.
        EXPECT_TRUE(bytes.empty());
    }
    std::vector<librane::CompileError> errors;
    std::string bytes;
    // Compiled without the head, since the text must come before any topic.
    EXPECT_FALSE(librane::compile_book("text first\n.title T\n", {}, bytes, errors));
    EXPECT_EQ(errors.at(0).line, 1);
    EXPECT_EQ(errors.at(0).message, "text before the first topic");
}

TEST(BookCompilerErrors, BookcReportsFileAndLineAndWritesNoBook) {
    std::string dir = testing::TempDir();
    std::ofstream(dir + "BAD.SRC") << ".title T\n.docnum D\n.topic 1 One\nsee {topic:NOWHERE|x}\n";
    // popen() reads standard output alone, so 2>&1 sends the error messages there too.
    std::string command = std::string(LIBRANE_BOOKC) + " -o " + dir + "BAD.BOO " + dir + "BAD.SRC 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512] = {};
    std::string output;
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose() returns a wait status and not the plain exit code, so it is only compared with 0.
    int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_EQ(output, dir + "BAD.SRC:4: link to label NOWHERE, which the book does not define\n");
    EXPECT_FALSE(std::ifstream(dir + "BAD.BOO").good());
}

} // namespace
} // namespace librane_test
