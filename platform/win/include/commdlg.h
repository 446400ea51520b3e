// The common dialogs, as programs include them by their classic name.
#pragma once

#include "win/commdlg.h"
