// The stage directory, its updater copy, the staged copies and the stage log.
#include "stage.h"

#include "autoexec.h"
#include "file_layer.h"
#include "paths.h"
#include "placeholders.h"
#include "zelcopy.h"

#include "win/dos.h"

namespace zelcopy {
namespace {

// Keeps copies and deletions that have to wait in a stage directory and a text log. A caller loads
// the log into a LogFile, changes it through add_to_stage or remove_from_stage, and stores it with
// write_log_file, which also passes on to AUTOEXEC.BAT whether work remains. Staged files are
// copied or deleted at once, while the log lines live only in memory until that write, so the
// calls belong together under one lock. The shared flag spares create_stage its checks until
// forget_stage_prepared clears it.
bool g_stage_prepared = false;

WORD log_path(std::string& path) {
    return replace_strings("[LOCAL]\\ZELSTAGE\\ZELSTAGE.LOG", path, PATH_BUFFER) == ZC_OK ? ZC_OK
                                                                                          : ZC_ERR_STAGEPATH;
}

// The result always has at least one field, so parse_stage_line may look at fields[0] even for an
// empty line. Empty fields are kept: A||B gives three.
std::vector<std::string> split_fields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find('|', start);
        fields.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            return fields;
        start = bar + 1;
    }
}

// When both flags are given, set wins over clear. The star means that neither was asked for.
char mark(DWORD flags, DWORD set, DWORD clear) {
    if (flags & set)
        return '+';
    return flags & clear ? '-' : '*';
}

} // namespace

// Lines are to be changed through these two methods, since write_log_file skips a log whose
// changed mark is not set.
void LogFile::add_line(std::string line) {
    lines.push_back(std::move(line));
    changed = true;
}

void LogFile::remove_line(std::size_t index) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    changed = true;
}

StageLine parse_stage_line(std::string_view line) {
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    std::vector<std::string> fields = split_fields(line);
    StageLine parsed;
    // The field count must match exactly. A path holding a bar would add a field, and the line
    // would not be recognised as a copy.
    if (fields[0] == "Copy" && fields.size() == 4) {
        parsed.command = StageLine::Copy;
        parsed.staged = fields[1];
        parsed.dest = fields[2];
        parsed.marks = fields[3];
    } else if (fields[0] == "Delete" && fields.size() == 2) {
        parsed.command = StageLine::Delete;
        parsed.dest = fields[1];
    }
    return parsed;
}

// Flags 0 give +A*H*R*S, and CF_SETHIDDEN with CF_CLEARARCHIVE gives -A+H*R*S. The archive mark
// has no star because a copy gets that attribute unless told otherwise.
std::string attribute_marks(DWORD flags) {
    std::string marks;
    marks += flags & CF_CLEARARCHIVE ? '-' : '+';
    marks += 'A';
    marks += mark(flags, CF_SETHIDDEN, CF_CLEARHIDDEN);
    marks += 'H';
    marks += mark(flags, CF_SETREADONLY, CF_CLEARREADONLY);
    marks += 'R';
    marks += mark(flags, CF_SETSYSTEM, CF_CLEARSYSTEM);
    marks += 'S';
    return marks;
}

DWORD flags_from_marks(std::string_view marks) {
    struct Letter {
        char letter;
        DWORD set;
        DWORD clear;
    };
    static constexpr Letter letters[] = { { 'A', 0, CF_CLEARARCHIVE },
                                          { 'H', CF_SETHIDDEN, CF_CLEARHIDDEN },
                                          { 'R', CF_SETREADONLY, CF_CLEARREADONLY },
                                          { 'S', CF_SETSYSTEM, CF_CLEARSYSTEM } };
    DWORD flags = 0;
    // Each letter sits at an odd index with its sign before it. The marks -A+H*R*S give
    // CF_CLEARARCHIVE and CF_SETHIDDEN; +A adds no flag, as its set value is 0, and an unknown
    // letter is passed over.
    for (std::size_t i = 1; i < marks.size(); i += 2) {
        for (const Letter& l : letters) {
            if (marks[i] != l.letter)
                continue;
            if (marks[i - 1] == '+')
                flags |= l.set;
            else if (marks[i - 1] == '-')
                flags |= l.clear;
        }
    }
    return flags;
}

std::string copy_line(std::string_view staged, std::string_view dest, DWORD flags) {
    return "Copy|" + std::string(staged) + "|" + std::string(dest) + "|" + attribute_marks(flags) + "\n";
}

std::string delete_line(std::string_view path) { return "Delete|" + std::string(path) + "\n"; }

WORD read_log(std::string_view path, LogFile& log) {
    log = LogFile {};
    std::string text;
    // Before anything has been staged there is no log, so a failed read gives an empty log and no
    // error.
    if (dos::read_text_file(path, text) != dos::ERR_OK)
        return ZC_OK;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        // A last line without its newline gets one, or the next line added would run into it when
        // the log is saved.
        if (line.back() != '\n')
            line += '\n';
        log.lines.push_back(std::move(line));
        start = end;
    }
    return ZC_OK;
}

WORD save_log(std::string_view path, const LogFile& log) {
    // An empty log is removed rather than written as an empty file.
    if (log.lines.empty()) {
        // A log that is already gone counts as deleted.
        return file_exists(path) && dos::remove_file(path) != dos::ERR_OK ? ZC_ERR_DELETELOG : ZC_OK;
    }
    std::string text;
    for (const std::string& line : log.lines)
        text += line;
    return dos::write_text_file(path, text) == dos::ERR_OK ? ZC_OK : ZC_ERR_WRITELOG;
}

WORD stage_directory(std::string& dir) {
    return replace_strings("[LOCAL]\\ZELSTAGE", dir, PATH_BUFFER) == ZC_OK ? ZC_OK : ZC_ERR_STAGEPATH;
}

WORD create_stage() {
    if (g_stage_prepared)
        return ZC_OK;
    std::string dir;
    if (stage_directory(dir) != ZC_OK)
        return ZC_ERR_STAGEPATH;
    bool is_dir = false;
    if (!file_exists(dir, &is_dir) && dos::make_dir(dir) != dos::ERR_OK)
        return ZC_ERR_CREATESTAGE;
    std::string updater = dir + "\\" + UPDATER_NAME;
    std::string source;
    if (replace_strings("[REMOTE]\\ZELUPDTF\\ZELUPDTF.EXE", source, PATH_BUFFER) != ZC_OK)
        return ZC_ERR_UPDATERPATH;
    // When the source cannot be read, the comparison is false, so an updater already in the stage
    // stays in use and only a missing one makes the copy necessary.
    if (!file_exists(updater) || readable_and_different(source, updater)) {
        if (file_copy(source, updater, 0) != ZC_OK)
            return ZC_ERR_COPYUPDATER;
    }
    // Set only after every step has succeeded, so a failed preparation is tried again at the next
    // call.
    g_stage_prepared = true;
    return ZC_OK;
}

void forget_stage_prepared() { g_stage_prepared = false; }

WORD copy_file_to_stage(std::string_view source, std::string& staged) {
    std::string dir;
    if (stage_directory(dir) != ZC_OK)
        return ZC_ERR_STAGEPATH;
    // The staged name is the source's last component; it can never climb
    // out of the stage.
    std::string_view name = file_name_part(source);
    if (name.empty() || name == "." || name == "..")
        return ZC_ERR_COPYTOSTAGE;
    staged = dir + "\\" + std::string(name);
    if (!fits_path_buffer(staged))
        return ZC_ERR_COPYTOSTAGE;
    // Numbered names keep sources of the same name apart: READ.TXT from two directories can become
    // READ.001 and READ.002. Rotation is off because it would drop or rename copies that log lines
    // still point to. The reserved names protect the log and the updater.
    if (find_unused_file_name(staged, 0, { STAGE_LOG_NAME, UPDATER_NAME }) != ZC_OK)
        return ZC_ERR_NOFREENAME;
    int copied = file_copy(source, staged, 0);
    // Codes 20 and 21 from file_copy pass through; only FAILED_NOW, being negative, needs a code
    // of its own.
    return copied == FAILED_NOW ? ZC_ERR_COPYTOSTAGE : static_cast<WORD>(copied);
}

WORD load_log_file(LogFile& log) {
    std::string path;
    if (log_path(path) != ZC_OK)
        return ZC_ERR_STAGEPATH;
    return read_log(path, log);
}

WORD write_log_file(LogFile& log) {
    if (!log.changed)
        return ZC_OK;
    // Must come before the save, because a delete line is added without preparing the stage and
    // the log's directory may not exist yet.
    if (WORD code = create_stage(); code != ZC_OK)
        return code;
    std::string path;
    WORD code = log_path(path);
    if (code == ZC_OK)
        code = save_log(path, log);
    change_run_autoexec_bat(!log.lines.empty());
    // The mark is cleared only after a successful save, so a later call tries a failed one again.
    if (code == ZC_OK)
        log.changed = false;
    return code;
}

WORD add_to_stage(LogFile& log, StageCommand command, std::string_view source, std::string_view dest, DWORD flags) {
    std::string staged;
    // The new copy is made before the old entry goes. If it fails, the earlier line for this
    // destination and its staged file are still there.
    if (command == STAGE_COPY) {
        if (WORD code = create_stage(); code != ZC_OK)
            return code;
        if (WORD code = copy_file_to_stage(source, staged); code != ZC_OK)
            return code;
    }
    // Keeps one line per destination: a later request replaces an earlier one, be it a copy or a
    // delete.
    remove_from_stage(log, dest);
    log.add_line(command == STAGE_COPY ? copy_line(staged, dest, flags) : delete_line(dest));
    return ZC_OK;
}

void remove_from_stage(LogFile& log, std::string_view dest) {
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        StageLine line = parse_stage_line(log.lines[i]);
        // Lines that are not understood are skipped and stay in the log.
        if (line.command == StageLine::Unknown || !same_file(line.dest, dest))
            continue;
        log.remove_line(i);
        // The log is outside input: only a copy inside the stage is deleted.
        std::string dir;
        // The comparison resolves "..", so with C:\ZELSTAGE as the stage, C:\ZELSTAGE\..\X is seen
        // as C:\X and left alone. A staged file that cannot be deleted does not bring the log line
        // back.
        if (line.command == StageLine::Copy && stage_directory(dir) == ZC_OK && lies_inside(line.staged, dir))
            file_delete(line.staged);
        // Stops at the first match, which is enough while add_to_stage keeps one line per
        // destination; going on would skip a line, since the removal moved the next one to index
        // i.
        return;
    }
}

} // namespace zelcopy
