// Wildcard patterns compiled into slots and matched without recursion: a run
// is retried from the last star only, so the time stays linear in text x pattern.
#include "shelf/wildcard_pattern.h"

CompiledPattern CompilePattern(std::string_view pattern)
{
    CompiledPattern compiled;
    for (const char c : pattern) {
        if (c == '*') {
            compiled.has_star = true;
            if (compiled.slots.empty())
                compiled.leading_run = true;
            else
                compiled.slots.back().run_after = true;
            continue;
        }
        compiled.slots.push_back({ c, false });
        ++compiled.literal_count;
    }
    return compiled;
}

int MatchPattern(std::string_view text, const CompiledPattern& pattern)
{
    const std::vector<PatternSlot>& slots = pattern.slots;
    std::size_t t = 0;
    std::size_t s = 0;
    // Where to resume after the last run: the slot after it, and the text
    // position the run has reached.
    bool have_run = pattern.leading_run;
    std::size_t run_slot = 0;
    std::size_t run_text = 0;
    while (t < text.size()) {
        if (s < slots.size() && (slots[s].character == '?' || slots[s].character == text[t])) {
            ++t;
            if (slots[s].run_after) {
                have_run = true;
                run_slot = s + 1;
                run_text = t;
            }
            ++s;
        } else if (have_run) {
            s = run_slot;
            t = ++run_text;
        } else {
            return 1;
        }
    }
    return s == slots.size() ? 0 : 1;
}
