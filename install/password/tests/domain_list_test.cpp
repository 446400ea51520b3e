// The domains a NewPassword works on, from the install group's [KORVEX]
// LDomains (else the logon domain) and the library's [Kelvan] Domains; the
// error boxes of what could not be read; the saved list.
#include "kelvanw_fixture.h"

#include <cstring>

using namespace kelvanw_test;

namespace {

using DomainList = KelvanTest;

// The export joins both profile values in capitals and keeps repeats and empty pieces; NewPassword
// then splits and filters them. "sales  dev" with "DEV|HQ|" gives the text "SALES  DEV|DEV|HQ|",
// from which the empty piece between the blanks and the second DEV are dropped, leaving SALES,
// DEV, HQ.
TEST_F(DomainList, DomainsFromBothProfilesEachOnce) {
    Setting("User", "ALICE");
    Setting("LogonDomain", "Logon");
    struct Case {
        const char* korvex;
        const char* kelvan;
        WORD result;
        const char* core_text;
        std::vector<std::string> domains;
        std::vector<WORD> boxes;
    } cases[] = {
        { "sales  dev", "DEV|HQ|", 0, "SALES  DEV|DEV|HQ|", { "SALES", "DEV", "HQ" }, {} },
        { nullptr, "dev|HQ|", 1, "Logon|DEV|HQ|", { "Logon", "DEV", "HQ" }, { 4909 } }, // logon domain as given
        { nullptr, nullptr, 1, "Logon", { "Logon" }, { 4909 } },
        { "||a b|", nullptr, 0, "||A B|", { "A", "B" }, {} },
        { "Sales SALES", "sales|", 0, "SALES SALES|SALES|", { "SALES" }, {} },
    };
    for (const Case& c : cases) {
        Profile("KORVEX", "LDomains", c.korvex);
        Profile("Kelvan", "Domains", c.kelvan);
        char text[256] = "?";
        EXPECT_EQ(QUERYCOREDOMAIN(text, "Logon"), c.result) << c.core_text;
        EXPECT_STREQ(text, c.core_text);
        // Cleared after the export call so that the numbers compared below come from the
        // constructor alone.
        recorder.clear();
        NewPassword p;
        EXPECT_EQ(!p, c.result != 0) << c.core_text;
        // The pointer conversion must agree with operator!: null exactly when the install-group
        // list could not be read. Even then the object holds usable domains, as the next checks
        // show.
        EXPECT_EQ(static_cast<const void*>(p) != nullptr, c.result == 0);
        EXPECT_EQ(p.GetUserId(), "ALICE");
        EXPECT_EQ(Domains(p), c.domains) << c.core_text;
        EXPECT_EQ(recorder.ErrorNumbers(), c.boxes) << c.core_text;
    }
}

TEST_F(DomainList, ErrorBoxesOfAnUnreadableList) {
    // Set before the loop because it rewrites the machine's settings file, which would drop the
    // section MachineSetting adds. With no readable list, this domain is the one NewPassword falls
    // back to.
    Setting("LogonDomain", "SALES");
    struct Case {
        std::string inifile;
        WORD result;
        WORD box;
        const char* text;
    } cases[] = {
        { "C:\\NOWHERE\\ZEL.INI", 1, 4909,
          "The domain list cannot be read: the profile cannot be opened or holds no domains." },
        { "", 2, 4910, "The domain list cannot be read: the profile file is not set up." },
        { "C:\\" + std::string(300, 'P') + ".INI", 3, 4911,
          "The domain list cannot be read: the profile's name is too long." },
    };
    for (const Case& c : cases) {
        MachineSetting("zelenvw", "INIFILE", c.inifile);
        char text[256] = {};
        EXPECT_EQ(QUERYKORVEXDOMAIN(text), c.result) << c.box;
        recorder.clear();
        NewPassword p;
        EXPECT_TRUE(!p);
        EXPECT_EQ(Domains(p), std::vector<std::string> { "SALES" });
        // An assertion rather than an expectation, since the first box is read right after it.
        ASSERT_EQ(recorder.boxes().size(), 1u) << c.box;
        const w16drive::Shown& box = recorder.boxes()[0];
        EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONSTOP));
        // Exactly the stop icon's value: MB_OK is 0, so no further button or mode bit may be set.
        EXPECT_EQ(box.style, 0x10u);
        EXPECT_EQ(box.caption, "Change Password Error");
        EXPECT_EQ(box.help_context, c.box) << "the message number";
        EXPECT_EQ(box.text, c.text);
    }
}

// A failed user look-up makes the object invalid and leaves the user empty, but the domains are
// still read from the profile. The list is readable here, so 4908 is the only box.
TEST_F(DomainList, TheRequesterStoppedShowsItsBox) {
    Setting("Requester", "stopped");
    Profile("KORVEX", "LDomains", "SALES");
    NewPassword p;
    EXPECT_TRUE(!p);
    EXPECT_EQ(p.GetUserId(), "");
    EXPECT_EQ(Domains(p), std::vector<std::string> { "SALES" });
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].help_context, 4908u);
    EXPECT_EQ(recorder.boxes()[0].text, "The network workstation service is not started.");
}

TEST_F(DomainList, LongProfileValuesAreReadWhole) {
    std::string korvex, expected;
    // Forty names of nine characters and a blank each make 400 characters, more than the export's
    // 256-byte buffer. NewPassword must still list them all, followed by the library's own LAST.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "DOMAIN" + std::to_string(100 + i);
        korvex += name + " ";
        expected += name + ",";
    }
    Profile("KORVEX", "LDomains", korvex.c_str());
    Profile("Kelvan", "Domains", "LAST|");
    NewPassword p;
    std::string got;
    for (const std::string& d : Domains(p))
        got += d + ",";
    EXPECT_EQ(got, expected + "LAST,");
    char text[256];
    // Filled with a non-zero byte so that the terminator strlen finds at index 255 can only have
    // been written by the export.
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(QUERYCOREDOMAIN(text, ""), 0);
    EXPECT_EQ(std::strlen(text), 255u) << "the export's text is cut to its buffer";
}

TEST_F(DomainList, SavedListAndReplacedDomains) {
    Profile("KORVEX", "LDomains", "SALES");
    ASSERT_TRUE(UPDATECOREDOMAIN("DEV|HQ|"));
    EXPECT_NE(read_host_file("WINDOWS/ZEL.INI").find("[Kelvan]\r\nDomains=DEV|HQ|\r\n"), std::string::npos);
    NewPassword p;
    EXPECT_EQ(Domains(p), (std::vector<std::string> { "SALES", "DEV", "HQ" }));

    TList<String> edited;
    edited.Insert(new String("HQ"));
    edited.Insert(new String("NEW"));
    // The new list replaces the old one instead of being merged into it: SALES and DEV disappear,
    // and HQ is not doubled.
    p.SetDomainList(edited);
    EXPECT_EQ(Domains(p), (std::vector<std::string> { "HQ", "NEW" }));
    EXPECT_EQ(edited.Count(), 2u) << "the caller's list keeps its own texts";
    // Setting the same list again would go wrong if the first call had taken over or emptied the
    // caller's texts.
    p.SetDomainList(edited);
    EXPECT_EQ(Domains(p), (std::vector<std::string> { "HQ", "NEW" }));
    EXPECT_NE(read_host_file("WINDOWS/ZEL.INI").find("Domains=DEV|HQ|"), std::string::npos)
        << "only the editor's OK writes the profile";
}

} // namespace
