// NETAPI.DLL held for the length of one operation: loaded from the program's
// directory (the load-failure box when it is not there), its entries found
// by selector, and released when the operation has its answer.
#pragma once

#include "win/types.h"

namespace kelvan {

class NetApiLibrary {
public:
    NetApiLibrary();
    ~NetApiLibrary();
    NetApiLibrary(const NetApiLibrary&) = delete;
    NetApiLibrary& operator=(const NetApiLibrary&) = delete;

    bool Loaded() const { return m_instance > 32; }
    // The entry of a selector as its type, null when the library or the entry
    // is missing. Valid only while this object lives.
    template <class Proc> Proc Entry(unsigned selector) const { return reinterpret_cast<Proc>(Find(selector)); }
    // Hands the load (or LoadLibrary's error value) to the caller.
    HINSTANCE Release();

private:
    FARPROC Find(unsigned selector) const;

    HINSTANCE m_instance { 0 };
};

} // namespace kelvan
