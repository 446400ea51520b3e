// Boxes through the window layer's MessageBox: the buttons and default of
// the window bits, the answers as the library's RET_ values.
#include "starview/message_box.h"

#include "starview/application.h"
#include "starview/work_window.h"

// Shows a message box built from the window bits and translates its answer into a RET_ value. The
// constructors just store the settings; Execute picks buttons, owner and caption when the box is
// shown.
MessBox::MessBox(Window* parent, WinBits style, const String& caption, const String& text)
    : m_parent(parent), m_style(style), m_caption(caption), m_text(text) { }

MessBox::MessBox(Window* parent, WinBits style, const String& caption, const ResId& text)
    : MessBox(parent, style, caption, String(text)) { }

short MessBox::Execute() {
    // If both bits are set, WB_YES_NO wins over WB_OK_CANCEL.
    UINT buttons = (m_style & WB_YES_NO) ? MB_YESNO : (m_style & WB_OK_CANCEL) ? MB_OKCANCEL : MB_OK;
    if (m_style & (WB_DEF_NO | WB_DEF_CANCEL))
        buttons |= MB_DEFBUTTON2;
    Application* app = GetpApp();
    WorkWindow* main = app ? app->GetAppWindow() : nullptr;
    HWND owner = m_parent ? m_parent->GetHandle() : main ? main->GetHandle() : 0;
    // An empty caption is replaced by the main window's title, if there is a main window.
    String caption = m_caption.Len() || !main ? m_caption : main->GetText();
    switch (MessageBoxHelp(owner, m_text, caption, buttons | m_box_style, m_help_context)) {
    case IDOK: return RET_OK;
    case IDYES: return RET_YES;
    case IDNO: return RET_NO;
    // Any other answer, a failed box included, counts as a cancel.
    default: return RET_CANCEL;
    }
}
