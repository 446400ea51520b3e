// The drop tests' recording window class: each WM_DROPFILES read whole
// through the shell's calls, then finished.
#include "drop_recorder.h"

#include "win/testdriver.h"

namespace w16test {

// Static because recorder_proc is a free function with no fixture object to reach. SetUp empties
// it, so no drop carries over between tests.
std::vector<SeenDrop> DropTest::seen;

namespace {

LRESULT recorder_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_DROPFILES)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    HDROP drop = static_cast<HDROP>(wParam);
    SeenDrop d;
    d.hwnd = hwnd;
    // The index 0xFFFF asks for the number of files, not a name.
    const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With a null buffer the call gives the length without the terminator, hence the one byte
        // more. C:\ONE.TXT is 10 characters: 11 bytes are made, then cut back to 10.
        std::string name(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
        name.resize(DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size())));
        d.names.push_back(name);
    }
    d.in_client = DragQueryPoint(drop, &d.point);
    // This frees the drop's memory, so the names and the point must be read first.
    DragFinish(drop);
    DropTest::seen.push_back(d);
    return 0;
}

} // namespace

void DropTest::SetUp() {
    MachineTest::SetUp();
    w16drive::reset_process();
    seen.clear();
    WNDCLASS wc {};
    wc.lpfnWndProc = recorder_proc;
    wc.lpszClassName = "DropRec";
    ASSERT_NE(RegisterClass(&wc), 0);
}

void DropTest::TearDown() {
    w16drive::reset_process();
    MachineTest::TearDown();
}

HWND DropTest::make(DWORD ex, DWORD style, HWND parent, int x, int y, int cx, int cy) {
    return CreateWindowEx(ex, "DropRec", "drop", style, x, y, cx, cy, parent, 0, 0, nullptr);
}

std::vector<SeenDrop> DropTest::take() {
    // Queued drops must reach recorder_proc before the list is swapped out.
    w16drive::pump();
    std::vector<SeenDrop> out;
    out.swap(seen);
    return out;
}

} // namespace w16test
