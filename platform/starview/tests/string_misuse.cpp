// Joins that must not compile (MISUSE 1-3: a number or a character joined to
// a String, which would be pointer arithmetic or a character code), and the
// forms that must (MISUSE 0).
#include "starview/string.h"

void join() {
    String s("Unexpected error ");
#if MISUSE == 0
    s += String(2453u);
    s += ' ';
    (void)(s + String(' ') + " occurred on " + String("SALES"));
#elif MISUSE == 1
    (void)(s + 2453);
#elif MISUSE == 2
    s += 2453;
#elif MISUSE == 3
    (void)(s + ' ');
#endif
}
