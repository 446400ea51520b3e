// Font: whether a font names the system's monospaced face.
#include "starview/font.h"

#include "win/kernel.h"

bool Font::NamesSystemMonospaced() const {
    return lstrcmpi(m_name, SYSTEM_MONOSPACED_FONT_NAME) == 0;
}
