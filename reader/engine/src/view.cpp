// Views: creation and destruction, the book's view chain and active view,
// and the view options.
#include "book_text.h"
#include "engine_objects.h"
#include "line_cache.h"
#include "reflow_checkpoints.h"

// Ties each view to its book and to a document cursor of its own. A created view is owned by the
// registry, while the book's chain and active_view hold plain pointers to it, so destruction has
// to clear both before the registry lets go. Activation makes a view the book's current one and
// can bring its cursor back to the place kept in the view. Option changes that affect reflowed
// lines end in a new layout from the view's first line.
BKRC BkLinkView(BookObject& book, ViewObject& view) {
    book.views.push_back(&view);
    return BKRC_OK;
}

BKRC BkUnlinkView(BookObject& book, ViewObject& view) {
    return unlink_from_chain(book.views, view);
}

BKRC BkCreateView(BKBOOK book, BKNOTES* notes, std::uint16_t, BKVIEW* view) {
    *view = BK_NULL_HANDLE;
    BookObject* owner = find_masked<BookObject>(book);
    if (owner == nullptr)
        return BKRC_BADHANDLE;
    auto object = std::make_unique<ViewObject>();
    // The cursor comes before registration, so on failure the half-made view is simply freed and
    // the caller keeps the null handle.
    const BKRC rc = BkCreateCursor(owner->document, owner->session->library, object->cursor);
    if (rc != BKRC_OK)
        return rc;
    object->book = owner;
    object->notes = notes;
    // The reference is taken before the move, which leaves `object` empty, because linking still
    // needs the view.
    ViewObject& created = *object;
    *view = mask_handle(registry_add(std::move(object)));
    BkLinkView(*owner, created);
    return BKRC_OK;
}

BKRC BkDestroyView(BKVIEW view) {
    ViewObject* object = find_masked<ViewObject>(view);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    BookObject& book = *object->book;
    BkUnlinkView(book, *object);
    if (book.active_view == object)
        book.active_view = nullptr;
    // This comes last, since the lines above still use the object and its book.
    registry_remove(object->id());
    return BKRC_OK;
}

// Clearing read_position makes the next activation use the saved block instead of a place after a
// record read.
void BkSaveViewPosition(ViewObject& view) {
    view.read_position = 0;
    if (BkSaveCursorPosition(*view.cursor, view.position.data()) == 0)
        view.position_saved = true;
}

BKRC BkActivateView(ViewObject& view, bool restore) {
    // The view becomes active even when no restore is asked for or the restore below fails.
    view.book->active_view = &view;
    if (!restore)
        return BKRC_OK;
    // A place after a record read: set as such, which is what restoring it
    // from a block does, and kept as a block again.
    if (view.read_position != 0) {
        if (BkCursorSetReadPosition(*view.cursor, view.read_position_topic, view.read_position,
                                    view.position.data()) != 0)
            return BKRC_CONVERT;
        // Cleared only after success, so a failed attempt is repeated at the next activation.
        view.read_position = 0;
        return BKRC_OK;
    }
    // Mostly the document is still where this view left it (its lines are
    // asked one after another): the restore would change nothing then.
    if (!view.position_saved || BkCursorIsAtPosition(*view.cursor, view.position.data()))
        return BKRC_OK;
    if (BkRestoreCursorPosition(*view.cursor, view.position.data()) != 0)
        return BKRC_CONVERT;
    return BKRC_OK;
}

void BkResetViewLines(ViewObject& view) {
    // The selection belongs to the book, so resetting one view's lines drops it for the book's
    // other views too.
    view.book->selection = BKSELECTION {};
    if (in_reflow(view) && view.line_cache)
        BkResetLineCache(*view.line_cache);
}

// Lays the view out again from its current first line, of which the low 16 bits are passed; the
// returned count and first line are discarded.
void BkRelayOutView(ViewObject& view) {
    std::int32_t count = 0, first = 0;
    BkPositionView(mask_handle(view.id()), -1, view.first_line & 0xFFFF, &count, &first);
}

namespace {

void set_flag(ViewObject& view, std::uint8_t bit, bool on) {
    view.flags = static_cast<std::uint8_t>(on ? view.flags | bit : view.flags & ~bit);
}

void relayout_if_reflowed(ViewObject& view) {
    if (in_reflow(view))
        BkRelayOutView(view);
}

// Sets the selection's end when it already belongs to the topic, else
// starts a new selection at the point.
void set_selection_point(BKSELECTION& selection, std::uint16_t topic, const BKSELECTIONPOINT& point) {
    // Topic 0 does not match even itself, so it starts a new selection each time. The end is
    // stored as given and may lie before the start.
    if (topic != 0 && selection.topic == topic) {
        selection.end_line = point.line;
        selection.end_column = point.column;
        return;
    }
    selection.topic = topic;
    selection.start_line = selection.end_line = point.line;
    selection.start_column = selection.end_column = point.column;
}

} // namespace

BKRC BkSetViewOption(BKVIEW view, const BKVIEWOPTION& option) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    // Flag options look at the low bit alone, so 3 switches them on, whereas kinds 1 and 6 require
    // exactly 1.
    const bool on = (option.value & 1) != 0;
    switch (option.kind) {
    case 0:
        set_flag(*v, 0x01, on);
        relayout_if_reflowed(*v);
        break;
    case 1:
        v->search_results = option.value == 1 ? option.results : 0;
        relayout_if_reflowed(*v);
        break;
    case 2:
        // Reflow mode needs the line cache that BkSetReflow makes.
        if (v->book->reflow_allowed == 0 || (on && !v->line_cache)) {
            // A refused request still returns BKRC_OK, with the mode off and the earlier callback,
            // context and width left in place.
            set_flag(*v, 0x20, false);
            break;
        }
        set_flag(*v, 0x20, on);
        v->reflow_callback = option.callback;
        v->reflow_context = option.context;
        v->reflow_width = option.width;
        // Checkpoints and cached lines are emptied before the new layout, so that it cannot pick
        // up lines made with the former width or callback.
        if (v->reflow_checkpoints)
            v->reflow_checkpoints->clear();
        if (v->line_cache)
            BkResetLineCache(*v->line_cache);
        BkRelayOutView(*v);
        break;
    case 3:
        set_flag(*v, 0x02, on);
        break;
    case 4:
        set_flag(*v, 0x04, on);
        v->notes = option.notes;
        break;
    case 5:
        set_flag(*v, 0x08, on);
        break;
    case 6:
        if (option.value != 1) {
            v->book->selection = BKSELECTION {};
            break;
        }
        // A missing point leaves the current selection untouched.
        if (option.point == nullptr)
            return BKRC_ABSENT;
        set_selection_point(v->book->selection, v->topic, *option.point);
        break;
    default:
        break;
    }
    return BKRC_OK;
}
