// Boxes: MessBox (a text and its buttons) and QueryBox (Yes and No, Yes the
// default), shown modally over their parent by the window layer.
#pragma once

#include "starview/res_id.h"
#include "starview/string.h"
#include "starview/win_bits.h"
#include "win/user.h"

class Window;

class MessBox {
public:
    // The buttons (WB_OK, WB_OK_CANCEL, WB_YES_NO) and the default one;
    // the caption is the application's main window's title when empty.
    MessBox(Window* parent, WinBits style, const String& caption, const String& text);
    // The text from a string resource.
    MessBox(Window* parent, WinBits style, const String& caption, const ResId& text);
    virtual ~MessBox() = default;

    // RET_OK, RET_CANCEL, RET_YES or RET_NO.
    short Execute();

    void SetMessText(const String& text) { m_text = text; }
    const String& GetMessText() const { return m_text; }
    // Window-layer MB_ bits shown with the buttons (an icon, the modality).
    void SetBoxStyle(UINT style) { m_box_style = style; }
    // The help context F1 in the box asks the application's help for.
    void SetHelpContext(DWORD context) { m_help_context = context; }

protected:
    Window* m_parent;
    WinBits m_style;
    String m_caption;
    String m_text;
    UINT m_box_style{ 0 };
    DWORD m_help_context{ 0 };
};

class QueryBox : public MessBox {
public:
    QueryBox(Window* parent, const String& caption, const String& text)
        : MessBox(parent, WB_YES_NO | WB_DEF_YES, caption, text) {}
    QueryBox(Window* parent, const String& caption, const ResId& text)
        : MessBox(parent, WB_YES_NO | WB_DEF_YES, caption, text) {}
};
