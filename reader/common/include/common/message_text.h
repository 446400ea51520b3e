// The message of a failure report: loaded from the string table, recorded as
// the newest entry of the error log vqxerror.log, and shown in a stop box;
// and ShowResourceMessage, the general box for questions and notices.
#pragma once

#include "common/error_report.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

class CMessageText {
public:
    static constexpr const char* LOG_FILE = "vqxerror.log";
    static constexpr const char* FALLBACK = "Unable to load Vellorin Message Text.";

    // The message string unchanged ("%1" stays as it is).
    explicit CMessageText(CErrorReport& report);
    // Every "%1" replaced by the parameter.
    CMessageText(CErrorReport& report, const std::string& parameter);
    // "%1" and "%2" replaced by the two texts.
    CMessageText(CErrorReport& report, const std::string& first, const std::string& second);

    const std::string& GetText() const { return m_text; }

    // Writes the report and this text as the newest entry of the log.
    void WriteErrorLog();
    // The lines of an old log to keep after the new entry: up to its tenth
    // entry marker, lines before the first marker included.
    static std::vector<std::string> ReadLogEntries(const std::string& log_text);
    // The whole new log: the new entry, then the kept lines.
    std::string WriteLogEntry(const std::vector<std::string>& kept);
    void ShowText();
    void ShowById(std::uint16_t message);

private:
    std::string m_text;
    CErrorReport* m_report { nullptr };
};

// The box's result, or 0 when it cannot be shown. When caption_id is 0 the
// first argument is the caption text, taken as it stands; when text_id is 0
// the next argument is the text. Otherwise the text is the string text_id and
// the strings after it while each begins with "~" (without it), at most 1023
// characters. The arguments after these fill the text's inserts ("%s", "%d", ...).
WORD ShowResourceMessageArgs(HWND owner, HINSTANCE instance, UINT style, UINT caption_id, UINT text_id, WsprintfArgs args);

template <class... Args>
WORD ShowResourceMessage(HWND owner, HINSTANCE instance, UINT style, UINT caption_id, UINT text_id, const Args&... args)
{
    const std::array<win16_format::FormatArg, sizeof...(Args)> list { win16_format::FormatArg(args)... };
    return ShowResourceMessageArgs(owner, instance, style, caption_id, text_id, WsprintfArgs(list.data(), list.size()));
}
