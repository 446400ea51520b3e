// The Windows 3.1 interface the programs are written against.
#pragma once

#include "win/types.h"
#include "win/kernel.h"
#include "win/profile.h"
#if __has_include("win/user.h")
#include "win/user.h"
#endif
#if __has_include("win/ddeml.h")
#include "win/ddeml.h"
#endif
#if __has_include("win/gdi.h")
#include "win/gdi.h"
#endif
#if __has_include("win/commdlg.h")
#include "win/commdlg.h"
#endif
