// The font dialog's lists and its LOGFONT, and the colour dialog's boxes.
#include "commdlg/color_model.h"
#include "commdlg/font_model.h"
#include "machine_fixture.h"
#include "win/commdlg.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace commdlg;

// Checks the tables and conversions behind the font and colour dialogs without opening a window.
// The font tests vary the flags and limits of a zeroed CHOOSEFONT and look at the faces and sizes
// that result; the face list then feeds the conversions between FontChoice and LOGFONT. The colour
// test needs no machine and works on plain arrays and rectangles.
class FontModel : public w16test::MachineTest {
protected:
    CHOOSEFONT cf {};
    static std::vector<std::string> names(const std::vector<FontFaceEntry>& faces) {
        std::vector<std::string> out;
        for (const auto& f : faces)
            out.push_back(f.name);
        return out;
    }
};

TEST_F(FontModel, FacesAreTheDrawingLayersNarrowedByTheFlags) {
    cf.Flags = CF_SCREENFONTS;
    auto all = names(font_faces(cf));
    EXPECT_NE(std::find(all.begin(), all.end(), "Arial"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "Courier New"), all.end());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

    cf.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY;
    auto fixed = names(font_faces(cf));
    EXPECT_NE(std::find(fixed.begin(), fixed.end(), "Courier New"), fixed.end());
    EXPECT_NE(std::find(fixed.begin(), fixed.end(), "System Monospaced"), fixed.end());
    EXPECT_EQ(std::find(fixed.begin(), fixed.end(), "Arial"), fixed.end());

    cf.Flags = CF_SCREENFONTS | CF_ANSIONLY;
    auto ansi = names(font_faces(cf));
    EXPECT_EQ(std::find(ansi.begin(), ansi.end(), "Terminal"), ansi.end());

    cf.Flags = CF_PRINTERFONTS; // without the printer's DC there is nothing to list
    EXPECT_TRUE(font_faces(cf).empty());
}

TEST_F(FontModel, SizesWithinTheLimits) {
    EXPECT_EQ(font_sizes(cf).front(), 8);
    EXPECT_EQ(font_sizes(cf).back(), 72);
    // Without this flag the zero nSizeMin and nSizeMax are ignored. With it both ends are
    // inclusive: 10 and 14 stay, and 13 is absent because the list has no such size.
    cf.Flags = CF_LIMITSIZE;
    cf.nSizeMin = 10;
    cf.nSizeMax = 14;
    EXPECT_EQ(font_sizes(cf), (std::vector<int> { 10, 11, 12, 14 }));
}

TEST_F(FontModel, LogfontRoundTrip) {
    cf.Flags = CF_SCREENFONTS;
    auto faces = font_faces(cf);
    FontChoice choice { "Times New Roman", 3, 12, true, false, RGB(128, 0, 0) };
    LOGFONT lf = logfont_from_choice(choice, faces, 96);
    // Twelve points at 96 dots per inch make 12 * 96 / 72 = 16 pixels, negative because LOGFONT
    // marks a character height that way.
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    FontChoice back = choice_from_logfont(lf, faces, 96);
    EXPECT_EQ(back.face, "Times New Roman");
    // Style 3 is bold and italic together, rebuilt from lfWeight and lfItalic.
    EXPECT_EQ(back.style, 3);
    EXPECT_EQ(back.points, 12);
    EXPECT_TRUE(back.strikeout);

    LOGFONT unknown {};
    std::strcpy(unknown.lfFaceName, "No Such Face");
    // A face missing from the list falls back to the first one offered.
    EXPECT_EQ(choice_from_logfont(unknown, faces, 96).face, faces.front().name);
}

TEST(ColorModel, BoxesTheirPlacesAndColours) {
    EXPECT_EQ(basic_colors()[8], RGB(255, 0, 0));
    EXPECT_EQ(basic_colors()[47], RGB(255, 255, 255));
    COLORREF custom[CUSTOM_COLORS] = {};
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    custom[5] = RGB(1, 2, 3);
    EXPECT_EQ(color_box_of(RGB(255, 0, 0), custom), 8);
    // Custom boxes are numbered on from the basic ones, so slot 5 follows BASIC_COLORS by five.
    EXPECT_EQ(color_box_of(RGB(1, 2, 3), custom), BASIC_COLORS + 5);
    EXPECT_FALSE(color_box_of(RGB(1, 2, 4), custom));
    RECT basic_last = color_box_rect(BASIC_COLORS - 1);
    RECT custom_first = color_box_rect(BASIC_COLORS);
    EXPECT_LT(basic_last.bottom, custom_first.top - 8) << "room for the custom colours' label";
    // Box 1 is the right-hand neighbour of box 0 and box 8 starts the next row, so the gaps across
    // and down must match.
    EXPECT_EQ(color_box_rect(1).left - color_box_rect(0).right, color_box_rect(8).top - color_box_rect(0).bottom);
}

} // namespace
