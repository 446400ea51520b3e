// The program's WinMain when it is written with the class library: kept in
// a file of its own so only programs that need an entry take it.
#include "mfc/win_app.h"

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
