// The shell's calls (dropped files), as programs include them by their
// classic name.
#pragma once

#include "win/shell.h"
