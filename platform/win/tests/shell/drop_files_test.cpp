// The shell's calls on a drop (count, lengths, copies cut to the buffer,
// the point) and where a drop goes: the window under the point or the
// nearest parent that accepts files, nothing where none does.
#include "drop_recorder.h"

#include "shell/drop_block.h"
#include "shell/drop_target.h"
#include "win/testdriver.h"

#include <cstring>

namespace w16test {
namespace {

using w16drive::DropResult;

struct QueryCase {
    UINT index;
    int buffer_size; // -1: a null buffer
    UINT answer;
    const char* text; // what the buffer holds afterwards
};

TEST_F(DropTest, DragQueryFileCountsMeasuresAndCopiesCutToTheBuffer) {
    HDROP drop = shell::make_drop_block({ "C:\\ONE.TXT", "Z:\\HOME\\A LONG NAME.TXT", "C:\\X" }, GMEM_MOVEABLE);
    ASSERT_NE(drop, 0);
    const QueryCase cases[] = {
        { 0xFFFF, -1, 3, "@@@@" },
        { static_cast<UINT>(-1), 8, 3, "@@@@" },
        { 0, -1, 10, "@@@@" },
        { 1, -1, 23, "@@@@" },
        { 0, 11, 10, "C:\\ONE.TXT" },
        { 0, 100, 10, "C:\\ONE.TXT" },
        { 0, 4, 3, "C:\\" },
        { 0, 1, 0, "" },
        { 0, 0, 0, "@@@@" },
        { 2, 5, 4, "C:\\X" },
        { 3, 100, 0, "@@@@" },
    };
    for (const QueryCase& c : cases) {
        char buffer[128];
        std::memset(buffer, '@', sizeof buffer);
        buffer[4] = '\0';
        UINT got = DragQueryFile(drop, c.index, c.buffer_size < 0 ? nullptr : buffer,
                                 c.buffer_size < 0 ? 0 : static_cast<UINT>(c.buffer_size));
        EXPECT_EQ(got, c.answer) << "file " << c.index << ", buffer " << c.buffer_size;
        EXPECT_STREQ(buffer, c.text) << "file " << c.index << ", buffer " << c.buffer_size;
    }
    DragFinish(drop);
    EXPECT_EQ(GlobalSize(drop), 0u); // freed
}

TEST_F(DropTest, BlocksThatAreNoDropNameNothing) {
    // A name not ended inside the block does not count.
    HDROP cut = shell::make_drop_block({ "C:\\A", "C:\\BB" }, GMEM_MOVEABLE);
    ASSERT_NE(cut, 0);
    const DWORD whole = GlobalSize(cut);
    ASSERT_EQ(GlobalReAlloc(cut, whole - 2, 0), cut);
    EXPECT_EQ(DragQueryFile(cut, 0xFFFF, nullptr, 0), 1u);
    EXPECT_EQ(DragQueryFile(cut, 1, nullptr, 0), 0u);
    DragFinish(cut);

    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
    POINT p { 7, 7 };
    EXPECT_EQ(DragQueryFile(tiny, 0xFFFF, nullptr, 0), 0u);
    EXPECT_FALSE(DragQueryPoint(tiny, &p));
    EXPECT_EQ(p.x, 7);
    GlobalFree(tiny);
    EXPECT_EQ(DragQueryFile(0, 0xFFFF, nullptr, 0), 0u);

    // No names, or a name with a NUL in it, makes no drop.
    EXPECT_EQ(shell::make_drop_block({}, GMEM_MOVEABLE), 0);
    EXPECT_EQ(shell::make_drop_block({ std::string("C:\\A\0B", 6) }, GMEM_MOVEABLE), 0);
}

struct TargetCase {
    POINT client;   // in the top-level window's client area
    int receiver;   // index into the windows: 0 the top, 1 a child that does not accept, 2 one that does, 3 a disabled one
    POINT expected; // the point in the receiver's client coordinates
};

TEST_F(DropTest, TheWindowUnderThePointOrItsNearestAcceptingParentGetsTheDrop) {
    HWND top = make(WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 20, 400, 300);
    HWND plain = make(0, WS_CHILD | WS_VISIBLE, top, 10, 10, 100, 50);
    HWND accepting = make(WS_EX_ACCEPTFILES, WS_CHILD | WS_VISIBLE, top, 150, 10, 100, 50);
    HWND disabled = make(WS_EX_ACCEPTFILES, WS_CHILD | WS_VISIBLE | WS_DISABLED, top, 10, 100, 100, 50);
    HWND grandchild = make(0, WS_CHILD | WS_VISIBLE, accepting, 5, 5, 20, 20);
    const HWND windows[] = { top, plain, accepting, disabled, grandchild };
    const TargetCase cases[] = {
        { { 300, 200 }, 0, { 300, 200 } },
        { { 20, 20 }, 0, { 20, 20 } },    // over a child that does not accept
        { { 200, 30 }, 2, { 50, 20 } },   // over one that does
        { { 160, 20 }, 2, { 10, 10 } },   // over its child, which does not
        { { 20, 110 }, 0, { 20, 110 } },  // a disabled child takes no drop
    };
    for (const TargetCase& c : cases) {
        ASSERT_EQ(w16drive::drop_files(top, c.client, { "C:\\ONE.TXT", "C:\\TWO.TXT" }), DropResult::dropped);
        auto drops = take();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].hwnd, windows[c.receiver]) << c.client.x << "," << c.client.y;
        EXPECT_EQ(drops[0].names, std::vector<std::string>({ "C:\\ONE.TXT", "C:\\TWO.TXT" }));
        EXPECT_EQ(drops[0].point.x, c.expected.x);
        EXPECT_EQ(drops[0].point.y, c.expected.y);
        EXPECT_TRUE(drops[0].in_client);
    }
}

TEST_F(DropTest, AWindowThatAcceptsNothingGetsNothing) {
    HWND top = make(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 20, 300, 200);
    make(0, WS_CHILD | WS_VISIBLE, top, 0, 0, 100, 50);
    const POINT over_child { 10, 10 };
    EXPECT_EQ(w16drive::drop_files(top, over_child, { "C:\\ONE.TXT" }), DropResult::refused);
    EXPECT_TRUE(take().empty());

    DragAcceptFiles(top, TRUE);
    EXPECT_TRUE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_EQ(w16drive::drop_files(top, over_child, { "C:\\ONE.TXT" }), DropResult::dropped);
    EXPECT_EQ(take().size(), 1u);

    // A window that takes no input now, or is not shown, takes no drop.
    EnableWindow(top, FALSE);
    EXPECT_EQ(w16drive::drop_files(top, over_child, { "C:\\ONE.TXT" }), DropResult::refused);
    EnableWindow(top, TRUE);
    ShowWindow(top, SW_HIDE);
    EXPECT_EQ(w16drive::drop_files(top, over_child, { "C:\\ONE.TXT" }), DropResult::refused);
    ShowWindow(top, SW_SHOW);

    DragAcceptFiles(top, FALSE);
    EXPECT_FALSE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_EQ(w16drive::drop_files(top, over_child, { "C:\\ONE.TXT" }), DropResult::refused);
    EXPECT_EQ(w16drive::drop_files(top, over_child, {}), DropResult::bad_names);
    EXPECT_TRUE(take().empty());
}

TEST_F(DropTest, ADropOnTheFrameIsOutsideTheClientArea) {
    HWND top = make(WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 20, 300, 200);
    POINT origin {};
    ClientToScreen(top, &origin);
    HDROP drop = shell::make_drop_block({ "C:\\ONE.TXT" }, GMEM_MOVEABLE);
    const POINT on_caption { origin.x + 40, origin.y - 10 };
    ASSERT_EQ(shell::deliver_drop(top, on_caption, drop), top);
    auto drops = take();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_FALSE(drops[0].in_client);
    EXPECT_EQ(drops[0].point.x, 40);
    EXPECT_EQ(drops[0].point.y, -10);
}

TEST_F(DropTest, AnotherProgramMayHandOverOnlySharedMemory) {
    HWND top = make(WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 20, 300, 200);
    HDROP own = shell::make_drop_block({ "C:\\ONE.TXT" }, GMEM_MOVEABLE);
    EXPECT_EQ(shell::drop_for_peer(top, 10, 10, own), 0);
    EXPECT_TRUE(take().empty());
    GlobalFree(own);
}

} // namespace
} // namespace w16test
