// Edits: a one-line Edit (length limit, password style, modify handler) and
// a MultiLineEdit (read-only, selection, replacing, copying, font).
#pragma once

#include "starview/control.h"
#include "starview/font.h"
#include "starview/selection.h"

class Edit : public Control {
public:
    Edit(Window* parent, const ResId& id) : Edit(parent, id, ResourceType::edit) {}
    ~Edit() override;

    // A text set here does not call the modify handler; only the user's
    // changes do.
    void SetText(const String& text) override;
    void SetMaxTextLen(std::uint16_t length = 0);
    // The character shown for each one typed (a password edit); 0 shows them.
    void SetEchoChar(char c);
    void SetModifyHdl(const Link& link) { m_modify = link; }
    virtual void Modify() { m_modify.Call(this); }

    void SetSelection(const Selection& selection);
    Selection GetSelection() const;
    String GetSelected() const;
    void ReplaceSelected(const String& text);
    void SetReadOnly(bool read_only = true);
    bool IsReadOnly() const;
    // The selected text to the clipboard.
    void Copy();

    // The font the text is drawn with; "System Monospaced" gives the
    // system's monospaced face.
    void SetFont(const Font& font);
    const Font& GetFont() const { return m_font; }

protected:
    Edit(Window* parent, const ResId& id, ResourceType kind) : Control(parent, id, kind) {}
    void Notify(WORD code) override;

private:
    Link m_modify;
    bool m_setting{ false };
    Font m_font;
    HFONT m_hfont{ 0 };
};

class MultiLineEdit : public Edit {
public:
    MultiLineEdit(Window* parent, const ResId& id) : Edit(parent, id, ResourceType::multi_line_edit) {}
};

// A font of the library as the drawing layer's font; the caller deletes it.
HFONT CreateFontOf(const Font& font);
