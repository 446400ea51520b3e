// The answerer's record and script, and its test-facing calls.
#include "msgbox/answerer.h"

#include <deque>
#include <utility>

namespace msgbox {
namespace {

// One static record holds the answering flag, the queue of scripted answers and the logs of boxes,
// help calls and beeps. Answers leave the queue from the front, while the logs only grow until
// reset_answerer clears everything. The accessors return references into this record, so what they
// show changes with later calls.
struct State {
    bool answering { false };
    std::vector<w16drive::Shown> shown;
    std::deque<w16drive::Answer> script;
    std::vector<w16drive::HelpCall> help;
    std::vector<UINT> beeps;
};

State& state() {
    static State s;
    return s;
}

} // namespace

bool answering() { return state().answering; }

std::size_t record_shown(w16drive::Shown shown) {
    state().shown.push_back(std::move(shown));
    // The index stays valid until the next reset, since entries are only appended; the first is 0.
    return state().shown.size() - 1;
}

void record_answer(std::size_t entry, int answer) {
    // An index past the end, such as one kept across a reset, is ignored.
    if (entry < state().shown.size())
        state().shown[entry].answer = answer;
}

std::optional<w16drive::Answer> next_answer() {
    auto& script = state().script;
    if (script.empty())
        return std::nullopt;
    w16drive::Answer a = std::move(script.front());
    script.pop_front();
    return a;
}

void record_help(w16drive::HelpCall call) { state().help.push_back(std::move(call)); }

void record_beep(UINT type) { state().beeps.push_back(type); }

} // namespace msgbox

namespace w16drive {

Answer press(int button) {
    Answer a;
    a.button = button;
    return a;
}

Answer press(const std::string& button_text) {
    Answer a;
    a.button_text = button_text;
    return a;
}

void reset_answerer() {
    msgbox::state() = msgbox::State {};
    // Set after the assignment, since a fresh State has answering false.
    msgbox::state().answering = true;
}

void show_for_real() { msgbox::state().answering = false; }

void script_answers(std::vector<Answer> answers) {
    // Replaces the answers still waiting rather than adding to them.
    msgbox::state().script.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
}

const std::vector<Shown>& shown() { return msgbox::state().shown; }

const std::vector<HelpCall>& help_calls() { return msgbox::state().help; }

const std::vector<UINT>& beeps() { return msgbox::state().beeps; }

} // namespace w16drive
