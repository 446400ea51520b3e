// AnsiToOem and OemToAnsi in the machine's OEM code page.
#include <windows.h>
#include <win/dos.h>

#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class CodePage : public w16test::MachineTest {
protected:
    // Rewrites the setting in the root's machine.ini, then resets the machine so that the new page
    // takes effect. The file must still say 437, so a second call in one test fails the check
    // after a change to another page. That check leaves only this helper, and the calling test
    // runs on.
    void use_code_page(const std::string& cp) {
        std::filesystem::path settings = std::filesystem::path(root()) / "machine.ini";
        std::ifstream in(settings, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string content = text.str();
        std::size_t at = content.find("oemcodepage=437");
        ASSERT_NE(at, std::string::npos);
        // 15 is the length of "oemcodepage=437", 12 characters for the key and equals sign and 3
        // for the number.
        content.replace(at, 15, "oemcodepage=" + cp);
        // The unnamed stream is destroyed at the end of this statement, which writes and closes
        // the file before the reset below.
        std::ofstream(settings, std::ios::binary | std::ios::trunc) << content;
        dos::reset_machine();
    }
    // The Buff form takes a length and needs no terminator. Each byte converts to one byte, so the
    // output is sized like the input.
    static std::string to_oem(const std::string& ansi) {
        std::string out(ansi.size(), '\0');
        AnsiToOemBuff(ansi.data(), out.data(), static_cast<UINT>(ansi.size()));
        return out;
    }
    static std::string to_ansi(const std::string& oem) {
        std::string out(oem.size(), '\0');
        OemToAnsiBuff(oem.data(), out.data(), static_cast<UINT>(oem.size()));
        return out;
    }
};

TEST_F(CodePage, Cp437ConversionTable) {
    EXPECT_EQ(GetKBCodePage(), 437);
    struct Case {
        const char* ansi;
        const char* oem;
    };
    const Case cases[] = {
        { "plain ASCII 123", "plain ASCII 123" },
        { "\xE9\xC4\xFC\xA3\xDF", "\x82\x8E\x81\x9C\xE1" }, // e acute, A umlaut, u umlaut, pound, sharp s
        { "\xD8\xC3\xF5", "OAo" },                         // no such letters in 437: their base letters
        { "\xA4\xAE", "__" },                              // currency sign, registered: nothing close
    };
    for (const Case& c : cases)
        EXPECT_EQ(to_oem(c.ansi), c.oem) << c.ansi;
    EXPECT_EQ(to_ansi("\x82\x8E\x81\x9C\xE1"), "\xE9\xC4\xFC\xA3\xDF");
    EXPECT_EQ(to_ansi("\xC4\xB3"), "__"); // box drawing has no ANSI form
}

TEST_F(CodePage, Cp850FromMachineSettings) {
    use_code_page("850");
    EXPECT_EQ(GetKBCodePage(), 850);
    EXPECT_EQ(to_oem("\xD8\xA4\xE9"), "\x9D\xCF\x82");
    EXPECT_EQ(to_ansi("\x9D\xCF\x82"), "\xD8\xA4\xE9");
    // Every ANSI letter that 850 holds survives the round trip.
    for (unsigned c = 0xC0; c <= 0xFF; ++c) {
        // The counter is wider than a byte, so it can reach 0x100 and end the loop; it is narrowed
        // only here.
        std::string one(1, static_cast<char>(c));
        EXPECT_EQ(to_ansi(to_oem(one)), one) << c;
    }
}

TEST_F(CodePage, StringFormsConvertInPlace) {
    char text[] = "Caf\xE9";
    // Source and destination may be the same buffer because a character keeps its one-byte size.
    AnsiToOem(text, text);
    EXPECT_STREQ(text, "Caf\x82");
    OemToAnsi(text, text);
    EXPECT_STREQ(text, "Caf\xE9");
}

TEST_F(CodePage, UnknownSettingFallsBackTo437) {
    use_code_page("999");
    EXPECT_EQ(GetKBCodePage(), 437);
}

} // namespace
