// CPtrList: a list of untyped pointers (not owned) in the order they were added.
#pragma once

#include "mfc/node_list.h"
#include "mfc/object.h"

class CPtrList : public CObject, public mfc::detail::NodeList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    // Nodes are taken nBlockSize at a time.
    explicit CPtrList(int nBlockSize = 10) : NodeList(nBlockSize) {}
};
