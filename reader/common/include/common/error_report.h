// Failure reports: what failed, where, with which code and parameter. A
// CMessageText built from a report logs it and shows its message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <ctime>
#include <string>

// Which program reports: the string-table number of its class string and the
// label of the parameter line.
struct ReportIdentity {
    std::uint16_t class_string;
    const char* parameter_label; // padded with blanks to 16 characters and a tab
};
constexpr ReportIdentity BOOK_WINDOW_REPORTS { 20001, "BookFile-       \t" };
constexpr ReportIdentity BOOKSHELF_REPORTS { 20002, "Path-           \t" };

// Set once by the program at start-up; the book window's by default.
void SetReportIdentity(const ReportIdentity& identity);
const ReportIdentity& GetReportIdentity();

// The clock the report's time stamp reads; the system clock by default.
using ReportClock = std::time_t (*)();
void SetReportClock(ReportClock clock);

class CErrorReport {
public:
    // The source file text is not copied: it names the reporting module and
    // must outlive the report (a literal).
    CErrorReport(std::uint16_t message, const char* source_file, std::int16_t line, std::uint16_t class_string,
        std::int16_t return_code);
    virtual ~CErrorReport() = default;

    // Rebuilt from scratch on every call: time stamp, header, return code,
    // source file and line, each line ended by a line feed.
    virtual std::string& GetReportText();

    std::uint16_t GetMessageNumber() const { return m_message; }

protected:
    std::string m_report_text;

private:
    std::uint16_t m_message { 0 };
    const char* m_source_file { nullptr };
    std::int16_t m_line { 0 };
    std::string m_header;
    std::int16_t m_return_code { 0 };
};

class CBookErrorReport : public CErrorReport {
public:
    CBookErrorReport(std::uint16_t message, const char* source_file, std::int16_t line, const std::string& parameter,
        std::int16_t return_code);

    // The base text followed by the parameter line, without a line feed.
    std::string& GetReportText() override;

private:
    std::string m_parameter;
};
