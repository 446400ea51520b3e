// Record-mode display lines: each topic line formatted from its records,
// and, while lines are asked one after another, the lines that follow laid
// out ahead in the same pass and handed out from there.
#pragma once

#include "engine_objects.h"

// Record-mode line N of the view, the document standing at the view's
// place. When N follows the line handed out last, the lines after it are
// laid out too (as many again as last time, up to the batch's size); the
// document is then put back after line N's records, where the line alone
// leaves it.
BKRC BkRecordModeLine(ViewObject& view, std::int32_t n, BKLINE& out);
// Hands out line N when it was laid out ahead with the line handed out
// before it, the view still stands where that line left it and nothing the
// line shows has changed (topic and its set-up, view flags, search results,
// the topic's kind); the document and the view's place are set as the line
// leaves them. False, with nothing changed, otherwise.
bool BkTakeLaidOutLine(ViewObject& view, std::int32_t n, BKLINE& out);
// Forgets the lines laid out ahead (the topic was set up again).
void BkForgetLaidOutLines(ViewObject& view);
