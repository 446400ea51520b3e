// TRY / CATCH / AND_CATCH / END_CATCH / THROW over C++ exceptions. A caught
// exception is deleted when its handler ends, unless THROW_LAST passes it on;
// exceptions of other classes pass through untouched.
#pragma once

#include "mfc/exceptions.h"

namespace mfc::detail {

// Owns the exception a handler caught until the handler ends.
class CaughtException {
public:
    CaughtException() = default;
    ~CaughtException() { delete m_caught; }
    CaughtException(const CaughtException&) = delete;
    CaughtException& operator=(const CaughtException&) = delete;
    void hold(CException* e) { m_caught = e; }
    void release() { m_caught = nullptr; }

private:
    CException* m_caught { nullptr };
};

} // namespace mfc::detail

#define TRY \
    {       \
        try {
// A handler nested in another names its exception and owner again; that
// shadowing is what THROW_LAST relies on, so the warning is quiet inside.
#define W16_CATCH_CLAUSE(class_name, e)            \
    }                                              \
    catch (class_name * e) {                       \
        ::mfc::detail::CaughtException afx_caught; \
        afx_caught.hold(e);
#define CATCH(class_name, e)                                   \
    _Pragma("GCC diagnostic push")                             \
    _Pragma("GCC diagnostic ignored \"-Wshadow\"")              \
    W16_CATCH_CLAUSE(class_name, e)
#define AND_CATCH(class_name, e) W16_CATCH_CLAUSE(class_name, e)
#define END_CATCH \
    }             \
    }             \
    _Pragma("GCC diagnostic pop")
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL END_CATCH

#define THROW(e) throw(e)
// Passes the exception being handled on to the next handler out.
#define THROW_LAST()          \
    do {                      \
        afx_caught.release(); \
        throw;                \
    } while (false)
