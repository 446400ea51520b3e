// The installable message-box routine and its headless stand-in.
#include "common/message_box.h"

#include <utility>

int answer_headless(HWND owner, const char* text, const char* caption, UINT style, UINT help_context)
{
    RecordedBox box { owner, text ? text : "", std::nullopt, style, help_context };
    if (caption != nullptr)
        box.caption = caption;
    HeadlessMessageBoxes::shown().push_back(std::move(box));
    std::deque<int>& answers = HeadlessMessageBoxes::answers();
    if (answers.empty())
        return BOX_IDOK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

namespace {

MessageBoxRoutine& routine()
{
    static MessageBoxRoutine installed = answer_headless;
    return installed;
}

} // namespace

void InstallMessageBox(MessageBoxRoutine installed)
{
    routine() = installed ? std::move(installed) : MessageBoxRoutine(answer_headless);
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style, UINT help_context)
{
    return routine()(owner, text, caption, style, help_context);
}

std::vector<RecordedBox>& HeadlessMessageBoxes::shown()
{
    static std::vector<RecordedBox> boxes;
    return boxes;
}

std::deque<int>& HeadlessMessageBoxes::answers()
{
    static std::deque<int> queue;
    return queue;
}

void HeadlessMessageBoxes::script(std::initializer_list<int> list)
{
    answers().assign(list.begin(), list.end());
}

void HeadlessMessageBoxes::reset()
{
    shown().clear();
    answers().clear();
}
