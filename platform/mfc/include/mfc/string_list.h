// CStringList: a list of texts (copies) in the order they were added.
#pragma once

#include "mfc/node_list.h"
#include "mfc/object.h"
#include "mfc/string.h"

class CStringList : public CObject, public mfc::detail::NodeList<CString, const CString&> {
    DECLARE_DYNAMIC(CStringList)
public:
    // Nodes are taken nBlockSize at a time.
    explicit CStringList(int nBlockSize = 10) : NodeList(nBlockSize) {}
};
