// Fuzzes the bookshelf file readers: any bytes as a bookshelf file, read
// whole and as a header, its records found again and its books sorted.
#include "shelf/shelf_file.h"
#include "shelf/shelf_file_handle.h"
#include "shelf/shelf_sort.h"

#include <win/dos.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The host path of C:\FUZZ.BKS in a machine root of the fuzzer's own.
const std::string& shelf_host_path()
{
    static const std::string path = [] {
        std::string root = "/tmp/w16-shelf-fuzz-XXXXXX";
        if (::mkdtemp(root.data()) == nullptr)
            std::abort();
        ::setenv("W16_MACHINE", root.c_str(), 1);
        dos::reset_machine();
        return dos::resolve("C:\\FUZZ.BKS").host;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(shelf_host_path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SHELFLIST list;
    ReadShelfFile("C:\\FUZZ.BKS", "", list);
    for (std::uint16_t key = 1; key <= SHELFKEY_ORDERS; ++key)
        BuildSortIndex(key, false, list);
    if (const auto file = ShelfFile::Open("C:\\FUZZ.BKS", ShelfFile::Mode::read)) {
        for (const SHELFBOOK& entry : list.entries) {
            std::size_t offset = 0;
            std::uint16_t removed = 0, included = 0;
            FindShelfRecord(offset, entry, *file, nullptr, 0, nullptr);
            FindShelfRecord(offset, entry, *file, &removed, list.index_books, &included);
        }
    }
    SHELFDIR dir;
    SHELFHDR record;
    record.directory = "C:\\";
    record.file_name = "FUZZ";
    record.extension = "BKS";
    ReadShelfHeader(record, dir);
    return 0;
}
