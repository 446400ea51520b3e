// The general message box: caption and text from the string table (or the
// caller), a text running on over strings that begin with "~", inserts filled
// into either text by the platform's bounded formatter.
#include "common/message_text.h"

#include "common/message_box.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t TEXT_LIMIT = 1024;
constexpr int STRING_LIMIT = 256; // 255 characters and the NUL

std::string load(HINSTANCE instance, UINT id, bool& found)
{
    char buffer[STRING_LIMIT];
    const int n = LoadString(instance, id, buffer, STRING_LIMIT);
    found = n > 0;
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

std::string text_argument(WsprintfArgs& args)
{
    if (args.empty())
        return {};
    const win16_format::FormatArg first = args.front();
    args = args.subspan(1);
    return first.kind == win16_format::ArgKind::text && first.text ? std::string(first.text) : std::string();
}

} // namespace

WORD ShowResourceMessageArgs(HWND owner, HINSTANCE instance, UINT style, UINT caption_id, UINT text_id, WsprintfArgs args)
{
    try {
        bool found = false;
        std::string caption = caption_id != 0 ? load(instance, caption_id, found) : text_argument(args);
        caption.resize(std::min<std::size_t>(caption.size(), STRING_LIMIT - 1));
        std::string text;
        if (text_id == 0) {
            text = text_argument(args);
            text.resize(std::min(text.size(), TEXT_LIMIT - 1));
        } else {
            for (UINT id = text_id;; ++id) {
                std::string part = load(instance, id, found);
                if (!found || text.size() + part.size() >= TEXT_LIMIT)
                    break;
                if (part[0] != '~') {
                    text += part;
                    break;
                }
                text += part.substr(1);
            }
        }
        // The caller's own text is a format too; the formatter leaves a
        // directive without a matching insert as it is written.
        std::string shown(WSPRINTF_LIMIT, '\0');
        const int n = wvsprintf(shown.data(), text.c_str(), args);
        shown.resize(static_cast<std::size_t>(n > 0 ? n : 0));
        return static_cast<WORD>(ShowMessageBox(owner, shown.c_str(), caption.c_str(), style, text_id));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
