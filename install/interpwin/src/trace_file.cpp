// The trace file's opening, marks and text-mode writes through the DOS layer,
// so that the boot drive's mapping and CR LF line ends hold.
#include "interpwin/trace_file.h"

#include "interpwin/kav_texts.h"
#include "interpwin/line_ends.h"
#include "kit/drive_path.h"

TraceFile::TraceFile(Clock clock) : m_clock(std::move(clock)), m_path("?:\\KAV.TRA") {
    // The boot drive's letter takes the place of the question mark.
    m_path[0] = BOOTDRIVE();
}

// The text ends in a newline, so a mark built with it is a whole line. %e pads a one-digit day
// with a space.
std::string TraceFile::DateText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
    return text;
}

bool TraceFile::Start() {
    const std::time_t now = m_clock();
    if (bFirstTrace) {
        // Cleared before the open, so even after a failed first start the next one tries the
        // existing file before creating one.
        bFirstTrace = false;
        if (m_file.open(m_path, dos::Access::write, dos::Disposition::create_truncate) != dos::ERR_OK)
            return false;
        Write(std::string(kav_text::TraceStarted) + DateText(now));
        return true;
    }
    if (m_file.open(m_path, dos::Access::write, dos::Disposition::open_existing) != dos::ERR_OK &&
        m_file.open(m_path, dos::Access::write, dos::Disposition::create_truncate) != dos::ERR_OK)
        return false;
    DWORD end = 0;
    // An opened file is positioned at its start; without the seek the new mark would overwrite the
    // earlier trace.
    m_file.seek(0, dos::Origin::end, end);
    Write(std::string(kav_text::TraceRestarted) + DateText(now));
    return true;
}

void TraceFile::Suspend() {
    if (!IsOpen())
        return;
    // The mark must come before the close, since Write ignores text once the file is closed.
    Write("Trace: Suspended - " + DateText(m_clock()));
    m_file.close();
}

void TraceFile::Write(std::string_view text) {
    if (!IsOpen())
        return;
    const std::string out = CrBeforeEveryLf(text);
    m_file.write(out.data(), out.size());
    // Flushed after each write, so the trace does not wait in a buffer if the program stops
    // suddenly.
    m_file.flush();
}
