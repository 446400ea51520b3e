// ResizeAdjuster: keeps a window's controls at their distances from a
// reference corner and shares a change of the window's size among them.
#pragma once

#include "interpwin/layout_window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum RA_Corner : std::uint16_t {
    RA_BOTLEFT = 0,
    RA_TOPLEFT = 1,
    RA_TOPRIGHT = 2,
    RA_BOTRIGHT = 3,
    RA_BOTCENTER = 4,
    RA_TOPCENTER = 5,
    RA_LEFTCENTER = 6,
    RA_RIGHTCENTER = 7,
};

// Register's results.
enum : std::uint16_t {
    RA_OK = 0,
    RA_NO_MEMORY = 1,
    RA_NO_CONTROL = 2,
    RA_NO_REFERENCE = 3,
    RA_BAD_PERCENT = 4,
    RA_SELF_REFERENCE = 5,
};

// Shows the developer's problem box (title, text); the program's own shows a
// message box over the adjuster's window.
using RA_ProblemBox = std::function<void(const std::string& title, const std::string& text)>;

class RA_Worker {
public:
    enum RA_Edge { RA_LEFT = 0, RA_RIGHT = 1, RA_BOTTOM = 2, RA_TOP = 3, RA_CENTER = 4 };
    enum ListID { RA_X = 0, RA_Y = 1 };

    struct RA_ControlListEntry {
        LayoutWindow* pTheControl{ nullptr };
        int distance{ 0 };
        LayoutWindow* pRefWin{ nullptr };
        RA_Edge RefEdge{ RA_LEFT };
        int coord{ 0 };
        int refwincoord{ 0 };
        int size{ 0 };
        bool resizeable{ false };
        float fraction{ 0 };
        int minsize{ 0 };
        RA_ControlListEntry* pYEntry{ nullptr };
    };
    // Kept in ascending order of refwincoord.
    using RA_ControlList = std::vector<RA_ControlListEntry*>;

    RA_Worker(LayoutWindow& window, RA_ProblemBox problem);
    ~RA_Worker();
    RA_Worker(const RA_Worker&) = delete;
    RA_Worker& operator=(const RA_Worker&) = delete;

    std::uint16_t Register(LayoutWindow* control, LayoutWindow* reference, RA_Corner corner,
                           unsigned short xpercent, unsigned short ypercent, Size minsize);
    Size Adjust(Size newsize);

private:
    void BuildListEntry(RA_ControlListEntry& entry, ListID axis, LayoutWindow* control, LayoutWindow* reference,
                        RA_Corner corner, unsigned short percent, int minimum) const;
    static void AddListEntry(RA_ControlList& list, RA_ControlListEntry* entry);
    int AdjustSize(ListID axis, RA_ControlList& list, int delta) const;
    void AdjustPos(RA_ControlList& list, int extent) const;
    int RefCoord(const RA_ControlList& list, const RA_ControlListEntry& e, int extent) const;
    Point RefPos(const LayoutWindow* reference) const;

    LayoutWindow* pTheWindow;
    RA_ProblemBox m_problem;
    RA_ControlList Xlist;
    RA_ControlList Ylist;
    Size oldsize;
};

class ResizeAdjuster {
public:
    explicit ResizeAdjuster(LayoutWindow& window, RA_ProblemBox problem);

    std::uint16_t Register(LayoutWindow* control, LayoutWindow* reference, RA_Corner corner,
                           unsigned short xpercent, unsigned short ypercent, Size minsize) {
        return m_worker->Register(control, reference, corner, xpercent, ypercent, minsize);
    }
    // Lays the controls out for the window's new output size and answers the
    // size actually used (larger when a minimum stopped the change).
    Size Adjust(Size newsize) { return m_worker->Adjust(newsize); }

private:
    std::unique_ptr<RA_Worker> m_worker;
};
