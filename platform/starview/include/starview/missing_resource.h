// The failure for a resource id that does not exist: a report naming the
// resource, its kind and its module, then the end of the program.
#pragma once

#include "starview/resource_type.h"

#include <cstdint>
#include <functional>
#include <string>

struct MissingResource {
    ResourceType type{ ResourceType::none };
    std::uint16_t id{ 0 };
    std::string module; // "KELVANW.DLL", "KAVIW.EXE"

    // "Resource push button 90 not found in KELVANW.DLL."
    std::string Text() const;
};

// The program's exit status after a missing resource was reported.
constexpr int MISSING_RESOURCE_EXIT = 1;

// Receives every report. The one installed at start writes the text to
// standard error and ends the program with MISSING_RESOURCE_EXIT; the window
// layer shows it in a box first. A handler that returns lets the lookup
// answer nothing (an empty string, no control). Returns the previous handler;
// an empty one reinstalls the start handler.
using MissingResourceHandler = std::function<void(const MissingResource&)>;
MissingResourceHandler SetMissingResourceHandler(MissingResourceHandler handler);

// Reports through the installed handler.
void ReportMissingResource(const MissingResource& missing);
