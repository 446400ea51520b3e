// The file dialog's model on a test machine: filters, the lists of drives,
// directories and files, the OK sequence's decisions and the result.
#include "commdlg/file_filters.h"
#include "commdlg/file_listing.h"
#include "commdlg/file_name_check.h"
#include "commdlg/file_result.h"
#include "commdlg_machine.h"
#include "win/commdlg.h"
#include "win/dos.h"

#include <cstring>

namespace {

using namespace commdlg;

// Tests the file dialog's logic without opening a window, in the order a dialog would use it.
// Filter strings are parsed and matched, then drives, directories and files are listed from the
// test machine. A typed name is judged by check_typed_name, which returns an action and reaches
// the user only through callbacks that the test supplies. At the end write_file_result puts an
// accepted path into the caller's buffers. The listing and name tests rely on the current
// directory being C:\BOOKS, as FileMachine leaves it.
TEST(FileFilters, PairsUpToTheEmptyOne) {
    auto f = parse_filters("Text (*.txt)\0*.txt\0All Files (*.*)\0*.*;*.doc\0");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->size(), 2u);
    EXPECT_EQ((*f)[0].description, "Text (*.txt)");
    EXPECT_EQ((*f)[1].patterns, "*.*;*.doc");
    // A null or empty string gives a valid list with no filters, which is different from the
    // missing value that a malformed string gives.
    EXPECT_TRUE(parse_filters(nullptr)->empty());
    EXPECT_TRUE(parse_filters("")->empty());
}

TEST(FileFilters, ADescriptionWithoutItsPatternIsRefused) {
    // The literal's own NUL stands where the pattern should begin, so the
    // last description has an empty pattern and no ending pair.
    EXPECT_FALSE(parse_filters("Text (*.txt)\0*.txt\0Books (*.bks)\0"));
    EXPECT_FALSE(parse_filters("Text (*.txt)\0"));
}

TEST(FileFilters, PatternsSplitAtSemicolons) {
    // Blanks around a pattern are dropped, and the semicolon at the end adds no empty pattern.
    EXPECT_EQ(split_patterns(" *.txt ; *.doc;"), (std::vector<std::string> { "*.txt", "*.doc" }));
    // Upper and lower case match each other.
    EXPECT_TRUE(matches_patterns("*.txt;*.doc", "B.DOC"));
    EXPECT_FALSE(matches_patterns("*.txt;*.doc", "README"));
    // As in DOS, "*.*" also takes names without a dot.
    EXPECT_TRUE(matches_patterns("*.*", "README"));
}

// Needs nothing beyond the machine; it exists to give the listing tests a name of their own.
class FileListing : public commdlg_test::FileMachine {};

TEST_F(FileListing, DrivesAreTheMachinesOwn) {
    std::vector<std::string> texts;
    // The drives come as numbers, and drive_text turns each into the text the combo box shows.
    for (int d : machine_drives())
        texts.push_back(drive_text(d));
    EXPECT_EQ(texts, (std::vector<std::string> { "c:", "d:", "z:" }));
}

TEST_F(FileListing, DirectoryRowsShowThePathThenTheDirectoriesUnderIt) {
    // Rows of the path itself are open and each is one level deeper than the one before: the root
    // has depth 0 and books 1. The closed directories under it share depth 2.
    auto rows = directory_rows("C:\\BOOKS");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "c:\\");
    EXPECT_TRUE(rows[0].open);
    EXPECT_EQ(rows[1].name, "books");
    EXPECT_EQ(rows[1].depth, 1);
    EXPECT_TRUE(rows[1].open);
    EXPECT_EQ(rows[2].name, "data");
    EXPECT_EQ(rows[2].depth, 2);
    EXPECT_FALSE(rows[2].open);
    EXPECT_EQ(rows[3].name, "notes");
    // The current directory is the last open row, books at index 1.
    EXPECT_EQ(current_row(rows), 1u);
    // A row on the path gives the path cut off at that row; a closed row is added to the end of
    // the path. The result is upper case although the rows are lower case.
    EXPECT_EQ(row_directory("C:\\BOOKS", rows, 0), "C:\\");
    EXPECT_EQ(row_directory("C:\\BOOKS", rows, 3), "C:\\BOOKS\\NOTES");

    auto root_rows = directory_rows("D:\\");
    ASSERT_EQ(root_rows.size(), 2u);
    EXPECT_EQ(root_rows[1].name, "archive");
    EXPECT_EQ(root_rows[1].depth, 1);
}

TEST_F(FileListing, FilesMatchTheFilterInLowerCase) {
    EXPECT_EQ(list_files("C:\\BOOKS", "*.txt"), (std::vector<std::string> { "a.txt", "c.txt" }));
    // The result is one list sorted by name, not one pattern after another: b.doc comes between
    // the two text files.
    EXPECT_EQ(list_files("C:\\BOOKS", "*.txt;*.doc"), (std::vector<std::string> { "a.txt", "b.doc", "c.txt" }));
    EXPECT_EQ(list_files("C:\\BOOKS", "*.*"), (std::vector<std::string> { "a.txt", "b.doc", "c.txt", "readme" }));
    // A directory that does not exist gives an empty list, not an error.
    EXPECT_TRUE(list_files("C:\\NOWHERE", "*.*").empty());
}

// The OK sequence, with the messages and prompts it gave recorded.
class NameCheck : public commdlg_test::FileMachine {
protected:
    OPENFILENAME ofn {};
    std::vector<std::string> shown;
    bool answer_yes { true };
    // What the sharing callback answers when a file is in use.
    int share_answer { OFN_SHAREWARN };
    // The callbacks are, in order, a message, a yes-or-no question and the sharing question. They
    // read the members when called, so a test can change an answer between checks. Messages and
    // questions go into the same list, while the sharing question records nothing.
    NameCheckCalls calls {
        [this](const std::string& t) { shown.push_back(t); },
        [this](const std::string& t) { shown.push_back(t); return answer_yes; },
        [this](const std::string&) { return share_answer; },
    };
    NameOutcome check(const char* typed, bool save = false) { return check_typed_name(typed, ofn, save, calls); }
};

TEST_F(NameCheck, NamesBrowseOrChoose) {
    // No flags are set, so new.txt is accepted although it does not exist. Relative names start
    // from C:\BOOKS, blanks around a name are dropped, and a wildcard makes the name a pattern
    // even behind a directory.
    struct Case {
        const char* typed;
        NameAction action;
        const char* where; // dir, pattern or path
    } cases[] = {
        { "", NameAction::none, "" },
        { "a.txt", NameAction::accept, "C:\\BOOKS\\A.TXT" },
        { "  C.txt ", NameAction::accept, "C:\\BOOKS\\C.TXT" },
        { "data", NameAction::change_dir, "C:\\BOOKS\\DATA" },
        { "..", NameAction::change_dir, "C:\\" },
        { "d:\\archive", NameAction::change_dir, "D:\\ARCHIVE" },
        { "*.doc", NameAction::new_pattern, "*.doc" },
        { "data\\*.t?t", NameAction::new_pattern, "*.t?t" },
        { "new.txt", NameAction::accept, "C:\\BOOKS\\NEW.TXT" },
        { "d:\\archive\\old.txt", NameAction::accept, "D:\\ARCHIVE\\OLD.TXT" },
    };
    for (const Case& c : cases) {
        NameOutcome out = check(c.typed);
        EXPECT_EQ(out.action, c.action) << c.typed;
        // The action decides which field of the outcome carries the answer.
        std::string where = c.action == NameAction::change_dir    ? out.dir
                            : c.action == NameAction::new_pattern ? out.patterns
                                                                  : out.path;
        EXPECT_EQ(where, c.where) << c.typed;
    }
    // A pattern behind a directory gives both: the new pattern and the directory to show it in.
    EXPECT_EQ(check("data\\*.t?t").dir, "C:\\BOOKS\\DATA");
    EXPECT_TRUE(shown.empty());
}

TEST_F(NameCheck, DefaultExtensionAndExtensionDifferent) {
    ofn.lpstrDefExt = "txt";
    // The directory is looked for before the default extension is added, or this would become the
    // file NOTES.TXT.
    EXPECT_EQ(check("notes").action, NameAction::change_dir) << "a directory's name takes no extension";
    NameOutcome plain = check("a");
    EXPECT_EQ(plain.path, "C:\\BOOKS\\A.TXT");
    EXPECT_FALSE(plain.extension_different);
    NameOutcome other = check("b.doc");
    EXPECT_EQ(other.path, "C:\\BOOKS\\B.DOC");
    EXPECT_TRUE(other.extension_different);
    // A dot at the end means "no extension": the default is not added and the dot itself is
    // dropped.
    NameOutcome bare = check("readme.");
    EXPECT_EQ(bare.path, "C:\\BOOKS\\README");
}

TEST_F(NameCheck, FileMustExistRefusesAMissingFileWithTheMessage) {
    ofn.Flags = OFN_FILEMUSTEXIST;
    EXPECT_EQ(check("missing.txt").action, NameAction::refuse);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "C:\\BOOKS\\MISSING.TXT\nFile not found.\nPlease verify the correct filename was given.");
    EXPECT_EQ(check("a.txt").action, NameAction::accept);
    // The directory is checked before the file, so the message is about the path, even though the
    // file is missing as well.
    EXPECT_EQ(check("nodir\\a.txt").action, NameAction::refuse);
    EXPECT_EQ(shown.back(), text_path_not_found("C:\\BOOKS\\NODIR\\"));
}

TEST_F(NameCheck, PathMustExistAloneAcceptsANewFile) {
    ofn.Flags = OFN_PATHMUSTEXIST;
    EXPECT_EQ(check("new.txt").action, NameAction::accept);
    EXPECT_EQ(check("nodir\\new.txt").action, NameAction::refuse);
    // With no flags a missing directory is no reason to refuse; the program finds out when it
    // opens the file.
    ofn.Flags = 0;
    EXPECT_EQ(check("nodir\\new.txt").action, NameAction::accept);
}

TEST_F(NameCheck, OverwritePromptAsksOnSaveOnly) {
    ofn.Flags = OFN_OVERWRITEPROMPT;
    answer_yes = false;
    // The second argument makes this a save dialog. The prompt comes only there and only for an
    // existing file, so of the four checks just the two that save A.TXT ask.
    EXPECT_EQ(check("a.txt", true).action, NameAction::refuse);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "C:\\BOOKS\\A.TXT\nThis file already exists.\n\nReplace existing file?");
    answer_yes = true;
    EXPECT_EQ(check("a.txt", true).action, NameAction::accept);
    EXPECT_EQ(check("new.txt", true).action, NameAction::accept);
    EXPECT_EQ(check("a.txt", false).action, NameAction::accept);
    EXPECT_EQ(shown.size(), 2u) << "neither a new file nor an open dialog asks";
}

TEST_F(NameCheck, CreatePromptReadOnlyAndSharing) {
    ofn.Flags = OFN_CREATEPROMPT;
    answer_yes = false;
    EXPECT_EQ(check("new.txt").action, NameAction::refuse);
    EXPECT_EQ(shown.back(), text_create("C:\\BOOKS\\NEW.TXT"));

    // The flags are replaced and not added to, so each part tests one rule alone.
    ofn.Flags = OFN_NOREADONLYRETURN;
    dos::set_attributes("C:\\BOOKS\\A.TXT", dos::A_RDONLY);
    EXPECT_EQ(check("a.txt").action, NameAction::refuse);
    EXPECT_EQ(shown.back(), text_read_only("C:\\BOOKS\\A.TXT"));

    ofn.Flags = 0;
    dos::set_in_use("C:\\BOOKS\\C.TXT", true);
    EXPECT_EQ(check("c.txt").action, NameAction::refuse);
    EXPECT_EQ(shown.back(), text_in_use("C:\\BOOKS\\C.TXT"));
    // The message count is kept to show that OFN_SHARENOWARN refuses in silence, where
    // OFN_SHAREWARN refused with a message.
    std::size_t messages = shown.size();
    share_answer = OFN_SHARENOWARN;
    EXPECT_EQ(check("c.txt").action, NameAction::refuse);
    EXPECT_EQ(shown.size(), messages);
    share_answer = OFN_SHAREFALLTHROUGH;
    EXPECT_EQ(check("c.txt").action, NameAction::accept);
    // Set back to the refusing answer, so that the acceptance below can come only from
    // OFN_SHAREAWARE.
    share_answer = OFN_SHAREWARN;
    ofn.Flags = OFN_SHAREAWARE;
    EXPECT_EQ(check("c.txt").action, NameAction::accept);
}

TEST_F(NameCheck, InvalidNamesAreRefused) {
    // The machine has no drive Q:.
    EXPECT_EQ(check("q:\\x.txt").action, NameAction::refuse);
    EXPECT_EQ(check("a|b.txt").action, NameAction::refuse);
    EXPECT_EQ(shown.back(), text_invalid_name("a|b.txt"));
}

TEST(FileResult, PathTitleAndOffsets) {
    char file[64] = {};
    char title[16] = {};
    OPENFILENAME ofn {};
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    // OFN_READONLY is set beforehand to show that the result clears it as well as setting it,
    // while OFN_HIDEREADONLY stays untouched.
    ofn.Flags = OFN_READONLY | OFN_HIDEREADONLY;
    // The last two arguments are "extension differs" and "read-only", as the flags expected after
    // each call show.
    ASSERT_TRUE(write_file_result(ofn, "C:\\BOOKS\\A.TXT", true, false));
    EXPECT_STREQ(file, "C:\\BOOKS\\A.TXT");
    EXPECT_STREQ(title, "A.TXT");
    EXPECT_EQ(ofn.nFileOffset, 9u);
    EXPECT_EQ(ofn.nFileExtension, 11u);
    EXPECT_EQ(ofn.Flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_EXTENSIONDIFFERENT));
    ASSERT_TRUE(write_file_result(ofn, "C:\\README", false, true));
    // "C:\README" has 9 characters, so its NUL stands at offset 9.
    EXPECT_EQ(ofn.nFileExtension, 9u) << "no extension: the offset of the terminating NUL";
    EXPECT_EQ(ofn.Flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_READONLY));
}

TEST(FileResult, BufferTooSmallGivesTheSizeNeeded) {
    char file[8];
    // Filled with a known letter, so that a write past the two bytes of the size would show.
    std::memset(file, 'x', sizeof file);
    OPENFILENAME ofn {};
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    EXPECT_FALSE(write_file_result(ofn, "C:\\BOOKS\\A.TXT", false, false));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, 15);
    EXPECT_EQ(file[2], 'x') << "nothing beyond the size is written";

    // 14 characters and the NUL fit exactly, so the limit is inclusive.
    char exact[15];
    ofn.lpstrFile = exact;
    ofn.nMaxFile = sizeof exact;
    EXPECT_TRUE(write_file_result(ofn, "C:\\BOOKS\\A.TXT", false, false));

    // "A.TXT" needs 6 bytes with its NUL, so 4 are too few. The call fails, with the title buffer
    // unchanged and the path still whole.
    char title[4] = "abc";
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    EXPECT_FALSE(write_file_result(ofn, "C:\\BOOKS\\A.TXT", false, false));
    EXPECT_STREQ(exact, "C:\\BOOKS\\A.TXT") << "a short title buffer leaves the path alone";
    EXPECT_STREQ(title, "abc");
}

} // namespace
