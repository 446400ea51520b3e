// Fuzzes the metafile player: any bytes handed over as a metafile, then
// played into a small memory DC.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static HDC dc = [] {
        HDC d = CreateCompatibleDC(0);
        SelectObject(d, CreateBitmap(64, 64, 1, 24, nullptr));
        return d;
    }();
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size ? size : 1));
    if (!g)
        return 0;
    if (size)
        std::memcpy(GlobalLock(g), data, size);
    GlobalUnlock(g);
    HMETAFILE mf = SetMetaFileBits(g);
    if (!mf) {
        GlobalFree(g);
        return 0;
    }
    SaveDC(dc);
    PlayMetaFile(dc, mf);
    RestoreDC(dc, -1);
    DeleteMetaFile(mf);
    return 0;
}
