// What the file dialog does with the name in its File Name box when OK is
// chosen: browse to a directory, take a new pattern, refuse with a message
// or a prompt the user turned down, or accept a file as the flags allow.
// Names are taken against the DOS machine's current drive and directory,
// which the dialog keeps at the directory it shows.
#pragma once

#include "win/commdlg.h"

#include <functional>
#include <string>

namespace commdlg {

enum class NameAction {
    none,        // nothing typed
    change_dir,  // `dir` is a directory to show
    new_pattern, // `patterns` to list in `dir`
    refuse,      // a message was shown or a prompt answered No
    accept,      // `path` is the chosen file
};

struct NameOutcome {
    NameAction action { NameAction::none };
    std::string dir;
    std::string patterns;
    std::string path;            // fully qualified, upper case
    bool extension_different { false };
};

// How the check talks to the user and to the program's hook.
struct NameCheckCalls {
    // Shows a refusal (OK only) and returns nothing.
    std::function<void(const std::string& text)> warn;
    // Asks Yes or No; true for Yes.
    std::function<bool(const std::string& text)> confirm;
    // The hook's answer to a file another program holds open
    // (OFN_SHAREWARN when there is no hook).
    std::function<int(const std::string& path)> share;
};

// The messages, for the checks and their tests.
std::string text_invalid_name(const std::string& name);
std::string text_file_not_found(const std::string& path);
std::string text_path_not_found(const std::string& path);
std::string text_replace(const std::string& path);
std::string text_create(const std::string& path);
std::string text_read_only(const std::string& path);
std::string text_in_use(const std::string& path);

NameOutcome check_typed_name(const std::string& typed, const OPENFILENAME& ofn, bool save,
                             const NameCheckCalls& calls);

} // namespace commdlg
