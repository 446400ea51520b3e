// Building the report text of a failure.
#include "common/error_report.h"

#include <vector>

namespace {

// Builds the text of a failure report from a time stamp, two strings of the program's string table
// and the values given to the constructor. Identity and clock are shared by the whole process in
// function-local statics, so a report uses whichever was set last. The book report extends the
// base text in the same m_report_text.
ReportIdentity& identity()
{
    static ReportIdentity current = BOOK_WINDOW_REPORTS;
    return current;
}

std::time_t system_clock()
{
    return std::time(nullptr);
}

ReportClock& clock_routine()
{
    static ReportClock current = system_clock;
    return current;
}

std::string load_program_string(UINT id)
{
    std::vector<char> buffer(1024);
    const int n = LoadString(0, id, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

} // namespace

void SetReportIdentity(const ReportIdentity& which) { identity() = which; }
const ReportIdentity& GetReportIdentity() { return identity(); }
// A null clock brings the system clock back, so GetReportText has a routine to call.
void SetReportClock(ReportClock clock) { clock_routine() = clock ? clock : system_clock; }

// The header strings are loaded once, here, while the time is read on each GetReportText call.
// source_file is kept as a pointer and must outlive the report.
CErrorReport::CErrorReport(std::uint16_t message, const char* source_file, std::int16_t line, std::uint16_t class_string,
    std::int16_t return_code)
    : m_message(message)
    , m_source_file(source_file)
    , m_line(line)
    , m_header(load_program_string(20000) + "\n" + load_program_string(class_string))
    , m_return_code(return_code)
{
}

std::string& CErrorReport::GetReportText()
{
    const std::time_t now = clock_routine()();
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[128];
    if (std::strftime(stamp, sizeof stamp, "%A, %B %d, %H:%M:%S, %Y", &local) == 0)
        stamp[0] = '\0';
    m_report_text = std::string(stamp) + "\n" + m_header + "\n"
        + "SubSystemRC     \t" + std::to_string(m_return_code) + "\n"
        + "SourceFile-     \t" + (m_source_file ? m_source_file : "") + "\n"
        + "Line number-    \t" + std::to_string(m_line) + "\n";
    return m_report_text;
}

CBookErrorReport::CBookErrorReport(std::uint16_t message, const char* source_file, std::int16_t line,
    const std::string& parameter, std::int16_t return_code)
    : CErrorReport(message, source_file, line, GetReportIdentity().class_string, return_code)
    , m_parameter(parameter)
{
}

std::string& CBookErrorReport::GetReportText()
{
    // The base call assigns m_report_text afresh, so a second call does not append the parameter
    // twice.
    CErrorReport::GetReportText();
    m_report_text += GetReportIdentity().parameter_label;
    m_report_text += m_parameter;
    return m_report_text;
}
