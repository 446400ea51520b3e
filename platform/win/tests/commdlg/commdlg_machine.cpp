// The file dialogs' test machine, laid out fresh for every test.
#include "commdlg_machine.h"

#include "win/dos.h"

#include <filesystem>

namespace commdlg_test {

void FileMachine::SetUp() {
    MachineTest::SetUp();
    write_host_file("BOOKS/A.TXT", "a");
    write_host_file("BOOKS/B.DOC", "b");
    write_host_file("BOOKS/C.TXT", "c");
    write_host_file("BOOKS/README", "r");
    write_host_file("BOOKS/DATA/D1.TXT", "d");
    std::filesystem::create_directories(drive_c() + "/BOOKS/NOTES");
    map_drive('D', root() + "/disk_d");
    dos::make_dir("D:\\ARCHIVE");
    dos::write_text_file("D:\\ARCHIVE\\OLD.TXT", "old");
    dos::set_drive(3);
    dos::change_dir("C:\\BOOKS");
}

} // namespace commdlg_test
