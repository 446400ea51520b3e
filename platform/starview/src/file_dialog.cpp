// FileDialog through GetOpenFileName: the path's directory is where it opens,
// its name the proposed file; the chosen filter is kept.
#include "starview/file_dialog.h"

#include "starview/window.h"
#include "win/commdlg.h"

#include <string>

// An unknown name leaves the current filter as it is; among equal names the last one wins.
void FileDialog::SetCurFilter(const String& name) {
    for (std::size_t i = 0; i < m_filters.size(); ++i)
        if (m_filters[i].first == name)
            m_current = i;
}

String FileDialog::GetCurFilter() const { return m_current < m_filters.size() ? m_filters[m_current].first : String(); }

short FileDialog::Execute() {
    std::string filter;
    // Builds the list as name, zero, mask, zero for each filter, with one more zero to end it:
    // Text, *.txt becomes Text\0*.txt\0\0.
    for (const auto& [name, mask] : m_filters) {
        filter += name.GetStr();
        filter += '\0';
        filter += mask.GetStr();
        filter += '\0';
    }
    filter += '\0';
    std::string path(m_path.GetStr());
    std::string directory, file = path;
    if (std::size_t slash = path.find_last_of("\\/:"); slash != std::string::npos) {
        directory = path.substr(0, slash + 1);
        file = path.substr(slash + 1);
    }
    char buffer[260] = {};
    // copy writes no terminator; the zeroed buffer and the limit of 259 characters supply it.
    file.copy(buffer, sizeof buffer - 1);
    OPENFILENAME ofn {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_parent ? m_parent->GetHandle() : 0;
    ofn.lpstrFilter = m_filters.empty() ? nullptr : filter.c_str();
    // The dialog counts filters from 1, m_current from 0.
    ofn.nFilterIndex = static_cast<DWORD>(m_current + 1);
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    ofn.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    // On cancel or failure the path and filter keep their values.
    if (!GetOpenFileName(&ofn))
        return 0;
    m_path = buffer;
    if (ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= m_filters.size())
        m_current = ofn.nFilterIndex - 1;
    return 1;
}
