/*
 * Surrounds a test with a throwaway directory that serves as its machine. SetUp makes the
 * directory, publishes it through the environment and only then resets the machine, so those steps
 * must keep their order. The file helpers resolve their paths against the host path of drive C,
 * while map_drive edits the settings file and reloads. TearDown resets the machine before it
 * deletes the directory.
 */
#include "machine_fixture.h"

#include "win/dos.h"
#include "win/testdriver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace w16test {

void MachineTest::SetUp() {
    std::string templ = (fs::temp_directory_path() / "w16m-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    ASSERT_NE(made, nullptr);
    m_root = made;
    ::setenv("W16_MACHINE", m_root.c_str(), 1);
    // Windows go on the headless screen unless a test starts an X server.
    ::setenv("W16_DISPLAY", "headless", 1);
    dos::reset_machine();
    dos::machine_root(); // lay out the new machine now
    // Message boxes and modal dialogs are answered and recorded, not waited on.
    w16drive::reset_answerer();
}

void MachineTest::TearDown() {
    dos::reset_machine();
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

std::string MachineTest::drive_c() const { return dos::drive_root(3); }

void MachineTest::write_host_file(const std::string& rel, const std::string& bytes) const {
    // `rel` must not begin with a slash, because joining an absolute path discards the drive's
    // root.
    fs::path p = fs::path(drive_c()) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::string MachineTest::read_host_file(const std::string& rel) const {
    std::ifstream in(fs::path(drive_c()) / rel, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void MachineTest::map_drive(char letter, const std::string& host_dir) const {
    fs::create_directories(host_dir);
    fs::path settings = fs::path(m_root) / "machine.ini";
    std::ifstream in(settings, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::string content = text.str();
    std::string line = std::string(1, letter) + "=" + host_dir + "\r\n";
    // The heading with its CRLF is 10 characters, so at + 10 is the start of the line below it.
    std::size_t at = content.find("[drives]\r\n");
    if (at == std::string::npos)
        content = "[drives]\r\n" + line + content;
    else
        content.insert(at + 10, line);
    // The temporary stream closes at the end of this statement, so the settings are written out
    // before the reload.
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << content;
    dos::reset_machine();
    dos::machine_root();
}

} // namespace w16test
