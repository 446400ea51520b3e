// The updater line at the top of C:\AUTOEXEC.BAT: added while the stage log
// has lines, removed when it is empty, with rotated backups of the file.
#pragma once

#include "win/types.h"

#include <string>
#include <string_view>

namespace zelcopy {

// 0 when the lines are equal ignoring case, a final line end and the number
// of blanks between, before and after the words.
int compare_autoexec_bat_line(std::string_view a, std::string_view b);
// True when text can stand in a batch line as one word: no blank, no line
// end, no redirection, pipe, variable or other control character.
bool safe_batch_word(std::string_view text);

// Adds the line at the top of C:\AUTOEXEC.BAT (when no equal line is there)
// or removes every equal line. Every other byte of the file is kept; the new
// line takes the file's own line end. Only a file that changes is backed up
// into backup_dir (made when missing; at most five backups, oldest dropped)
// and replaced
// atomically. 0, or 25 when there is no AUTOEXEC.BAT or no backup could be
// made, 24 when the file could not be replaced.
WORD edit_autoexec_line(const std::string& line, std::string_view backup_dir, bool add);
// Removes every line equal to line without a backup: for the updater, whose
// own line must not stay once its work is done when no backup can be made.
// 0, 25 when there is no AUTOEXEC.BAT, 24 when it could not be replaced.
WORD remove_autoexec_line_unbacked(const std::string& line);
// The service's own line: "[LOCAL]\ZELSTAGE\ZELUPDTF.EXE " and the value of
// "OLDCONFIG". Not written when either setting would not stand as one word
// (2 for the stage path, 9 for OLDCONFIG).
WORD change_run_autoexec_bat(bool add);

} // namespace zelcopy
