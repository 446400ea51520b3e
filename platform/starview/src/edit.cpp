// Edits over the EDIT control: texts set without the modify handler, the
// selection with SELECTION_END as the end, replacing, copying and fonts.
#include "starview/edit.h"
#include "win/gdi.h"

// The control is taken off the font before the font is deleted, as it would otherwise go on
// drawing with a dead handle.
Edit::~Edit() {
    if (m_hfont) {
        if (GetHandle())
            Send(WM_SETFONT, 0, FALSE);
        DeleteObject(m_hfont);
    }
}

// The control sends EN_CHANGE while the text is being set; the flag makes Notify drop it, so
// Modify reports only other changes.
void Edit::SetText(const String& text) {
    m_setting = true;
    Control::SetText(text);
    m_setting = false;
}

void Edit::SetMaxTextLen(std::uint16_t length) { Send(EM_LIMITTEXT, length); }

void Edit::SetEchoChar(char c) {
    // The cast keeps a character above 127 from being sign-extended: 0xB7 is sent as 183, not as a
    // negative value.
    Send(EM_SETPASSWORDCHAR, static_cast<unsigned char>(c));
    Invalidate();
}

void Edit::Notify(WORD code) {
    if (code == EN_CHANGE && !m_setting)
        Modify();
}

void Edit::SetSelection(const Selection& selection) {
    auto [start, end] = selection.InText(GetText().Len());
    // Start and end travel as the low and high word of lParam, so each is cut to 16 bits.
    Send(EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
}

Selection Edit::GetSelection() const {
    DWORD s = static_cast<DWORD>(Send(EM_GETSEL));
    return Selection(LOWORD(s), HIWORD(s));
}

String Edit::GetSelected() const {
    Selection s = GetSelection();
    // A selection from 3 to 7 copies 4 characters starting at 3.
    return GetText().Copy(static_cast<std::size_t>(s.Min()), static_cast<std::size_t>(s.Max() - s.Min()));
}

void Edit::ReplaceSelected(const String& text) {
    m_setting = true;
    Send(EM_REPLACESEL, 0, FarPtr(text.GetStr()));
    m_setting = false;
}

void Edit::SetReadOnly(bool read_only) { Send(EM_SETREADONLY, read_only ? TRUE : FALSE); }

bool Edit::IsReadOnly() const { return GetHandle() && (GetWindowLong(GetHandle(), GWL_STYLE) & ES_READONLY); }

void Edit::Copy() { Send(WM_COPY); }

void Edit::SetFont(const Font& font) {
    m_font = font;
    HFONT made = CreateFontOf(font);
    // The new font is set before the old one is deleted, so the control never holds a deleted
    // font.
    Send(WM_SETFONT, made, TRUE);
    if (m_hfont)
        DeleteObject(m_hfont);
    m_hfont = made;
}

// The caller owns the returned font and must delete it.
HFONT CreateFontOf(const Font& font) {
    HDC screen = GetDC(0);
    // Points become pixels, and the minus sign asks for character height rather than cell height:
    // 10 points at 96 dpi give -13.
    int height = -MulDiv(static_cast<int>(font.GetSize().Height()), GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(0, screen);
    bool fixed = font.GetPitch() == PITCH_FIXED || font.NamesSystemMonospaced();
    BYTE pitch = fixed ? FIXED_PITCH : font.GetPitch() == PITCH_VARIABLE ? VARIABLE_PITCH : DEFAULT_PITCH;
    BYTE family = fixed ? FF_MODERN : FF_DONTCARE;
    return CreateFont(height, static_cast<int>(font.GetSize().Width()), 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                      0, static_cast<BYTE>(pitch | family), font.GetName());
}
