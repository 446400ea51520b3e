// The message boxes and the about box, shown through the window system's
// message box until they have windows of their own: Execute shows the box
// of the request's kind and gives its answer in the library's numbers.
#include "zelenvw.h"

#include "message_file.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The window system's box for a request: a query asks Yes or No with No
// the default, an information, error or about box has OK, and a plain box
// the caller's own style.
UINT system_style(const ZelBoxRequest& r) {
    switch (r.kind) {
    case ZelBoxKind::query: return MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    case ZelBoxKind::info: return MB_OK | MB_ICONINFORMATION;
    case ZelBoxKind::error: return MB_OK | MB_ICONSTOP;
    case ZelBoxKind::about: return MB_OK;
    case ZelBoxKind::message:
    default: return r.style;
    }
}

short library_answer(int answer) {
    switch (answer) {
    case IDYES: return ZELBOX_YES;
    case IDNO: return ZELBOX_NO;
    default: return ZELBOX_OK;
    }
}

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

// The parent window is a StarView window the library does not reach yet:
// the box has no owner. Its message number is its help context.
short ZelBox::Execute() {
    return library_answer(MessageBoxHelp(0, m_request.text.c_str(), m_request.caption.c_str(),
                                         system_style(m_request), m_request.number));
}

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
