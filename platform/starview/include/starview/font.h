// Font: a font described by value (family, pitch, face name, size in points
// as the height); the drawing layer picks the face that matches it.
#pragma once

#include "starview/size.h"
#include "starview/string.h"

#include <cstdint>

enum FontFamily : std::uint8_t { FAMILY_DONTKNOW, FAMILY_SYSTEM };
enum FontPitch : std::uint8_t { PITCH_DONTKNOW, PITCH_FIXED, PITCH_VARIABLE };

// The face name that stands for the system's monospaced face.
constexpr const char* SYSTEM_MONOSPACED_FONT_NAME = "System Monospaced";

class Font {
public:
    Font() = default;

    FontFamily GetFamily() const { return m_family; }
    FontPitch GetPitch() const { return m_pitch; }
    const String& GetName() const { return m_name; }
    const Size& GetSize() const { return m_size; }
    void SetFamily(FontFamily family) { m_family = family; }
    void SetPitch(FontPitch pitch) { m_pitch = pitch; }
    void SetName(const String& name) { m_name = name; }
    void SetSize(const Size& size) { m_size = size; }

    // Whether the face name is SYSTEM_MONOSPACED_FONT_NAME (ignoring case):
    // such a font is drawn with a monospaced face whatever its other fields.
    bool NamesSystemMonospaced() const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    FontFamily m_family{ FAMILY_DONTKNOW };
    FontPitch m_pitch{ PITCH_DONTKNOW };
    String m_name;
    Size m_size;
};
