// The sample program: its one application object; the class library's
// WinMain runs it.
#include "sample_app.h"

CSampleApp theApp;
