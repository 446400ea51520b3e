// The kit's trace convention: construction, destruction, operation entry
// and exit, and binary operators, each an ECAT_DEBUG message under the
// class's component. Callers test KitBase::Traced first, so that the texts
// are only built when someone listens.
#pragma once

#include "kit/kit_base.h"

#include <string>
#include <string_view>

namespace kit_trace {

// Arguments joined into one insert with a bar between them.
std::string Args(std::initializer_list<std::string> args);

void Ctor(const KitBase& obj, WORD component, const char* argument);
void Dtor(const KitBase& obj, WORD component);
void Entry(const KitBase& obj, WORD component, std::string_view name, const std::string& args);
void Exit(const KitBase& obj, WORD component, std::string_view name, const std::string& args,
          const std::string& result);
void BinaryOp(const KitBase& obj, WORD component, const char* op, const char* right, const std::string& result);
// The second trace of a comparison: both texts and the actual result.
void BinaryOpActual(const KitBase& obj, WORD component, const char* left, const char* op, const char* right,
                    const std::string& result);

// Entry and exit traces of one operation; the argument and result texts are
// only made when the component is traced.
class CallTrace {
public:
    template <typename MakeArgs>
    CallTrace(const KitBase& obj, WORD component, std::string_view name, MakeArgs&& make_args)
        : m_obj(obj), m_component(component), m_name(name), m_on(KitBase::Traced(component)) {
        if (m_on) {
            m_args = make_args();
            Entry(m_obj, m_component, m_name, m_args);
        }
    }
    CallTrace(const CallTrace&) = delete;
    CallTrace& operator=(const CallTrace&) = delete;

    template <typename MakeResult>
    void Exit(MakeResult&& make_result) const {
        if (m_on)
            kit_trace::Exit(m_obj, m_component, m_name, m_args, make_result());
    }

private:
    const KitBase& m_obj;
    WORD m_component;
    std::string_view m_name;
    bool m_on;
    std::string m_args;
};

} // namespace kit_trace
