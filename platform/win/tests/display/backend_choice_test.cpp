// Choosing the display backend from the environment and the machine's
// settings, and the [display] settings read with their defaults.
#include "display/backend_choice.h"
#include "display/headless_backend.h"
#include "machine_fixture.h"
#include "win/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using display::BackendKind;

// Runs a table of inputs through choose_backend, which gets the values as arguments, so the
// process environment is neither read nor changed here.
TEST(BackendChoice, EnvironmentAndSettingDecide) {
    struct Case {
        const char* display_env;
        const char* w16_display;
        const char* setting;
        BackendKind expected;
    };
    // Columns are DISPLAY, W16_DISPLAY, the setting and the expected kind. Each row that expects
    // x11 names a display; asking for x11 is not enough without one.
    const Case cases[] = {
        { ":0", "", "", BackendKind::x11 },
        { "", "", "", BackendKind::headless },
        { ":0", "headless", "", BackendKind::headless },
        { ":0", "", "headless", BackendKind::headless },
        { ":0", "x11", "headless", BackendKind::x11 },  // the environment wins over the setting
        { "", "x11", "", BackendKind::headless },       // no display to open
        { ":0", "", "x11", BackendKind::x11 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(display::choose_backend(c.display_env, c.w16_display, c.setting), c.expected)
            << "DISPLAY=" << c.display_env << " W16_DISPLAY=" << c.w16_display << " setting=" << c.setting;
}

// Lets tests change DISPLAY and W16_DISPLAY, which belong to the whole process. The members save
// both as the fixture is constructed, before a test body runs, and TearDown puts them back.
class DisplaySettings : public w16test::MachineTest {
protected:
    void TearDown() override {
        restore("DISPLAY", m_display_env);
        restore("W16_DISPLAY", m_w16_display_env);
        MachineTest::TearDown();
    }

    // Tells an unset variable from an empty one, and copies the text, since a later setenv may
    // make getenv's pointer invalid.
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    // Appends in binary mode so the line ends stay as written. The temporary stream closes at the
    // end of its statement, so the file is complete before reset_machine is called.
    void write_display_section(const std::string& lines) {
        std::ofstream(std::filesystem::path(root()) / "machine.ini", std::ios::binary | std::ios::app)
            << "[display]\r\n" << lines;
        dos::reset_machine();
    }

    std::optional<std::string> m_display_env { saved("DISPLAY") };
    std::optional<std::string> m_w16_display_env { saved("W16_DISPLAY") };
};

TEST_F(DisplaySettings, DefaultsWithoutSettings) {
    EXPECT_EQ(display::scale_setting(), 1);
    EXPECT_EQ(display::headless_screen_setting(), (display::Rect { 0, 0, 1024, 768 }));
}

TEST_F(DisplaySettings, ScaleAndScreenFromSettings) {
    write_display_section("scale=2\r\nwidth=800\r\nheight=600\r\n");
    EXPECT_EQ(display::scale_setting(), 2);
    EXPECT_EQ(display::headless_screen_setting(), (display::Rect { 0, 0, 800, 600 }));
}

TEST_F(DisplaySettings, BadValuesFallBackToDefaults) {
    // Three kinds of bad value: a zero scale, a width that is no number and a height that is a
    // number but is refused.
    write_display_section("scale=0\r\nwidth=wide\r\nheight=12\r\n");
    EXPECT_EQ(display::scale_setting(), 1);
    EXPECT_EQ(display::headless_screen_setting(), (display::Rect { 0, 0, 1024, 768 }));
}

TEST_F(DisplaySettings, HeadlessWhenAskedEvenWithDisplaySet) {
    write_display_section("backend=headless\r\nscale=2\r\n");
    // The setting alone must decide, so W16_DISPLAY is removed, as it would win over it.
    setenv("DISPLAY", ":12345", 1);
    unsetenv("W16_DISPLAY");
    std::unique_ptr<display::Backend> backend = display::open_backend();
    ASSERT_NE(dynamic_cast<display::HeadlessBackend*>(backend.get()), nullptr);
    EXPECT_EQ(backend->scale(), 2);
}

TEST_F(DisplaySettings, UnreachableDisplayIsAnError) {
    setenv("DISPLAY", ":12345", 1);
    // Without W16_DISPLAY or a backend setting, DISPLAY picks X11. The failure has to throw and
    // not turn into a headless display unnoticed.
    unsetenv("W16_DISPLAY");
    EXPECT_THROW(display::open_backend(), std::runtime_error);
}

} // namespace
