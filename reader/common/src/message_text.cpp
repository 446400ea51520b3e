// Loading, filling and showing the message of a failure report.
#include "common/message_text.h"

#include "common/message_box.h"

#include <vector>

namespace {

// Turns a failure report into a message that is logged and shown. Each constructor does the whole
// job: it loads the string for the report's message number, fills in its parameters or falls back
// to FALLBACK, writes the log and then opens the box. The report is held by pointer, so it must
// outlive this object.
std::string load_program_string(UINT id)
{
    std::vector<char> buffer(1024);
    const int n = LoadString(0, id, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

// One pass over the message, so an insert's own text is never scanned for
// further inserts.
std::string fill_inserts(const std::string& message, const std::string& first, const std::string* second)
{
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // A "%" at the end or before another character is copied as it stands. With first "A" and
        // no second, "%1 of %2" becomes "A of %2".
        if (message[i] == '%' && i + 1 < message.size()) {
            if (message[i + 1] == '1') {
                out += first;
                ++i;
                continue;
            }
            if (second != nullptr && message[i + 1] == '2') {
                out += *second;
                ++i;
                continue;
            }
        }
        out += message[i];
    }
    return out;
}

} // namespace

CMessageText::CMessageText(CErrorReport& report)
    : m_report(&report)
{
    m_text = load_program_string(report.GetMessageNumber());
    const bool missing = m_text.empty();
    if (missing)
        m_text = FALLBACK;
    // WriteErrorLog records m_text, so the text must be final by now. Logging first keeps the
    // entry independent of the box.
    WriteErrorLog();
    // ShowById loads the string again by its number, which cannot work for a missing one, so the
    // fallback is shown from m_text.
    if (missing)
        ShowText();
    else
        ShowById(report.GetMessageNumber());
}

CMessageText::CMessageText(CErrorReport& report, const std::string& parameter)
    : m_report(&report)
{
    const std::string message = load_program_string(report.GetMessageNumber());
    if (message.empty())
        m_text = std::string(FALLBACK) + "\n" + "PARM1           \t" + parameter;
    else
        m_text = fill_inserts(message, parameter, nullptr);
    WriteErrorLog();
    ShowText();
}

CMessageText::CMessageText(CErrorReport& report, const std::string& first, const std::string& second)
    : m_report(&report)
{
    const std::string message = load_program_string(report.GetMessageNumber());
    if (message.empty())
        m_text = std::string(FALLBACK) + "\n" + "Message Parm1:  \t" + first + "\n" + "Message Parm2:  \t" + second;
    else
        m_text = fill_inserts(message, first, &second);
    WriteErrorLog();
    ShowText();
}

void CMessageText::ShowText()
{
    ShowMessageBox(0, m_text.c_str(), nullptr, BOX_OK | BOX_ICONSTOP, m_report->GetMessageNumber());
}

void CMessageText::ShowById(std::uint16_t message)
{
    const std::string text = load_program_string(message);
    ShowMessageBox(0, text.c_str(), nullptr, BOX_OK | BOX_ICONSTOP, message);
}
