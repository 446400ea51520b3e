// The prepared machine of the file-service tests.
#include "service_fixture.h"

#include "placeholders.h"
#include "stage.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zelcopy::testing {

// Prepares the machine before each test and gives the tests their view of it. The base SetUp comes
// first because the later steps write into the machine it makes, and the cached placeholders and
// stage state are dropped so that nothing carries over. Settings pass through set_setting, which
// rewrites the whole ini file from the saved base text and the collected map, then resets the
// machine.
void ServiceTest::SetUp() {
    MachineTest::SetUp();
    forget_placeholder_cache();
    forget_stage_prepared();
    set_setting("LOCAL", "C:\\LOCAL");
    set_setting("REMOTE", "C:\\REMOTE");
    set_setting("OLDCONFIG", "C:\\OLDCFG");
    set_setting("INIFILE", "C:\\WINDOWS\\ZELAPPS.INI");
    dos::make_dir("C:\\LOCAL");
    dos::make_dir("C:\\OLDCFG");
    write_host_file("REMOTE/ZELUPDTF/ZELUPDTF.EXE", UPDATER_BYTES);
    write_host_file("AUTOEXEC.BAT", AUTOEXEC_BEFORE);
}

void ServiceTest::set_setting(const std::string& name, const char* value) {
    // The environment library reads its settings from the machine root's
    // [zelenvw] section; an empty value counts as unset.
    const std::string ini = root() + "/machine.ini";
    // The base text is saved before the first write, so later calls build on the original and do
    // not pile up [zelenvw] sections.
    if (m_base_settings.empty()) {
        std::ifstream in(ini, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        m_base_settings = text.str();
    }
    // The map keeps earlier settings, because the rewrite below replaces the section as a whole.
    m_settings[name] = value ? value : "";
    std::string text = m_base_settings + "\r\n[zelenvw]\r\n";
    for (const auto& [key, v] : m_settings)
        text += key + "=" + v + "\r\n";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the machine is reset.
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
    dos::reset_machine();
}

bool ServiceTest::host_exists(const std::string& rel) const {
    return std::filesystem::exists(drive_c() + "/" + rel);
}

std::string ServiceTest::stage_log() const {
    // A missing log and an empty one read alike, so tests can compare with "" when nothing was
    // staged.
    return host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG") ? read_host_file("LOCAL/ZELSTAGE/ZELSTAGE.LOG") : "";
}

BYTE ServiceTest::attributes(const std::string& dos_path) const {
    BYTE attr = 0xFF;
    EXPECT_EQ(dos::get_attributes(dos_path, attr), dos::ERR_OK) << dos_path;
    return attr;
}

} // namespace zelcopy::testing
