// CObList: a list of objects (not owned) in the order they were added.
#pragma once

#include "mfc/node_list.h"
#include "mfc/object.h"

class CObList : public CObject, public mfc::detail::NodeList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    // Nodes are taken nBlockSize at a time.
    explicit CObList(int nBlockSize = 10) : NodeList(nBlockSize) {}
};
