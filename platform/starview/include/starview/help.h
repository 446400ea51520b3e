// Help: the application's help file and the help shown for a context.
#pragma once

#include "starview/string.h"

#include <cstdint>

class Help {
public:
    Help() = default;
    virtual ~Help() = default;
    void SetHelpFile(const String& file) { m_file = file; }
    const String& GetHelpFile() const { return m_file; }
    // Shows the help of a context in the help file; false when the help
    // program cannot show it.
    virtual bool Start(std::uint32_t context);

private:
    String m_file;
};
