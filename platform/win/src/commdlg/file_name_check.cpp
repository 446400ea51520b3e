// The OK sequence of the file dialog: wildcards and directories browse,
// a file name gets the default extension and is checked against the flags.
#include "commdlg/file_name_check.h"

#include "commdlg/file_filters.h"
#include "kernel/ansi_chars.h"
#include "win/dos.h"

namespace commdlg {

// Turns the text typed in the File Name box into one NameOutcome, trying the readings in a fixed
// order: wildcard pattern, existing directory, then file. A file name is first completed with the
// default extension and qualified again, and only then tested against the disk and the flags.
// Refusals go through calls.warn with one of the message builders here, and questions go through
// calls.confirm. Nothing is opened or created, and the dialog acts on the returned outcome.
std::string text_invalid_name(const std::string& name) { return name + "\nThis filename is not valid."; }
std::string text_file_not_found(const std::string& path) {
    return path + "\nFile not found.\nPlease verify the correct filename was given.";
}
std::string text_path_not_found(const std::string& path) {
    return path + "\nPath does not exist.\nPlease verify the correct path was given.";
}
std::string text_replace(const std::string& path) {
    return path + "\nThis file already exists.\n\nReplace existing file?";
}
std::string text_create(const std::string& path) { return path + "\nThis file does not exist.\n\nCreate the file?"; }
std::string text_read_only(const std::string& path) {
    return path + "\nThis file is set to read-only.\nTry again with a different filename.";
}
std::string text_in_use(const std::string& path) {
    return path + "\nThis file is in use.\nEnter a new filename or close the file that's in use by another application.";
}

namespace {

bool is_directory(const std::string& path) {
    BYTE attr = 0;
    return dos::get_attributes(path, attr) == dos::ERR_OK && (attr & dos::A_SUBDIR);
}

// The extension typed after the last dot of the name part, and whether a dot
// was typed at all ("NAME." asks for no extension).
struct TypedExtension {
    bool dot { false };
    std::string ext;
};
// Expects the name part alone, since a dot in a directory name would count too. "A.B.C" gives "C";
// "NAME." gives dot set with an empty extension.
TypedExtension extension_of(const std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    return { true, name.substr(dot + 1) };
}

NameOutcome refuse(const NameCheckCalls& calls, const std::string& text) {
    calls.warn(text);
    return { NameAction::refuse };
}

} // namespace

NameOutcome check_typed_name(const std::string& typed_text, const OPENFILENAME& ofn, bool save,
                             const NameCheckCalls& calls) {
    std::string typed = trimmed(typed_text);
    if (typed.empty())
        return {};
    // A file that must exist needs an existing directory as well, so either flag counts.
    const bool path_must_exist = (ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0;

    // Wildcards come first because a pattern is not a file name to qualify. "C:\BOOKS\*.TXT" lists
    // "*.TXT" in C:\BOOKS, while a bare "*.TXT" uses the current directory.
    if (has_wildcard(typed)) {
        auto [dir_part, pattern] = dos::split_dir(typed);
        std::string dir = dos::get_cwd();
        if (!dir_part.empty()) {
            auto full = dos::full_path(dir_part);
            if (!full || !is_directory(*full))
                return refuse(calls, text_path_not_found(kernel::ansi_upper_text(dir_part)));
            dir = kernel::ansi_upper_text(*full);
        }
        return { NameAction::new_pattern, dir, pattern };
    }

    auto full = dos::full_path(typed);
    if (!full)
        return refuse(calls, text_invalid_name(typed));
    // An existing directory is browsed even when saving, so its name never gets the default
    // extension.
    if (is_directory(*full))
        return { NameAction::change_dir, kernel::ansi_upper_text(*full) };
    auto [dir, name] = dos::split_dir(*full);
    if (name.empty())
        return refuse(calls, text_path_not_found(*full));

    NameOutcome out { NameAction::accept };
    // Read from the typed text, so that it tells what the user gave. With default "TXT", "REPORT"
    // becomes "REPORT.TXT", "REPORT.DOC" stays and sets extension_different, and "REPORT." loses
    // its dot below and ends as "REPORT".
    TypedExtension ext = extension_of(dos::split_dir(typed).second);
    std::string def_ext = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    if (!def_ext.empty()) {
        if (!ext.dot)
            name += "." + def_ext;
        else
            out.extension_different = !kernel::ansi_same_text(ext.ext, def_ext);
    }
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    // The name may have changed since the first full_path, so the rebuilt path must pass it again.
    auto checked = dos::full_path(dos::split_dir(*full).first + name);
    if (!checked)
        return refuse(calls, text_invalid_name(typed));
    out.path = kernel::ansi_upper_text(*checked);

    // Where the directory or drive is missing there is no file to test, so an allowed path is
    // accepted before the file checks and prompts.
    dos::Resolved where = dos::resolve(out.path);
    if (where.error == dos::ERR_PATH_NOT_FOUND || where.error == dos::ERR_INVALID_DRIVE) {
        if (path_must_exist)
            return refuse(calls, text_path_not_found(kernel::ansi_upper_text(dir)));
        return out;
    }
    BYTE attr = 0;
    const bool exists = dos::get_attributes(out.path, attr) == dos::ERR_OK;
    // This stands before the create prompt: with both flags set, a missing file is refused and not
    // offered for creation.
    if (!exists && (ofn.Flags & OFN_FILEMUSTEXIST))
        return refuse(calls, text_file_not_found(out.path));
    if (!exists && (ofn.Flags & OFN_CREATEPROMPT) && !calls.confirm(text_create(out.path)))
        return { NameAction::refuse };
    if (exists && save && (ofn.Flags & OFN_OVERWRITEPROMPT) && !calls.confirm(text_replace(out.path)))
        return { NameAction::refuse };
    if (exists && (attr & dos::A_RDONLY) && (ofn.Flags & OFN_NOREADONLYRETURN))
        return refuse(calls, text_read_only(out.path));
    // The hook decides about a file in use: OFN_SHARENOWARN refuses silently, OFN_SHAREFALLTHROUGH
    // accepts, and other answers refuse with the message. OFN_SHAREAWARE skips the question.
    if (exists && dos::is_in_use(out.path) && !(ofn.Flags & OFN_SHAREAWARE)) {
        int answer = calls.share(out.path);
        if (answer == OFN_SHARENOWARN)
            return { NameAction::refuse };
        if (answer != OFN_SHAREFALLTHROUGH)
            return refuse(calls, text_in_use(out.path));
    }
    return out;
}

} // namespace commdlg
