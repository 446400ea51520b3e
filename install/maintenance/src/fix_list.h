// The dialog's fix list: the maintenance library's chain of fix files, owned
// and freed here, and what each fix shows as a list entry.
#pragma once

#include "servane.h"

#include <optional>
#include <string>
#include <vector>

namespace tendrow {

// The state bitmaps of the list, in the order of their resources.
enum class FixMark { applied, failed, waiting, bypassed };

// The bitmap a fix is listed with; none for a fix that is not listed
// (AutoAction 4, or a status other than applied, not applied, bypassed).
std::optional<FixMark> list_mark(const FIXDATA& fix);

// A list entry: the fix's name, two blanks and its summary.
std::string entry_text(const FIXINFO& file, const FIXDATA& fix);

// The fix name of an entry: its text up to the first blank.
std::string entry_fix_name(const std::string& entry);

// The fix buttons a selected fix enables.
struct FixButtons {
    bool apply{false};
    bool defer{false};
    bool bypass{false};
};
FixButtons fix_buttons(const FIXDATA& fix);

// One listed fix, in the order the entries are inserted at the top.
struct ListedFix {
    std::string text;
    FixMark mark;
};

// The machine's maintenance class; 0 (meant for no fix) when it cannot be
// read, with `failed` set.
WORD machine_class(bool& failed);

// The fix files read from the maintenance library. Reading again frees the
// list read before; so does the destruction.
class FixList {
public:
    FixList() = default;
    ~FixList();
    FixList(const FixList&) = delete;
    FixList& operator=(const FixList&) = delete;

    // READFIXFILES's answer (1 and 6 are failures; the list holds what could
    // be read).
    WORD read();
    FIXINFO* head() const { return m_head; }
    // Finds a fix by name; false when there is none.
    bool find(const std::string& name, FIXINFO*& file, FIXDATA*& fix) const;
    // The entries in insertion order (each goes in at the top of the list).
    std::vector<ListedFix> entries() const;

private:
    void free();
    FIXINFO* m_head{nullptr};
};

} // namespace tendrow
