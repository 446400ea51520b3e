// KavWindow: the interpreter window over the class library: the work window
// with its output pane, buttons, menus and dialogs, in which KavGui works.
#pragma once

#include "interpwin/kav_gui.h"
#include "interpwin/kav_gui_view.h"
#include "interpwin/resize_adjuster.h"
#include "interpwin/tab_control.h"

#include "starview.h"

class KavWindow : public WorkWindow, public KavGuiView {
public:
    KavWindow();
    ~KavWindow() override;

    MenuBar& GetMenuBar() { return aMenuBar; }
    // Shows the window, then lays it out for the size it has.
    void Show();
    void Resize() override;
    bool Close() override;
    // The environment library's about box over this window, run modally.
    void About(WORD number);

    // KavGuiView
    void EnableCommand(Command command, bool enabled) override;
    void AppendOutput(const std::string& text) override;
    std::string GetTitle() const override;
    void SetTitle(const std::string& title) override;
    void ToTop() override;
    void WaitPointer(bool on) override;
    void FocusLoad() override;
    std::optional<std::string> PickProgram(const std::string& path) override;
    bool AskExit() override;
    bool CloseWork() override;

private:
    // The window's client area as the resize adjuster sees it: the
    // reference at (0, 0) whose size is the output size.
    class ClientArea : public LayoutWindow {
    public:
        explicit ClientArea(Window& window) : m_window(window) {}
        Point GetPosPixel() const override { return Point(0, 0); }
        Size GetSizePixel() const override { return m_window.GetOutputSizePixel(); }
        void SetPosSizePixel(const Point&, const Size& size) override { m_window.SetOutputSizePixel(size); }
        bool IsVisible() const override { return m_window.IsVisible(); }
        bool IsEnabled() const override { return m_window.IsEnabled(); }
        void GrabFocus() override { m_window.GrabFocus(); }

    private:
        Window& m_window;
    };

    long MenuSelect(Menu* menu);
    void ProgramSelect(std::uint16_t item);
    void EditSelect(std::uint16_t item);
    void OptionsSelect(std::uint16_t item);
    void HelpSelect(std::uint16_t item);
    long LoadClick(PushButton*);
    long RunClick(PushButton*);
    long StopClick(PushButton*);
    long HelpClick(PushButton*);
    void SetDefaultFont();
    void ChooseFont();

    ClientArea m_client;
    ResizeAdjuster m_adjuster;
    MenuBar aMenuBar;
    TabControl<MultiLineEdit> aMLE;
    TabControl<PushButton> aLoadButton;
    TabControl<PushButton> aRunButton;
    TabControl<PushButton> aStopButton;
    TabControl<HelpButton> aHelpButton;
    FileDialog aFileDialog;
    FontDialog aFontDialog;
    KavGui m_gui;
};
