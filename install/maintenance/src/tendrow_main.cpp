// tendrow: the maintenance status program. Its application object makes a
// hidden application window, finds the help file and runs the dialog.
#include "status_dialog.h"

#include "servane.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// One static application object carries the program: its Main builds the dialog, attaches help if
// a help file turns up, installs an application window and then stays in Execute until the dialog
// ends. Without a help file the dialog still runs, just with no help set.
constexpr std::uint16_t ICON_ID = 290;
constexpr WinBits APP_WINDOW_STYLE = 1520;

// "TENDRO.HLP" in the current directory, else in a directory of HELP.
std::string find_help_file() {
    const std::string name = "TENDRO.HLP";
    if (TENDROFILEEXISTS(name.c_str()))
        return name;
    const char* dirs = std::getenv("HELP");
    std::string list = dirs ? dirs : "";
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(';', start);
        std::string dir = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            std::string path = dir + (dir.back() == '\\' ? "" : "\\") + name;
            if (TENDROFILEEXISTS(path.c_str()))
                return path;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

class MyApp : public Application {
public:
    void Main(int, char*[]) override {
        auto dialog = std::make_unique<ModalDialogMAIWINDLGBOX>(nullptr);
        Icon icon { ResId(ICON_ID) };
        // Declared outside the if so that the help object outlives Execute.
        std::unique_ptr<Help> help;
        if (const std::string file = find_help_file(); !file.empty()) {
            help = std::make_unique<Help>();
            help->SetHelpFile(String(file.c_str()));
            SetHelp(help.get());
            EnableHelp(HELPMODE_ALL);
        }
        auto app_window = std::make_unique<WorkWindow>(nullptr, APP_WINDOW_STYLE);
        SetAppWindow(app_window.get());
        app_window->SetIcon(icon);
        dialog->Execute();
        // Both registrations are cleared while their objects still exist; the unique_ptrs destroy
        // them when Main returns.
        SetAppWindow(nullptr);
        SetHelp(nullptr);
    }
};

MyApp application;

} // namespace
