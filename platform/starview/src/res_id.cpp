// ResId: giving an id the kind it is looked up as.
#include "starview/res_id.h"

ResId ResId::As(ResourceType type) const {
    ResId typed = *this;
    // A derived class (an OK button) sets its kind before its base (a push
    // button) does, and the most derived kind is the one looked up.
    if (typed.m_type == ResourceType::none)
        typed.m_type = type;
    return typed;
}
