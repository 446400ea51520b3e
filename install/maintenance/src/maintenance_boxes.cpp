// The maintenance dialog's boxes over the environment library: error style
// 0x10, information and questions 0x2040; each is shown once and deleted.
#include "maintenance_boxes.h"

#include "zelenvw.h"

#include <memory>

namespace tendrow {

namespace {

constexpr WORD ERROR_STYLE = 0x10;
constexpr WORD QUERY_STYLE = 0x2040;

short show(ZelBox* box) {
    std::unique_ptr<ZelBox> owned(box);
    return owned ? owned->Execute() : short { 0 };
}

} // namespace

void EnvironmentBoxes::error(WORD number, const std::string& insert1, const std::string& insert2) {
    show(ZelErrorBox(m_parent, ERROR_STYLE, BOX_CAPTION, number, insert1.c_str(), insert2.c_str(), "", "", "", "",
                     "", "", ""));
}

void EnvironmentBoxes::info(WORD number, const std::string& insert1) {
    show(ZelInfoBox(m_parent, BOX_CAPTION, number, insert1.c_str(), "", "", "", "", "", "", "", ""));
}

bool EnvironmentBoxes::ask(WORD number, const std::string& insert1) {
    return show(ZelQueryBox(m_parent, QUERY_STYLE, BOX_CAPTION, number, insert1.c_str(), "", "", "", "", "", "",
                            "", "")) == ZELBOX_YES;
}

} // namespace tendrow
