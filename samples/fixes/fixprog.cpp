// fixprog: the sample fix program. "FIXPROG PATH" writes a line saying the
// fix was applied to the DOS text file PATH and ends with exit status 0.
#include "win/dos.h"
#include "win/user.h"

#include <string>

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    std::string path(cmdLine ? cmdLine : "");
    while (!path.empty() && path.back() == ' ')
        path.pop_back();
    if (path.empty())
        return 1;
    return dos::write_text_file(path, "Sample fix applied.\n") == dos::ERR_OK ? 0 : 1;
}
