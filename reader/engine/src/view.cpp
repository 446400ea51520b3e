// Views: creation, the book's view chain and active view, topic set-up and
// positioning at a record.
#include "book_text.h"
#include "engine_objects.h"

#include <algorithm>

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
    const BKRC rc = BkCreateCursor(owner->document, owner->session->library, object->cursor);
    if (rc != BKRC_OK)
        return rc;
    object->book = owner;
    object->notes = notes;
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
    registry_remove(object->id());
    return BKRC_OK;
}

void BkSaveViewPosition(ViewObject& view) {
    BkSaveCursorPosition(*view.cursor, view.position.data());
}

BKRC BkActivateView(ViewObject& view, bool restore) {
    view.book->active_view = &view;
    if (!restore)
        return BKRC_OK;
    const bool saved = std::any_of(view.position.begin(), view.position.end(), [](std::uint8_t b) { return b != 0; });
    if (saved && BkRestoreCursorPosition(*view.cursor, view.position.data()) != 0)
        return BKRC_CONVERT;
    return BKRC_OK;
}

namespace {

// The decimal digits of a value from `at` to the next blank or its end.
std::uint32_t read_count(const std::uint16_t* value, std::size_t& at) {
    std::uint32_t n = 0;
    for (; value[at] != 0 && value[at] != ' '; ++at) {
        if (value[at] >= '0' && value[at] <= '9')
            n = std::min<std::uint32_t>(n * 10 + (value[at] - '0'), 65535);
    }
    return n;
}

} // namespace

BKRC BkSetUpTopic(ViewObject& view, std::int32_t* lineCount) {
    BookObject& book = *view.book;
    const BKCURSOR& cursor = *view.cursor;
    book.selection = BKSELECTION {};
    BkSaveViewPosition(view);

    std::uint16_t value[LBR_VALUE_UNITS] {};
    LBRRC rc = BkCursorFindTagFrom(cursor, 0, "CSUMMARY", value);
    if (rc == 1)
        return BKRC_FORMAT;
    if (rc != 0)
        return BkMapLibraryError(rc);
    std::size_t at = value[0] == 0 ? 0 : 1;
    const std::uint32_t n = read_count(value, at);
    if (value[at] == ' ')
        ++at;
    const std::uint32_t m = read_count(value, at);

    view.main_lines = static_cast<std::int32_t>(n + 1);
    view.menu_lines = static_cast<std::uint16_t>(m == 0 ? 0 : m + 1);
    view.line_count = view.main_lines + view.menu_lines;
    *lineCount = view.line_count;
    view.menu_record_base = 0;
    if (view.menu_lines != 0) {
        rc = BkCursorFindTag(cursor, view.search_results, "CMENU", value, 1);
        if (rc == 1)
            return BKRC_END;
        if (rc != 0)
            return BkMapLibraryError(rc);
        const std::int32_t record = LbrGetRecordNumber(cursor.document);
        if (record < 1)
            return BkMapLibraryError(static_cast<std::int16_t>(record));
        view.menu_record_base = static_cast<std::uint16_t>(record - 1);
    }
    return BKRC_OK;
}

BKRC BkPositionAtRecord(ViewObject& view, std::uint16_t topic, std::uint16_t record,
                        std::int32_t* lineCount, std::int32_t* firstLine) {
    BkActivateView(view, false);
    const BKCURSOR& cursor = *view.cursor;
    LBRRC rc = BkCursorGoToTopic(cursor, topic);
    if (rc == 1)
        return BKRC_ABSENT;
    if (rc != 0)
        return BkMapLibraryError(rc);
    view.topic = topic;
    BKRC result = BkSetUpTopic(view, lineCount);
    if (result != BKRC_OK)
        return result;
    if (record == 0)
        record = 1;
    rc = BkCursorSeekRecord(cursor, record);
    if (rc == 1)
        return BKRC_ABSENT;
    if (rc != 0)
        return BkMapLibraryError(rc);
    const std::int32_t f = BkCursorGetOrdinal(cursor);
    if (f <= 0)
        return BkMapLibraryError(static_cast<std::int16_t>(f));
    std::int32_t first = f;
    if (f == 1) {
        // Records up to the title belong to the heading line.
        std::uint16_t value[LBR_VALUE_UNITS] {};
        rc = BkCursorFindTag(cursor, 0, "ST", value, 1);
        if (rc != 0 && rc != 1)
            return BkMapLibraryError(rc);
        if (rc == 0 && record < LbrGetRecordNumber(cursor.document) + 1)
            first = 0;
        BkCursorSeekRecord(cursor, record);
    }
    view.current_ordinal = static_cast<std::uint16_t>(f);
    BkSaveViewPosition(view);
    view.first_line = first;
    *firstLine = first;
    view.hit_column = 0;
    return BKRC_OK;
}
