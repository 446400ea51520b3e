// The message boxes and the about box. There is no display yet: Execute
// goes through one answerer, which a test (or a display layer) installs;
// without one a box answers as if closed on its default button.
#include "zelenvw.h"

#include "message_file.h"

#include <string>
#include <utility>
#include <vector>

namespace {

ZelBoxAnswerer& answerer() {
    static ZelBoxAnswerer a;
    return a;
}

short no_user_answer(const ZelBoxRequest& r) { return r.kind == ZelBoxKind::query ? ZELBOX_NO : ZELBOX_OK; }

// The box's text: the numbered message with its inserts, or what went
// wrong fetching it.
std::string box_text(WORD number, std::initializer_list<const char*> inserts) {
    std::vector<std::string_view> table;
    for (const char* s : inserts)
        table.emplace_back(s ? s : "");
    zelenv::MessageResult r = zelenv::format_message("ZEL.MSG", number, table);
    if (r.error)
        return "Error " + std::to_string(r.error) + " retrieving message " + std::to_string(number) +
               " from \"ZEL.MSG\".";
    return r.text;
}

ZelBox* message_box(ZelBoxKind kind, WORD style, const char* caption, WORD number,
                    std::initializer_list<const char*> inserts) {
    return new ZelBox({ kind, style, caption ? caption : "", number, box_text(number, inserts) });
}

} // namespace

ZelBox::ZelBox(ZelBoxRequest request)
    : m_request(std::move(request)) { }

ZelBox::~ZelBox() = default;

short ZelBox::Execute() {
    const ZelBoxAnswerer& a = answerer();
    return a ? a(m_request) : no_user_answer(m_request);
}

ZelBoxAnswerer ZelSetBoxAnswerer(ZelBoxAnswerer a) { return std::exchange(answerer(), std::move(a)); }

ZelBox* ZelQueryBox(Window*, WORD style, const char* caption, WORD number, const char* i1, const char* i2,
                    const char* i3, const char* i4, const char* i5, const char* i6, const char* i7, const char* i8,
                    const char* i9) {
    return message_box(ZelBoxKind::query, style, caption, number, { i1, i2, i3, i4, i5, i6, i7, i8, i9 });
}

ZelBox* ZelInfoBox(Window*, const char* caption, WORD number, const char* i1, const char* i2, const char* i3,
                   const char* i4, const char* i5, const char* i6, const char* i7, const char* i8, const char* i9) {
    return message_box(ZelBoxKind::info, 0, caption, number, { i1, i2, i3, i4, i5, i6, i7, i8, i9 });
}

ZelBox* ZelErrorBox(Window*, WORD style, const char* caption, WORD number, const char* i1, const char* i2,
                    const char* i3, const char* i4, const char* i5, const char* i6, const char* i7, const char* i8,
                    const char* i9) {
    return message_box(ZelBoxKind::error, style, caption, number, { i1, i2, i3, i4, i5, i6, i7, i8, i9 });
}

ZelBox* ZelAboutBox(Window*, const char* title, const char* version, WORD number) {
    return new ZelBox({ ZelBoxKind::about, 0, title ? title : "", number, version ? version : "" });
}

void ZELABOUTDLG(Window*, const char* title, const char* version, WORD reserved) {
    ZelBox box({ ZelBoxKind::about, 0, title ? title : "", reserved, version ? version : "" });
    box.Execute();
}
