// The kit's trace convention.
#include "trace.h"

#include "kit/text_line.h"

namespace kit_trace {

std::string Args(std::initializer_list<std::string> args) {
    std::string out;
    for (const std::string& a : args) {
        if (!out.empty())
            out += '|';
        out += a;
    }
    // Two arguments "a" and "1" give "a|1"; an empty list gives "void", so the insert is not
    // blank.
    return out.empty() ? "void" : out;
}

void Ctor(const KitBase& obj, WORD component, const char* argument) {
    // The number before the inserts counts them, not the C++ arguments: here the object and one
    // text. Each dat_pchar announces the pointer after it, and the two must be kept in step.
    obj.SigEvent(ECAT_DEBUG, component, KDM_OBJCTOR, 2, dat_objid, dat_pchar, argument ? argument : TextLine::NULLREP);
}

void Dtor(const KitBase& obj, WORD component) { obj.SigEvent(ECAT_DEBUG, component, KDM_OBJDTOR, 1, dat_objid); }

void Entry(const KitBase& obj, WORD component, std::string_view name, const std::string& args) {
    // Dots after the name mark an entry and dots before it an exit, since both use KDM_FUNCCALL.
    const std::string call = std::string(name) + "...";
    // No result exists yet on entry, so dat_ellip takes the fourth place, where Exit puts the
    // result text.
    obj.SigEvent(ECAT_DEBUG, component, KDM_FUNCCALL, 4, dat_objid, dat_pchar, call.c_str(), dat_pchar, args.c_str(),
                 dat_ellip);
}

void Exit(const KitBase& obj, WORD component, std::string_view name, const std::string& args,
          const std::string& result) {
    const std::string call = "..." + std::string(name);
    obj.SigEvent(ECAT_DEBUG, component, KDM_FUNCCALL, 4, dat_objid, dat_pchar, call.c_str(), dat_pchar, args.c_str(),
                 dat_pchar, result.c_str());
}

void BinaryOp(const KitBase& obj, WORD component, const char* op, const char* right, const std::string& result) {
    obj.SigEvent(ECAT_DEBUG, component, KDM_BINARYOP, 4, dat_objid, dat_pchar, op, dat_pchar,
                 right ? right : TextLine::NULLREP, dat_pchar, result.c_str());
}

void BinaryOpActual(const KitBase& obj, WORD component, const char* left, const char* op, const char* right,
                    const std::string& result) {
    // The left text takes the place that the object has in BinaryOp, so the count stays 4.
    obj.SigEvent(ECAT_DEBUG, component, KDM_BINARYOP, 4, dat_pchar, left, dat_pchar, op, dat_pchar, right, dat_pchar,
                 result.c_str());
}

} // namespace kit_trace
