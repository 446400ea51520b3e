// A fake interpreter window for the window's work: command states, the
// pane's text with the title at each output, dialogs' answers, closes.
#pragma once

#include "interpwin/kav_gui.h"

#include "machine_fixture.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FakeKavView : KavGuiView {
    void EnableCommand(Command command, bool enabled) override {
        states[command] = enabled;
        if (command == Command::Stop && enabled)
            stop_ever_enabled = true;
    }
    void AppendOutput(const std::string& text) override {
        pane += text;
        outputs.push_back({ text, title });
    }
    std::string GetTitle() const override { return title; }
    void SetTitle(const std::string& t) override { title = t; }
    void ToTop() override {}
    void WaitPointer(bool) override {}
    void FocusLoad() override {}
    std::optional<std::string> PickProgram(const std::string& path) override {
        dialog_paths.push_back(path);
        return pick;
    }
    bool AskExit() override {
        ++questions;
        return answer_yes;
    }
    bool CloseWork() override {
        ++closes;
        return true;
    }
    bool Enabled(Command c) const { return states.at(c); }
    // The title the window showed when the output starting with text came.
    std::string TitleAt(const std::string& text) const {
        for (const auto& o : outputs)
            if (o.text.rfind(text, 0) == 0)
                return o.title;
        return "(no such output)";
    }

    struct Output {
        std::string text;
        std::string title;
    };
    std::map<Command, bool> states{ { Command::Load, true }, { Command::Run, false }, { Command::Stop, false } };
    bool stop_ever_enabled{ false };
    std::string pane;
    std::vector<Output> outputs;
    std::string title{ "KAV Interpreter" };
    std::optional<std::string> pick;
    std::vector<std::string> dialog_paths;
    bool answer_yes{ false };
    int questions{ 0 };
    int closes{ 0 };
};

class KavGuiTest : public w16test::MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Serves posted messages until none is left.
    static void Pump();
    // Has fn called from a message served after the next statement of a run.
    void DuringRun(std::function<void()> fn);

    FakeKavView view;
    HWND m_poster{ 0 };
    std::unique_ptr<KavGui> gui;
};
