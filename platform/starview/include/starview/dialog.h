// Dialogs from dialog resources: ModalDialog (Execute answering the
// EndDialog value) and ModelessDialog (shown beside the main window).
#pragma once

#include "starview/res_id.h"
#include "starview/system_window.h"
#include "starview/win_bits.h"

class Dialog : public SystemWindow {
public:
    ~Dialog() override;

protected:
    // Made hidden from the resource; its controls are found in it.
    Dialog(Window* parent, const ResId& id, ResourceType kind);
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;

private:
    static BOOL CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

class ModalDialog : public Dialog {
public:
    ModalDialog(Window* parent, const ResId& id);

    // Shows the dialog and runs it until EndDialog; its value. The dialog
    // stays (hidden) until the object is destroyed, so its controls can be
    // read afterwards.
    short Execute();
    void EndDialog(short result = RET_CANCEL);
    bool IsInExecute() const { return m_running; }

    // The close box: the base ends the dialog with RET_CANCEL.
    bool Close() override;

private:
    bool m_running{ false };
};

class ModelessDialog : public Dialog {
public:
    ModelessDialog(Window* parent, const ResId& id);
    ~ModelessDialog() override;
    // The close box: the base hides the dialog.
    bool Close() override;
};
