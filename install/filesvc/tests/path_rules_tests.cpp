// Normalised paths decide "same file" and "inside the stage"; a spelling
// that names the same file must compare equal, and nothing may climb out.
#include "paths.h"

#include <gtest/gtest.h>

namespace zelcopy {
namespace {

// Checks the path functions on strings alone, without a machine or files. Comparison ignores case,
// treats both slashes and doubled slashes as one separator, and resolves "." and "..". A ".." at
// the root stays at the root, so C:\..\APP equals C:\APP.
TEST(PathRules, NormalisedFormsOfOneFileAreEqual) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        { "C:\\APP\\X.DLL", "c:\\app\\x.dll", true },
        { "C:\\APP\\..\\APP\\X.DLL", "C:\\APP\\X.DLL", true },
        { "C:\\APP\\.\\X.DLL", "C:/APP//X.DLL", true },
        { "C:\\..\\APP\\X.DLL", "C:\\APP\\X.DLL", true },
        { "C:\\APP\\X.DLL", "D:\\APP\\X.DLL", false },
        { "C:\\APP\\X.DLL", "C:\\APP\\X.DL", false },
        { "C:\\APP\\SUB\\..\\..\\X.DLL", "C:\\X.DLL", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// The directory itself is not inside itself, and ZELSTAGEX shares the prefix but not the
// component, so a plain prefix comparison would be wrong. The ".." case must be resolved before
// comparing.
TEST(PathRules, InsideTheStageOnly) {
    EXPECT_TRUE(lies_inside("C:\\LOCAL\\ZELSTAGE\\A.DLL", "C:\\LOCAL\\ZELSTAGE"));
    EXPECT_TRUE(lies_inside("c:/local/zelstage/a.dll", "C:\\LOCAL\\ZELSTAGE\\"));
    EXPECT_FALSE(lies_inside("C:\\LOCAL\\ZELSTAGE\\..\\AUTOEXEC.BAT", "C:\\LOCAL\\ZELSTAGE"));
    EXPECT_FALSE(lies_inside("C:\\LOCAL\\ZELSTAGEX\\A.DLL", "C:\\LOCAL\\ZELSTAGE"));
    EXPECT_FALSE(lies_inside("C:\\LOCAL\\ZELSTAGE", "C:\\LOCAL\\ZELSTAGE"));
}

// The drive colon ends the directory part too, and ".." is returned as it stands. Log lines use
// "|" between fields and a line break between entries, so a path holding either would be read as
// extra fields or entries.
TEST(PathRules, FileNamePartStopsAtEverySeparator) {
    EXPECT_EQ(file_name_part("C:\\DIR\\A.DLL"), "A.DLL");
    EXPECT_EQ(file_name_part("C:\\DIR/../../A.DLL"), "A.DLL");
    EXPECT_EQ(file_name_part("C:A.DLL"), "A.DLL");
    EXPECT_EQ(file_name_part("C:\\DIR\\.."), "..");
    EXPECT_TRUE(forges_log_fields("C:\\A|B"));
    EXPECT_TRUE(forges_log_fields("C:\\A\nDelete|C:\\X"));
    EXPECT_FALSE(forges_log_fields("C:\\A\\B.TXT"));
}

} // namespace
} // namespace zelcopy
