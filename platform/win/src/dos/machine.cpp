// The machine root: its settings file, the drive map and the first-use
// layout of drive C: with the Windows directory.
#include "dos/machine_state.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace dos {
namespace detail {

// Builds the process's one Machine on the first call to machine(): it picks the root, writes and
// reads the settings, maps the drives and lays out the Windows directory, each step using what the
// earlier ones stored. Failures do not stop the load; the first one recorded stays in
// Machine::problem for machine_problem(). reset_machine() drops the object, so the next call loads
// it again from disk, and raises the generation number by which callers can notice the change.
static constexpr std::string_view SETTINGS_FILE = "machine.ini";

// Written only when the settings file is absent, so a change here does not reach machines already
// laid out. The default for C: is repeated in drive_setting and map_drives.
static constexpr std::string_view DEFAULT_SETTINGS =
    "; The DOS machine. [drives] maps a drive letter to a host directory\n"
    "; (relative to this directory unless absolute; empty leaves it unmapped).\n"
    "[drives]\n"
    "C=drive_c\n"
    "Z=/\n"
    "\n"
    "[machine]\n"
    "oemcodepage=437\n";

// The device line repeats an entry of [devices], and the same driver and port pairs recur in
// [PrinterPorts]; keep the sections in step.
static constexpr std::string_view DEFAULT_WIN_INI =
    "[windows]\n"
    "device=PDF Printer,PDFPRN,LPT1:\n"
    "\n"
    "[devices]\n"
    "PDF Printer=PDFPRN,LPT1:\n"
    "Text Printer=TEXTPRN,LPT2:\n"
    "Draft Printer=DRAFTPRN,LPT3:\n"
    "\n"
    "[PrinterPorts]\n"
    "PDF Printer=PDFPRN,LPT1:,15,45\n"
    "Text Printer=TEXTPRN,LPT2:,15,45\n"
    "Draft Printer=DRAFTPRN,LPT3:,15,45\n"
    "\n"
    "[ports]\n"
    "LPT1:=\n"
    "LPT2:=\n"
    "LPT3:=\n"
    "FILE:=\n"
    "\n"
    "[intl]\n"
    "sLanguage=enu\n"
    "sCountry=United States\n"
    "iCountry=1\n"
    "iDate=0\n"
    "iTime=0\n"
    "iTLZero=0\n"
    "iCurrency=0\n"
    "iCurrDigits=2\n"
    "iNegCurr=0\n"
    "iLzero=1\n"
    "iDigits=2\n"
    "iMeasure=1\n"
    "s1159=AM\n"
    "s2359=PM\n"
    "sCurrency=$\n"
    "sThousand=,\n"
    "sDecimal=.\n"
    "sDate=/\n"
    "sTime=:\n"
    "sList=,\n"
    "sShortDate=M/d/yy\n"
    "sLongDate=dddd, MMMM dd, yyyy\n";

// Expects bare newlines: "a\nb" becomes "a\r\nb", but text already holding "\r\n" would get a
// second '\r'.
static std::string crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Empty variables count as unset. With no home directory at all the result is relative, and
// load_machine makes it absolute against the current directory.
static std::string default_root() {
    if (const char* env = std::getenv("W16_MACHINE"); env && *env)
        return env;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()))
        home = pw->pw_dir;
    return (fs::path(home) / ".local/share/w16machine").string();
}

// The lookup ignores case, so an existing "Windows" is used instead of a second directory beside
// it. A failed creation is not reported; the path is returned all the same.
static fs::path ensure_dir(const fs::path& parent, std::string_view name) {
    if (auto found = lookup_entry(parent.string(), name))
        return parent / *found;
    std::error_code ec;
    fs::create_directory(parent / name, ec);
    return parent / name;
}

// Both "D" and "D:" are accepted as keys, the bare letter first. A value that is found but empty
// is returned as it is, so the built-in default applies only when C has neither key.
static std::string drive_setting(const profile::IniDocument& settings, char letter) {
    std::string key(1, letter);
    if (auto v = settings.value("drives", key))
        return *v;
    if (auto v = settings.value("drives", key + ":"))
        return *v;
    if (letter == 'C')
        return "drive_c";
    return "";
}

static void map_drives(Machine& m) {
    const fs::path root(m.root);
    for (int d = 1; d <= DRIVE_COUNT; ++d) {
        char letter = static_cast<char>('A' + d - 1);
        std::string dir = drive_setting(m.settings, letter);
        if (dir.empty() && letter == 'C')
            dir = "drive_c"; // the boot drive always exists
        if (dir.empty())
            continue;
        // "Z=/" stays "/", while "C=drive_c" becomes a directory under the machine root.
        fs::path host = fs::path(dir).is_absolute() ? fs::path(dir) : root / dir;
        std::error_code made;
        // Only C: is created; another drive whose directory is missing stays unmapped.
        if (letter == 'C')
            fs::create_directories(host, made);
        std::error_code ec;
        fs::path canon = fs::canonical(host, ec);
        // canonical() fails for a missing path, so ec doubles as the existence test. A problem
        // already recorded for the root is kept, being the likelier cause, and a creation error is
        // preferred to the canonical() error that follows from it.
        if (!ec && fs::is_directory(canon, ec))
            m.drives[static_cast<std::size_t>(d)] = canon.string();
        else if (letter == 'C' && m.problem.empty())
            m.problem = "drive C: (" + host.string() + ") cannot be made: " +
                        (made ? made.message() : ec ? ec.message() : std::string("it is not a directory"));
    }
}

static void lay_out_windows(const Machine& m) {
    // Index 3 is C:, counting from A: as 1; it is empty when mapping failed.
    if (m.drives[3].empty())
        return;
    fs::path windows = ensure_dir(m.drives[3], "WINDOWS");
    ensure_dir(windows, "SYSTEM");
    // create_if_absent looks for the exact spelling only, so this lookup is what keeps an existing
    // "win.ini" from getting a twin.
    if (!lookup_entry(windows.string(), "WIN.INI"))
        create_if_absent((windows / "WIN.INI").string(), crlf(DEFAULT_WIN_INI));
}

// The helpers are handed the Machine because g_machine is still empty during the load; calling
// machine() from one of them would start another load.
static std::unique_ptr<Machine> load_machine() {
    auto m = std::make_unique<Machine>();
    std::error_code ec;
    fs::path root = fs::absolute(default_root(), ec).lexically_normal();
    fs::create_directories(root, ec);
    // A separate error code keeps the result of create_directories for the message below.
    std::error_code probe;
    if (fs::exists(root, probe) && !fs::is_directory(root, probe))
        m->problem = "it is not a directory";
    else if (ec)
        m->problem = "it cannot be made: " + ec.message();
    m->root = root.string();
    // Normalising keeps a trailing slash: "/tmp/m/" loses it here, while "/" stays whole.
    if (m->root.size() > 1 && m->root.back() == '/')
        m->root.pop_back();

    std::string settings_host = (root / SETTINGS_FILE).string();
    create_if_absent(settings_host, crlf(DEFAULT_SETTINGS));
    std::string text;
    // If the file cannot be read, the settings stay empty and only C: is mapped, by its built-in
    // default.
    if (read_host_file(settings_host, text) == ERR_OK)
        m->settings = profile::IniDocument::parse(text);
    m->attribute_table = upper_name(m->settings.value("machine", "attributes").value_or("")) == "TABLE";

    map_drives(*m);
    lay_out_windows(*m);
    return m;
}

static std::unique_ptr<Machine> g_machine;

// The reference is valid until reset_machine().
Machine& machine() {
    if (!g_machine)
        g_machine = load_machine();
    return *g_machine;
}

// Bytes outside a to z are left alone, so UTF-8 sequences survive and the length does not change.
std::string upper_name(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

} // namespace detail

const std::string& machine_root() { return detail::machine().root; }

std::string machine_problem() { return detail::machine().problem; }

static unsigned g_generation = 0;

// The current drive and directories go back to their defaults as well, and references from
// machine_root() become invalid.
void reset_machine() {
    detail::g_machine.reset();
    ++g_generation;
}

unsigned machine_generation() { return g_generation; }

// Numbers outside 1 to 26 give an empty string, which drive_mapped reads as unmapped.
std::string drive_root(int drive) {
    if (drive < 1 || drive > detail::DRIVE_COUNT)
        return "";
    return detail::machine().drives[static_cast<std::size_t>(drive)];
}

bool drive_mapped(int drive) { return !drive_root(drive).empty(); }

std::string machine_setting(std::string_view section, std::string_view key, std::string_view def) {
    return detail::machine().settings.value(section, key).value_or(std::string(def));
}

} // namespace dos
