// The dialog's fix list over the maintenance library: reading, freeing,
// finding a fix, and the entry text and bitmap of each listed fix.
#include "fix_list.h"

#include "servane_fix_run.h"

namespace tendrow {

std::optional<FixMark> list_mark(const FIXDATA& fix) {
    // Tested before the status, so such a fix stays off the list even when it is applied.
    if (fix.sAutoAction == 4)
        return std::nullopt;
    switch (fix.sStatus) {
    case 1:
        return FixMark::applied;
    case 4:
        return FixMark::bypassed;
    case 2:
        // Status 2 covers both a fix not yet tried and one that went wrong; the last error tells
        // them apart, with a deferral counted as waiting.
        return fix.sLastError == 0 || fix.sLastError == FIXERR_DEFERRED ? FixMark::waiting : FixMark::failed;
    default:
        return std::nullopt;
    }
}

std::string entry_text(const FIXINFO& file, const FIXDATA& fix) {
    return servane::fix_name(file, fix) + "  " + fix.szAbstract;
}

// Relies on fix names holding no blank: "AB12  Some text" gives "AB12". An entry without a blank
// is returned whole.
std::string entry_fix_name(const std::string& entry) { return entry.substr(0, entry.find(' ')); }

FixButtons fix_buttons(const FIXDATA& fix) {
    // Bypass also needs status 2: actions 0x5 enable Apply and Bypass at status 2, but only Apply
    // at status 1.
    return { (fix.sPosActions & 0x1) != 0, (fix.sPosActions & 0x2) != 0,
             (fix.sPosActions & 0x4) != 0 && fix.sStatus == 2 };
}

WORD machine_class(bool& failed) {
    WORD value = 0;
    failed = GETTENDROCLASS(&value) != SERVANE_OK;
    return failed ? WORD { 0 } : value;
}

FixList::~FixList() { free(); }

void FixList::free() {
    if (m_head)
        FREEFIXINFO(m_head);
    // Cleared so that a second call, from read or the destructor, doesn't free the chain again.
    m_head = nullptr;
}

WORD FixList::read() {
    free();
    return READFIXFILES(&m_head);
}

// The pointers handed out lead into the chain owned here and are dead after the next read. Both
// are null when the list is empty.
bool FixList::find(const std::string& name, FIXINFO*& file, FIXDATA*& fix) const {
    file = nullptr;
    fix = nullptr;
    return m_head && FINDFIX(name.c_str(), m_head, &file, &fix) == SERVANE_OK && file && fix;
}

std::vector<ListedFix> FixList::entries() const {
    std::vector<ListedFix> out;
    for (FIXINFO* file = m_head; file; file = file->fiNext)
        for (FIXDATA* fix = file->fdFixes; fix; fix = fix->fdNext)
            if (std::optional<FixMark> mark = list_mark(*fix))
                out.push_back({ entry_text(*file, *fix), *mark });
    return out;
}

} // namespace tendrow
