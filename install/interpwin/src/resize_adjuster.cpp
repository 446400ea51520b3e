// ResizeAdjuster and its worker: one entry per control and axis, kept in
// order of their reference lines, moved and sized together after a change.
#include "interpwin/resize_adjuster.h"

#include <cmath>
#include <new>

namespace {

// A corner is handled as two independent lines, one per axis, because the worker keeps and
// computes X and Y separately.
struct CornerEdges {
    RA_Worker::RA_Edge x;
    RA_Worker::RA_Edge y;
};

CornerEdges Edges(RA_Corner corner) {
    using W = RA_Worker;
    switch (corner) {
    case RA_BOTLEFT: return { W::RA_LEFT, W::RA_BOTTOM };
    case RA_TOPLEFT: return { W::RA_LEFT, W::RA_TOP };
    case RA_TOPRIGHT: return { W::RA_RIGHT, W::RA_TOP };
    case RA_BOTRIGHT: return { W::RA_RIGHT, W::RA_BOTTOM };
    case RA_BOTCENTER: return { W::RA_CENTER, W::RA_BOTTOM };
    case RA_TOPCENTER: return { W::RA_CENTER, W::RA_TOP };
    case RA_LEFTCENTER: return { W::RA_LEFT, W::RA_CENTER };
    case RA_RIGHTCENTER: return { W::RA_RIGHT, W::RA_CENTER };
    }
    // A value outside the enumeration is treated as the top left corner.
    return { W::RA_LEFT, W::RA_TOP };
}

int Extent(const Size& s, RA_Worker::ListID axis) {
    return static_cast<int>(axis == RA_Worker::RA_X ? s.Width() : s.Height());
}

// The position of a line at a reference of this extent starting at start.
int EdgeCoord(RA_Worker::RA_Edge edge, int start, int extent) {
    switch (edge) {
    case RA_Worker::RA_LEFT:
    case RA_Worker::RA_TOP: return start;
    // The half is cut to a whole pixel: start 10 and extent 25 give 22.
    case RA_Worker::RA_CENTER: return start + extent / 2;
    case RA_Worker::RA_RIGHT:
    case RA_Worker::RA_BOTTOM: return start + extent;
    }
    return start;
}

} // namespace

// The size the window has now is the base from which the first Adjust measures its change.
RA_Worker::RA_Worker(LayoutWindow& window, RA_ProblemBox problem)
    : pTheWindow(&window), m_problem(std::move(problem)), oldsize(window.GetSizePixel()) {}

// The lists hold plain pointers but own their entries. Each entry stands in exactly one list, so
// nothing is deleted twice; pYEntry is only a link.
RA_Worker::~RA_Worker() {
    for (RA_ControlListEntry* e : Xlist)
        delete e;
    for (RA_ControlListEntry* e : Ylist)
        delete e;
}

// The arguments are checked before anything is allocated, and each refusal returns before either
// list gains an entry. A control is therefore registered on both axes or on neither.
std::uint16_t RA_Worker::Register(LayoutWindow* control, LayoutWindow* reference, RA_Corner corner,
                                  unsigned short xpercent, unsigned short ypercent, Size minsize) {
    if (!control)
        return RA_NO_CONTROL;
    if (!reference)
        return RA_NO_REFERENCE;
    if (control == reference)
        return RA_SELF_REFERENCE;
    if (xpercent > 100 || ypercent > 100)
        return RA_BAD_PERCENT;
    std::unique_ptr<RA_ControlListEntry> x(new (std::nothrow) RA_ControlListEntry);
    std::unique_ptr<RA_ControlListEntry> y(new (std::nothrow) RA_ControlListEntry);
    if (!x || !y)
        return RA_NO_MEMORY;
    BuildListEntry(*x, RA_X, control, reference, corner, xpercent, static_cast<int>(minsize.Width()));
    BuildListEntry(*y, RA_Y, control, reference, corner, ypercent, static_cast<int>(minsize.Height()));
    // The two lists are sorted by different lines, so equal positions in them need not mean the
    // same control. This link is how Adjust finds the Y half of an X entry.
    x->pYEntry = y.get();
    try {
        // Room is made in both lists before either unique_ptr gives up its entry. The inserts
        // below then need no allocation, so no entry can leak or be left without its other half.
        Xlist.reserve(Xlist.size() + 1);
        Ylist.reserve(Ylist.size() + 1);
    } catch (const std::bad_alloc&) {
        return RA_NO_MEMORY;
    }
    AddListEntry(Xlist, x.release());
    AddListEntry(Ylist, y.release());
    return RA_OK;
}

// Controls are placed relative to the window, so as a reference the window itself starts at 0,0,
// wherever it stands on the screen.
Point RA_Worker::RefPos(const LayoutWindow* reference) const {
    return reference == pTheWindow ? Point(0, 0) : reference->GetPosPixel();
}

void RA_Worker::BuildListEntry(RA_ControlListEntry& entry, ListID axis, LayoutWindow* control,
                               LayoutWindow* reference, RA_Corner corner, unsigned short percent,
                               int minimum) const {
    entry.pTheControl = control;
    entry.pRefWin = reference;
    const Point p = RefPos(reference);
    const Point pos = control->GetPosPixel();
    const Size size = control->GetSizePixel();
    const Size refsize = reference->GetSizePixel();
    const CornerEdges edges = Edges(corner);
    if (axis == RA_X) {
        entry.coord = static_cast<int>(pos.X());
        entry.RefEdge = edges.x;
        entry.refwincoord = EdgeCoord(edges.x, static_cast<int>(p.X()), static_cast<int>(refsize.Width()));
    } else {
        entry.coord = static_cast<int>(pos.Y());
        entry.RefEdge = edges.y;
        entry.refwincoord = EdgeCoord(edges.y, static_cast<int>(p.Y()), static_cast<int>(refsize.Height()));
    }
    entry.size = Extent(size, axis);
    entry.resizeable = percent > 0;
    // With 0 percent the size recorded above stays as it is, since AdjustSize passes over the
    // entry. 50 percent gives 0.5, half of the window's change.
    entry.fraction = percent > 0 ? static_cast<float>(percent / 100.0) : 0.0f;
    entry.minsize = percent > 0 ? minimum : 0;
    // This distance is kept through later changes. A control at 150 tied to the right edge of a
    // window 200 wide gets -50; when the window is 260 wide it moves to 210.
    entry.distance = entry.coord - entry.refwincoord;
}

// Entries with equal lines stay in order of registration. The order matters to AdjustPos, which
// reads a reference's coord as it stands: a reference earlier in the list already has its new
// place.
void RA_Worker::AddListEntry(RA_ControlList& list, RA_ControlListEntry* entry) {
    auto at = list.begin();
    while (at != list.end() && (*at)->refwincoord <= entry->refwincoord)
        ++at;
    list.insert(at, entry);
}

Size RA_Worker::Adjust(Size newsize) {
    if (newsize == oldsize)
        return oldsize;
    // Sizes are settled before positions because a right or center line depends on the reference's
    // new size. The delta returned can differ from the one asked for when a minimum size stops the
    // change.
    const int dx = AdjustSize(RA_X, Xlist, static_cast<int>(newsize.Width() - oldsize.Width()));
    const int width = static_cast<int>(oldsize.Width()) + dx;
    AdjustPos(Xlist, width);
    const int dy = AdjustSize(RA_Y, Ylist, static_cast<int>(newsize.Height() - oldsize.Height()));
    const int height = static_cast<int>(oldsize.Height()) + dy;
    AdjustPos(Ylist, height);
    // Controls are touched only now, after both axes are computed, so each is moved and sized in
    // one call.
    for (RA_ControlListEntry* e : Xlist)
        e->pTheControl->SetPosSizePixel(Point(e->coord, e->pYEntry->coord), Size(e->size, e->pYEntry->size));
    // The size reached, not the one asked for, becomes the base of the next change and is returned
    // so that the caller can learn of the difference.
    oldsize = Size(width, height);
    return oldsize;
}

// The delta that one resizeable entry below its minimum allows is measured
// from the extent the control has now, the same extent its new size is
// computed from, so a control that something else resized cannot keep the
// walk restarting; the restarts are bounded all the same, against float
// rounding, and after the last one a failing entry stops at its minimum.
int RA_Worker::AdjustSize(ListID axis, RA_ControlList& list, int delta) const {
    std::size_t restarts = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        RA_ControlListEntry& e = *list[i];
        if (!e.resizeable)
            continue;
        const int cur = Extent(e.pTheControl->GetSizePixel(), axis);
        // The change is measured from the control's present extent, and the sum is cut toward
        // zero.
        const int wanted = static_cast<int>(std::trunc(static_cast<double>(delta) * e.fraction + cur));
        if (wanted >= e.minsize) {
            e.size = wanted;
            continue;
        }
        if (restarts == list.size() + 1) {
            e.size = e.minsize;
            continue;
        }
        ++restarts;
        // The change is cut back to what this entry can bear. With extent 60, minimum 40, fraction
        // 0.5 and delta -50, wanted is 35; the new delta is -20 / 0.5 = -40, which gives exactly
        // 40.
        delta = static_cast<int>(std::trunc((e.minsize - cur) / static_cast<double>(e.fraction)));
        // The loop's increment wraps this to 0, so entries already sized with the old delta are
        // computed again with the new one.
        i = static_cast<std::size_t>(-1);
    }
    return delta;
}

void RA_Worker::AdjustPos(RA_ControlList& list, int extent) const {
    for (RA_ControlListEntry* e : list)
        e->coord = RefCoord(list, *e, extent) + e->distance;
}

// A reference other than the window is looked up among the controls of the same axis, so it must
// have been registered itself by the time of Adjust.
int RA_Worker::RefCoord(const RA_ControlList& list, const RA_ControlListEntry& e, int extent) const {
    if (e.pRefWin == pTheWindow)
        return EdgeCoord(e.RefEdge, 0, extent);
    for (const RA_ControlListEntry* r : list)
        if (r->pTheControl == e.pRefWin)
            return EdgeCoord(e.RefEdge, r->coord, r->size);
    if (m_problem)
        m_problem(" Problem in ResizeAdjuster during Adjust",
                  " A reference control has not been Registered. Developer: please Register each control used "
                  "as a reference.");
    // After the report the walk goes on with a line at 0, which leaves the control at its bare
    // distance.
    return 0;
}

ResizeAdjuster::ResizeAdjuster(LayoutWindow& window, RA_ProblemBox problem)
    : m_worker(std::make_unique<RA_Worker>(window, std::move(problem))) {}
