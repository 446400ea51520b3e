// Footnote views: a footnote's lines served through a private view.
#include "book_objects.h"
#include "book_text.h"
#include "engine_objects.h"

namespace {

// Lets a caller open a footnote by its id, fetch its lines by number and close it. Opening makes a
// private view on the owner's book, counts the lines up to the "SREFTN" record and puts the
// document back where the owner had it. The views of a book share the document's one place, so
// each line request restores the private view's position first and saves it afterwards.
struct FootnoteObject : EngineObject {
    static constexpr ObjectKind object_kind = ObjectKind::footnote;
    FootnoteObject() : EngineObject(object_kind) {}
    // Also runs when BkOpenFootnote gives up before registering the object, so the private view
    // goes with it.
    ~FootnoteObject() override { BkDestroyView(private_view); }

    BKVIEW private_view { BK_NULL_HANDLE };
    std::uint32_t line_count { 0 };
};

BKRC library_result(LBRRC rc) {
    return rc == 0 ? BKRC_OK : rc == 1 ? BKRC_END : BkMapLibraryError(rc);
}

// Counts the footnote's lines from its id to its "SREFTN" record, leaving
// the private view positioned at its first line.
BKRC read_footnote(ViewObject& owner, const std::uint16_t* id, FootnoteObject& footnote) {
    BKRC result = BkCreateView(mask_handle(owner.book->id()), owner.notes, 20000, &footnote.private_view);
    if (result != BKRC_OK)
        return result;
    ViewObject& view = *find_masked<ViewObject>(footnote.private_view);
    const BKCURSOR& cursor = *view.cursor;
    if ((result = library_result(BkCursorGoToId(cursor, id))) != BKRC_OK)
        return result;
    view.current_ordinal = 0;
    const std::int32_t record = LbrGetRecordNumber(cursor.document);
    if (record <= 0)
        return BkMapLibraryError(static_cast<std::int16_t>(record));
    std::int32_t count = 0;
    std::int32_t first = 0;
    const auto topic = static_cast<std::uint16_t>(LbrGetTopicNumber(cursor.document));
    const BKRC r = BkPositionAtRecord(view, topic, static_cast<std::uint16_t>(record), &count, &first);
    // Saved before the counting loop reads on, so that the first line request starts from the
    // footnote's beginning.
    LBRRC s = BkSaveCursorPosition(cursor, view.position.data());
    if (s == 0)
        view.position_saved = true;
    while (s == 0 && r == BKRC_OK) {
        std::uint16_t units[LBR_RECORD_UNITS + 1] {};
        s = BkCursorReadRecord(cursor, 0, units, 0);
        if (s != 0)
            break;
        // units[0] is the length and the text starts at units[1]. Records with other tags are
        // passed uncounted: " a", an empty record, another tag, " b" and "SREFTN" make 3 lines.
        if (units[0] == 0 || units[1] == ' ') {
            ++footnote.line_count;
            view.current_ordinal = static_cast<std::uint16_t>(BkCursorGetOrdinal(cursor));
        } else if (BkCompareBookTag(cursor.session, units + 1, "SREFTN", 6) == 0) {
            break;
        }
    }
    // A topic that ends before "SREFTN" gives BKRC_END, and the open fails.
    return s != 0 ? library_result(s) : r;
}

} // namespace

BKRC BkOpenFootnote(BKVIEW view, const std::uint16_t* id, std::uint32_t* lineCount, BKFOOT* footnote) {
    *footnote = 0;
    ViewObject* owner = find_masked<ViewObject>(view);
    if (owner == nullptr)
        return BKRC_BADHANDLE;
    *lineCount = 0;
    BkActivateView(*owner, true);
    BkSaveCursorPosition(*owner->cursor, owner->position.data());
    auto object = std::make_unique<FootnoteObject>();
    const BKRC result = read_footnote(*owner, id, *object);
    // Done before the result is tested, so a failed open puts the document back too.
    BkRestoreCursorPosition(*owner->cursor, owner->position.data());
    if (result != BKRC_OK)
        return result;
    *lineCount = object->line_count;
    *footnote = registry_add(std::move(object));
    return BKRC_OK;
}

BKRC BkGetFootnoteLine(BKFOOT footnote, std::uint32_t line, BKLINE* out) {
    FootnoteObject* object = find_plain<FootnoteObject>(footnote);
    if (object == nullptr)
        return BKRC_BADHANDLE;
    if (line > object->line_count)
        return BKRC_ABSENT;
    ViewObject* view = find_masked<ViewObject>(object->private_view);
    if (view == nullptr)   // the book was closed under the footnote
        return BKRC_BADHANDLE;
    BkRestoreCursorPosition(*view->cursor, view->position.data());
    const BKRC result = BkGetDisplayLine(object->private_view, static_cast<std::int32_t>(line) - 1, out);
    BkSaveCursorPosition(*view->cursor, view->position.data());
    return result;
}

BKRC BkCloseFootnote(BKFOOT footnote) {
    // registry_remove takes an id of any kind, so this look-up keeps a book's or view's handle
    // from being removed here.
    if (find_plain<FootnoteObject>(footnote) == nullptr)
        return BKRC_BADHANDLE;
    registry_remove(footnote);
    return BKRC_OK;
}
