// The resource module of the process's class library.
#include "mfc/module_state.h"

static HINSTANCE g_resource_instance = 0; // 0 names the program

HINSTANCE AfxGetResourceHandle() { return g_resource_instance; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { g_resource_instance = hInstResource; }
