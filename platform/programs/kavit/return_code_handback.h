// Hands kavit's exit status to the maintenance library, so that a fix run
// that started kavit can read the code after kavit has ended.
#pragma once

// Writes `status` where the maintenance library's GETRETCODE reads it and
// returns it unchanged.
int hand_back_exit_status(int status);
