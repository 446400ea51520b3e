// The print dialogs' model: the machine's printers, the program's blocks
// read within their bounds, and the DEVNAMES, DEVMODE and DC handed back.
#include "commdlg/print_model.h"
#include "machine_fixture.h"
#include "print_blocks.h"
#include "win/commdlg.h"
#include "win/gdi.h"
#include "win/kernel.h"

#include <cstring>

namespace {

using namespace commdlg;

// Exercises the step before and the step after the print dialogs, with no window involved.
// initial_choice turns a PRINTDLG into a printer and a DEVMODE or reports an error code, and
// hand_back writes a choice into a PRINTDLG as new handles; one test feeds the output of the
// second into the first. Blocks still held in pd are freed by TearDown, so a test that frees one
// itself has to store a new handle over it.
class PrintModel : public w16test::MachineTest {
protected:
    PRINTDLG pd {};
    void TearDown() override {
        commdlg_test::free_print_blocks(pd);
        MachineTest::TearDown();
    }
};

TEST_F(PrintModel, TheDefaultPrinterWithoutProgramBlocks) {
    DWORD error = 0;
    auto choice = initial_choice(pd, error);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->printer.device, "PDF Printer");
    EXPECT_TRUE(choice->use_default);
    EXPECT_EQ(printer_line(choice->printer), "PDF Printer on LPT1:");
    EXPECT_EQ(choice->mode.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(choice->mode.dmCopies, 1);
}

TEST_F(PrintModel, HandsBackBlocksAndADcOfTheChosenPrinter) {
    auto text = gdi::find_printer("Text Printer");
    ASSERT_TRUE(text);
    // The false marks a printer chosen by name, not the default one; it must survive the trip
    // through DEVNAMES, as use_default shows below.
    PrintChoice choice { *text, false, devmode_for(*text, nullptr) };
    choice.mode.dmCopies = 3;
    pd.Flags = PD_RETURNDC;
    DWORD error = 0;
    ASSERT_TRUE(hand_back(pd, choice, error));
    EXPECT_EQ(commdlg_test::devnames_device(pd.hDevNames), "Text Printer");
    auto* mode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    EXPECT_STREQ(mode->dmDeviceName, "Text Printer");
    EXPECT_EQ(mode->dmCopies, 3);
    GlobalUnlock(pd.hDevMode);
    ASSERT_NE(pd.hDC, 0);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY), DT_CHARSTREAM);

    // Read back, the program's own blocks choose the same printer and copies.
    auto again = initial_choice(pd, error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->printer.device, "Text Printer");
    EXPECT_FALSE(again->use_default);
    EXPECT_EQ(again->mode.dmCopies, 3);
}

TEST_F(PrintModel, BadProgramBlocksAreRefused) {
    DWORD error = 0;
    // Offsets pointing past the block.
    pd.hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + 4);
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
    // The block has only four bytes behind its header, so offset 400 lies far outside it and must
    // be rejected before any name is read there.
    dn->wDeviceOffset = 400;
    GlobalUnlock(pd.hDevNames);
    EXPECT_FALSE(initial_choice(pd, error));
    EXPECT_EQ(error, static_cast<DWORD>(PDERR_PARSEFAILURE));
    GlobalFree(pd.hDevNames);

    // A name running to the end of the block without its NUL.
    pd.hDevNames = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVNAMES) + 3);
    auto* raw = static_cast<char*>(GlobalLock(pd.hDevNames));
    // All three names start at byte 8, right behind the header, where only the three letters of
    // PDF fit. Reading up to a NUL would run off the block.
    DEVNAMES header { 8, 8, 8, 0 };
    std::memcpy(raw, &header, sizeof header);
    std::memcpy(raw + 8, "PDF", 3);
    GlobalUnlock(pd.hDevNames);
    EXPECT_FALSE(initial_choice(pd, error));
    EXPECT_EQ(error, static_cast<DWORD>(PDERR_PARSEFAILURE));
    GlobalFree(pd.hDevNames);

    // A printer that is no longer installed.
    gdi::PrinterInfo gone { "Gone Printer", "PDFPRN", "LPT1:" };
    // This block is well formed, so parsing succeeds and the lookup is what fails, with a
    // different error. It is left for TearDown to free.
    pd.hDevNames = gdi::make_devnames(gone, false);
    EXPECT_FALSE(initial_choice(pd, error));
    EXPECT_EQ(error, static_cast<DWORD>(PDERR_PRINTERNOTFOUND));
}

TEST_F(PrintModel, ADevmodeOfAnotherDeviceIsNotTaken) {
    auto pdf = gdi::find_printer("PDF Printer");
    auto text = gdi::find_printer("Text Printer");
    DEVMODE other = devmode_for(*text, nullptr);
    other.dmCopies = 7;
    // The DEVMODE names the Text Printer, so for the PDF Printer its 7 copies are dropped and the
    // default of 1 stands; for its own device the 7 is kept.
    EXPECT_EQ(devmode_for(*pdf, &other).dmCopies, 1);
    EXPECT_EQ(devmode_for(*text, &other).dmCopies, 7);
}

} // namespace
