// The character-stream printer's writer: the text runs of each page put in
// reading order, placed in 10-per-inch columns, pages parted by form feeds,
// written as a DOS text file in the OEM code page.
#include "gdi/print_job.h"

#include "win/dos.h"
#include "win/kernel.h"

#include <algorithm>
#include <map>

namespace gdi {

namespace {

// Turns a print job's text runs into plain lines of a DOS text file; drawing calls for fills,
// lines and images are accepted and dropped. While a page is open, text() files each run under its
// exact baseline y, and end_page() flattens those lines from top to bottom into one text that
// grows over the whole job. Nothing is written until finish(), which converts that text and saves
// it in one go.
constexpr int DOTS_PER_COLUMN = 30; // 10 characters per inch at 300 dpi

class TextWriter : public DocumentWriter {
public:
    explicit TextWriter(std::string dos_path) : m_path(std::move(dos_path)) {}

    bool begin(const std::string&) override { return true; }
    bool start_page() override {
        m_lines.clear();
        return true;
    }
    bool end_page() override {
        if (m_pages++ > 0)
            m_text += '\f';
        for (auto& [y, runs] : m_lines) {
            std::sort(runs.begin(), runs.end());
            std::string line;
            for (const auto& [x, text] : runs) {
                // Integer division picks the column: x = 95 gives 3, and a negative x is clamped
                // to 0. When the line already reaches that column, a single space parts the runs,
                // so text is pushed right rather than overwritten.
                std::size_t column = static_cast<std::size_t>(std::max(0, x / DOTS_PER_COLUMN));
                if (line.size() < column)
                    line.append(column - line.size(), ' ');
                else if (!line.empty())
                    line += ' ';
                line += text;
            }
            m_text += line + '\n';
        }
        m_lines.clear();
        return true;
    }
    bool finish() override {
        // end_page() empties the lines, so some remain here only when text arrived after the last
        // end_page(); they become the final page.
        if (!m_lines.empty())
            end_page();
        std::string oem(m_text.size(), '\0');
        AnsiToOemBuff(m_text.data(), oem.data(), static_cast<UINT>(m_text.size()));
        return dos::write_text_file(m_path, oem) == dos::ERR_OK;
    }
    void discard() override { m_lines.clear(); }

    void fill(const win::Region&, std::uint32_t) override {}
    void line(POINT, POINT, std::uint32_t, int, const win::Region&) override {}
    void image(const RECT&, const Framebuffer&, POINT, const win::Region&) override {}
    void text(const TextRun& run, const win::Region&) override {
        m_lines[run.baseline.y].emplace_back(run.baseline.x, run.text);
    }

private:
    std::string m_path;
    std::string m_text;
    int m_pages { 0 };
    std::map<int, std::vector<std::pair<int, std::string>>> m_lines;
};

} // namespace

std::unique_ptr<DocumentWriter> make_text_writer(std::string dos_path) {
    return std::make_unique<TextWriter>(std::move(dos_path));
}

} // namespace gdi
