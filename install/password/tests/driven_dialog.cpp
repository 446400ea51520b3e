// The kelvan program on a thread of the test, each w16drive command a
// program of its own, each with a scratch directory of its own.
#include "driven_dialog.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

namespace kelvanw_test {

namespace {

using w16test::tab_fields;

// A control's text as w16drive quotes it, unquoted (escapes kept).
std::string unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

} // namespace

DrivenKelvan::DrivenKelvan(const std::string& root) : m_root(root), m_drive_dir(root + "/drive") {
    std::filesystem::create_directories(root + "/run");
    std::filesystem::create_directories(m_drive_dir);
    m_program = std::make_unique<w16test::StartedProgram>(w16test::built_program("kelvan"),
                                                          std::vector<std::string>{}, root + "/run");
    // The dialog is made hidden and shown when it runs.
    EXPECT_EQ(Drive({ "wait", "Change password", "20" }).status, 0);
    for (int i = 0; i < 200 && (main = Window("Change password")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(main.empty());
}

DrivenKelvan::~DrivenKelvan() {
    if (m_program)
        Finish();
}

w16test::ProgramRun DrivenKelvan::Drive(const std::vector<std::string>& args) const {
    return w16test::run_program(w16test::built_program("w16drive"), args, m_drive_dir);
}

std::string DrivenKelvan::Window(const std::string& title) const {
    std::stringstream in(Drive({ "windows" }).out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = tab_fields(line);
        if (f.size() >= 6 && f[1] == "KELVAN.EXE" && f[3] == title && f[5] == "visible")
            return f[0];
    }
    return std::string();
}

std::map<std::string, std::string> DrivenKelvan::Controls(const std::string& window) const {
    std::map<std::string, std::string> out;
    std::stringstream in(Drive({ "controls", window }).out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = tab_fields(line);
        if (f.size() >= 3)
            out[f[1] + " " + f[0]] = unquoted(f[2]);
    }
    return out;
}

w16test::ProgramRun DrivenKelvan::Finish() {
    if (!m_program)
        return {};
    if (!main.empty())
        Drive({ "press", main, "Cancel" });
    std::optional<w16test::ProgramRun> run = m_program->wait(10);
    if (!run) {
        ADD_FAILURE() << "kelvan did not end";
        run = m_program->kill();
    }
    m_program.reset();
    return *run;
}

} // namespace kelvanw_test
