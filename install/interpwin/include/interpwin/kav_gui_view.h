// What the interpreter window's logic needs of its window: the commands'
// states, the output pane, the title, the dialogs and the window's close.
#pragma once

#include <optional>
#include <string>

class KavGuiView {
public:
    // Each command is a button and a menu item that change together.
    enum class Command { Load, Run, Stop };

    virtual ~KavGuiView() = default;

    virtual void EnableCommand(Command command, bool enabled) = 0;
    // Appends the text (its line ends already CR LF) at the end of the pane.
    virtual void AppendOutput(const std::string& text) = 0;
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void ToTop() = 0;
    virtual void WaitPointer(bool on) = 0;
    virtual void FocusLoad() = 0;
    // The open-file dialog started at path: the chosen path, or nothing when
    // it was cancelled.
    virtual std::optional<std::string> PickProgram(const std::string& path) = 0;
    // The exit question; true for Yes.
    virtual bool AskExit() = 0;
    // The work window's own close: ends the message loop; the window itself
    // goes once every run has returned.
    virtual bool CloseWork() = 0;
};
