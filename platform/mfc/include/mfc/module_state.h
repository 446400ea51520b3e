// The module the class library loads resources from: the program unless a
// library or the application names another.
#pragma once

#include "win/types.h"

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
