// kavit's exit status written to the return-code file of the maintenance
// library (TENDRORC.TMP in the TEMP directory) as kavit ends.
#include "return_code_handback.h"

#include "servane_run.h"

int hand_back_exit_status(int status) {
    // A file that cannot be written leaves GETRETCODE answering "no code",
    // which the caller takes as a failed run: nothing more to do here.
    servane::write_return_code(status);
    return status;
}
