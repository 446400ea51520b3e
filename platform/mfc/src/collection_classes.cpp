// The run-time classes of the lists and arrays, and the fault a bad index
// raises.
#include "mfc/ob_array.h"
#include "mfc/ob_list.h"
#include "mfc/ptr_array.h"
#include "mfc/ptr_list.h"
#include "mfc/string_array.h"
#include "mfc/string_list.h"
#include "mfc/word_array.h"

#include <stdexcept>

IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CStringList, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CWordArray, CObject)
IMPLEMENT_DYNAMIC(CStringArray, CObject)

void mfc::detail::collection_fault(const char* what) { throw std::out_of_range(what); }
