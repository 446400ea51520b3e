// The construction and destruction traces every interpreter class shares.
#include "interp/kav_base.h"

void KavBase::TraceCtor(WORD component, const char* what) const {
    if (KitBase::Traced(component))
        SigEvent(ECAT_DEBUG, component, IDM_OBJCTOR, 2, dat_objid, dat_pchar, what ? what : "");
}

void KavBase::TraceDtor(WORD component) const {
    if (KitBase::Traced(component))
        SigEvent(ECAT_DEBUG, component, IDM_OBJDTOR, 1, dat_objid);
}
