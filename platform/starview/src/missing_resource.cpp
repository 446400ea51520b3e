// The report of a missing resource and the handler that receives it: at
// start, a box and standard error, then the end of the program.
#include "starview/missing_resource.h"

#include "win/user.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void end_program(const MissingResource& missing) {
    std::fprintf(stderr, "%s\n", missing.Text().c_str());
    MessageBox(0, missing.Text().c_str(), "Resource not found", MB_OK | MB_ICONHAND | MB_TASKMODAL);
    std::exit(MISSING_RESOURCE_EXIT);
}

MissingResourceHandler& installed() {
    static MissingResourceHandler handler = end_program;
    return handler;
}

} // namespace

std::string MissingResource::Text() const {
    return "Resource " + std::string(ResourceTypeName(type)) + " " + std::to_string(id) + " not found in " +
           (module.empty() ? std::string("the program") : module) + ".";
}

MissingResourceHandler SetMissingResourceHandler(MissingResourceHandler handler) {
    MissingResourceHandler previous = std::move(installed());
    installed() = handler ? std::move(handler) : MissingResourceHandler(end_program);
    return previous;
}

void ReportMissingResource(const MissingResource& missing) {
    installed()(missing);
}
