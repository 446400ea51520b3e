// FontDialog through ChooseFont: the font's face and size in points in,
// the chosen face, size and pitch out.
#include "starview/font_dialog.h"

#include "starview/window.h"
#include "win/commdlg.h"

#include <cstring>
#include "win/gdi.h"

short FontDialog::Execute() {
    LOGFONT lf {};
    // At most one character less than the field is copied, so the zeroed last one ends the name.
    std::strncpy(lf.lfFaceName, m_font.GetName().GetStr(), sizeof lf.lfFaceName - 1);
    HDC screen = GetDC(0);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    // 12 points at 96 dpi give -16; the minus sign means character height.
    lf.lfHeight = -MulDiv(static_cast<int>(m_font.GetSize().Height()), dpi, 72);
    lf.lfPitchAndFamily = m_font.GetPitch() == PITCH_FIXED ? FIXED_PITCH : DEFAULT_PITCH;
    CHOOSEFONT cf {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = m_parent ? m_parent->GetHandle() : 0;
    cf.lpLogFont = &lf;
    // ChooseFont counts in tenths of a point.
    cf.iPointSize = static_cast<int>(m_font.GetSize().Height() * 10);
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFont(&cf))
        return 0;
    m_font.SetName(lf.lfFaceName);
    // Rounds tenths to whole points: 97 becomes 10 and 104 also 10. Width 0 leaves the width to
    // the font mapper.
    m_font.SetSize(Size(0, (cf.iPointSize + 5) / 10));
    // The low two bits hold the pitch; anything but fixed counts as variable.
    m_font.SetPitch((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH ? PITCH_FIXED : PITCH_VARIABLE);
    return 1;
}
