// What Apply, Bypass and Defer do to a fix: the checks and questions before
// a fix run, the run itself, the record written back and the bitmap it gets.
#pragma once

#include "fix_list.h"
#include "maintenance_boxes.h"

#include "servane_fix_run.h"

#include <functional>
#include <optional>
#include <string>

namespace tendrow {

// The dialog's side of a fix run: one turn of its message loop between the
// turns of the wait, failures shown in its boxes.
class DialogRunHost : public servane::FixRunHost {
public:
    DialogRunHost(MaintenanceBoxes& boxes, std::function<void()> pump)
        : m_boxes(boxes), m_pump(std::move(pump)) {}
    void pump() override { m_pump(); }
    void report(WORD number, const std::string& insert1, const std::string& insert2) override {
        m_boxes.error(number, insert1, insert2);
    }

private:
    MaintenanceBoxes& m_boxes;
    std::function<void()> m_pump;
};

// The fix run of the dialog: 0 the fix was applied, 1 it was not.
WORD apply_tendro_fix(const FIXINFO& file, FIXDATA& fix, servane::FixRunHost& host);

// Apply on the fix `name`: prerequisites (3050), class (3109, question
// 3048), dates (question 3049), then `before_run` (the dialog disables its
// controls) and the run (3051 when applied); the fix's file is written back
// after a run. Answers the entry's new bitmap, none when nothing changed.
std::optional<FixMark> apply_fix(FixList& list, const std::string& name, MaintenanceBoxes& boxes,
                                 servane::FixRunHost& host, const std::function<void()>& before_run);

// Bypass (3054, or 3078 when the file cannot be written): the new bitmap,
// none when there is no such fix.
std::optional<FixMark> bypass_fix(FixList& list, const std::string& name, MaintenanceBoxes& boxes);

// Defer (3053, or 3078).
std::optional<FixMark> defer_fix(FixList& list, const std::string& name, MaintenanceBoxes& boxes);

} // namespace tendrow
