// The message boxes and the about box, shown as the class library's boxes
// over their parent, and the About item ZELABOUTDLG adds to a dialog.
#include "zelenvw.h"

#include "message_file.h"
#include "starview/window.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The system-menu command of the About item (below the system's own ids).
constexpr UINT ABOUT_COMMAND = 0x0110;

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

// A query asks Yes or No with No the default, so that a box closed on its
// default answers No; the other boxes have OK.
WinBits buttons_of(ZelBoxKind kind) { return kind == ZelBoxKind::query ? WB_YES_NO | WB_DEF_NO : WB_OK | WB_DEF_OK; }

// What the box shows: the about box its title and version.
String shown_text(const ZelBoxRequest& r) {
    if (r.kind != ZelBoxKind::about)
        return r.text.c_str();
    return String(r.caption.c_str()) + "\n\nVersion " + r.text.c_str();
}

// The icon of each kind; a plain box keeps the caller's style.
UINT box_style(const ZelBoxRequest& r) {
    switch (r.kind) {
    case ZelBoxKind::query: return MB_ICONQUESTION;
    case ZelBoxKind::info: return MB_ICONINFORMATION;
    case ZelBoxKind::error: return MB_ICONSTOP;
    case ZelBoxKind::about: return 0;
    case ZelBoxKind::message:
    default: return r.style & ~(MB_OKCANCEL | MB_YESNO | MB_DEFBUTTON2);
    }
}

// A plain box's buttons from its own style.
WinBits plain_buttons(WORD style) {
    if ((style & 0x000F) == MB_YESNO)
        return WB_YES_NO | ((style & MB_DEFBUTTON2) ? WB_DEF_NO : WB_DEF_YES);
    if ((style & 0x000F) == MB_OKCANCEL)
        return WB_OK_CANCEL | ((style & MB_DEFBUTTON2) ? WB_DEF_CANCEL : WB_DEF_OK);
    return WB_OK;
}

ZelBox* message_box(Window* parent, ZelBoxKind kind, WORD style, const char* caption, WORD number,
                    std::initializer_list<const char*> inserts) {
    return new ZelBox({ kind, style, caption ? caption : "", number, box_text(number, inserts) }, parent);
}

// The dialogs given an About item, with what their about box shows and the
// window procedure the item's command passes by.
struct AboutItem {
    std::string title;
    std::string version;
    WNDPROC original { nullptr };
};

std::map<HWND, AboutItem>& about_items() {
    static std::map<HWND, AboutItem> items;
    return items;
}

LRESULT CALLBACK about_item_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = about_items().find(hwnd);
    if (it == about_items().end())
        return DefWindowProc(hwnd, msg, wParam, lParam);
    WNDPROC original = it->second.original;
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == ABOUT_COMMAND) {
        ZelBox about({ ZelBoxKind::about, 0, it->second.title, 0, it->second.version }, Window::FromHandle(hwnd));
        about.Execute();
        return 0;
    }
    if (msg == WM_NCDESTROY)
        about_items().erase(it);
    return CallWindowProc(original, hwnd, msg, wParam, lParam);
}

} // namespace

ZelBox::ZelBox(ZelBoxRequest request, Window* parent)
    : MessBox(parent, request.kind == ZelBoxKind::message ? plain_buttons(request.style) : buttons_of(request.kind),
              request.caption.c_str(), shown_text(request)),
      m_request(std::move(request)) {
    SetBoxStyle(box_style(m_request));
    if (m_request.kind != ZelBoxKind::about)
        SetHelpContext(m_request.number);
}

ZelBox::~ZelBox() = default;

// The parent window is a StarView window the library does not reach yet:
// the box has no owner. Its message number is its help context.
short ZelBox::Execute() {
    switch (MessBox::Execute()) {
    case RET_YES: return ZELBOX_YES;
    case RET_NO: return ZELBOX_NO;
    default: return ZELBOX_OK;
    }
}

ZelBox* ZelQueryBox(Window* parent, WORD style, const char* caption, WORD number, const char* i1, const char* i2,
                    const char* i3, const char* i4, const char* i5, const char* i6, const char* i7, const char* i8,
                    const char* i9) {
    return message_box(parent, ZelBoxKind::query, style, caption, number, { i1, i2, i3, i4, i5, i6, i7, i8, i9 });
}

ZelBox* ZelInfoBox(Window* parent, const char* caption, WORD number, const char* i1, const char* i2, const char* i3,
                   const char* i4, const char* i5, const char* i6, const char* i7, const char* i8, const char* i9) {
    return message_box(parent, ZelBoxKind::info, 0, caption, number, { i1, i2, i3, i4, i5, i6, i7, i8, i9 });
}

ZelBox* ZelErrorBox(Window* parent, WORD style, const char* caption, WORD number, const char* i1, const char* i2,
                    const char* i3, const char* i4, const char* i5, const char* i6, const char* i7, const char* i8,
                    const char* i9) {
    return message_box(parent, ZelBoxKind::error, style, caption, number, { i1, i2, i3, i4, i5, i6, i7, i8, i9 });
}

ZelBox* ZelAboutBox(Window* parent, const char* title, const char* version, WORD number) {
    return new ZelBox({ ZelBoxKind::about, 0, title ? title : "", number, version ? version : "" }, parent);
}

void ZELABOUTDLG(Window* parent, const char* title, const char* version, WORD) {
    HWND dialog = parent ? parent->GetHandle() : 0;
    if (!dialog || about_items().count(dialog))
        return;
    HMENU system = GetSystemMenu(dialog, FALSE);
    if (!system)
        return;
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    AppendMenu(system, MF_STRING, ABOUT_COMMAND, "&About...");
    about_items()[dialog] = AboutItem { title ? title : "", version ? version : "", nullptr };
    about_items()[dialog].original = SubclassWindow(dialog, about_item_proc);
}
