/*
 * Drives the library through its public calls on books compiled during the test. SetUp opens the
 * session that the other calls use; make_book then compiles source into drive C: and returns the
 * path that open takes, and the document it yields goes to read and the find helpers. Those turn a
 * failure code into text, so a test can compare either outcome with one string.
 */
#include "book_fixture.h"

#include "book_compiler.h"

#include <fstream>
#include <sstream>

namespace librane_test {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BookTest::SetUp() {
    MachineTest::SetUp();
    ASSERT_EQ(LbrInit(1000, 850, "C:\\VQXW*.TAB", 0, 0, &m_session), LBR_OK);
}

// The session ends before the machine it was started on is torn down, the reverse of SetUp.
void BookTest::TearDown() {
    LbrTerminate(m_session);
    MachineTest::TearDown();
}

std::string BookTest::make_book(const std::string& name, const std::string& source) {
    librane::CompileOptions options;
    options.base_dir = drive_c();
    options.built = "01/02/03 04:05:06";
    std::string bytes;
    std::vector<librane::CompileError> errors;
    bool ok = librane::compile_book(source, options, bytes, errors);
    // These failures do not stop the test: the remaining errors are still listed, and whatever
    // bytes were produced are written.
    for (const auto& e : errors)
        ADD_FAILURE() << "line " << e.line << ": " << e.message;
    EXPECT_TRUE(ok);
    write_host_file(name, bytes);
    return "C:\\" + name;
}

LBRDOC BookTest::open(const std::string& dos_path) {
    LBRDOC doc = 0;
    EXPECT_EQ(LbrOpenBook(m_session, dos_path.c_str(), &doc), LBR_OK) << dos_path;
    return doc;
}

std::u16string BookTest::units(const std::string& t) {
    std::u16string out;
    // Through unsigned char, byte 0xE9 becomes unit 0x00E9; a signed char would be extended to
    // 0xFFE9.
    for (char c : t)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

std::string BookTest::text(const uint16_t* u) {
    std::string out;
    for (; *u; ++u)
        out.push_back(static_cast<char>(*u));
    return out;
}

std::string BookTest::read(LBRDOC doc, uint32_t context) {
    uint16_t record[LBR_RECORD_UNITS];
    LBRRC rc = LbrReadRecord(doc, context, record, 0);
    if (rc != LBR_OK)
        return "<rc " + std::to_string(rc) + ">";
    // Unit 0 holds the count and the text follows it, so a count of 5 puts the closing zero at
    // index 6. text stops at the first zero it meets.
    EXPECT_EQ(record[record[0] + 1], 0);
    return text(record + 1);
}

std::string BookTest::find(LBRDOC doc, const char* tag, uint16_t flag) {
    uint16_t value[LBR_VALUE_UNITS];
    LBRRC rc = LbrFindTag(doc, 0, tag, value, flag);
    return rc == LBR_OK ? text(value) : "<rc " + std::to_string(rc) + ">";
}

std::string BookTest::find_from(LBRDOC doc, const char* tag) {
    uint16_t value[LBR_VALUE_UNITS];
    LBRRC rc = LbrFindTagFrom(doc, 0, tag, value);
    return rc == LBR_OK ? text(value) : "<rc " + std::to_string(rc) + ">";
}

} // namespace librane_test
