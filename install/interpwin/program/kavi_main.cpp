// kaviw: the interpreter window program. Its application object installs
// the hard-fail handler, checks the environment library's version, shows
// the about box and runs the window's message loop.
#include "kav_window.h"

#include "kaviw_ids.h"

#include "interpwin/kav_texts.h"
#include "kit/hard_fail.h"
#include "zelenvw.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

class KavI : public Application {
public:
    KavI() { SETHARDFAILCLEANUPHANDLER(ExternKaviHardFailCleanup); }

    void Main(int, char*[]) override {
        auto window = std::make_unique<KavWindow>();
        SetAppWindow(window.get());
        char version[80] = {};
        ZELGETVERSION(version);
        if (std::strcmp(version, "2.00") != 0)
            RAISEHARDFAIL("kavi", 114, kav_text::BadVersion);
        window->About(0);
        window->SetText(kav_text::Title);
        SetAppMenu(&window->GetMenuBar());
        Accelerator keys(ResId(KAV_MAIN_WINDOW));
        InsertAccel(&keys);
        window->Show();
        Execute();
        RemoveAccel(&keys);
        SetAppMenu(nullptr);
        SetAppWindow(nullptr);
        window.reset();
    }

private:
    // The hard fail's box (no parent, system-modal); the kit ends the
    // program after it.
    static void ExternKaviHardFailCleanup(const char* file, WORD line, const char* message) {
        const std::string text = std::string(file) + ":" + std::to_string(line) + "\n" + message;
        MessBox box(nullptr, WB_OK, kav_text::FailureTitle, text.c_str());
        box.SetBoxStyle(MB_SYSTEMMODAL);
        box.Execute();
    }
};

KavI application;

} // namespace
