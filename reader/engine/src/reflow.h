// Reflow: the formatted lines of a paragraph joined in an accumulator and
// broken anew at the view's width, measured word by word by the window
// layer's callback, into the view's display-line cache.
#pragma once

#include "engine_objects.h"
#include "line_cache.h"

BKRC BkAppendRecord(ViewObject& view, BKREFLOW& reflow, BKREADSTATE& read);
BKRC BkProduceLine(ViewObject& view, BKLINECACHE& cache, std::int32_t line);
BKRC BkProduceLinesTo(ViewObject& view, BKLINECACHE& cache, std::uint16_t ordinal, std::uint16_t column);
// Makes sure display line n (counted from the view's first line) is in the
// view's cache; a backward fill may replace the cache whole.
BKRC BkFillCache(ViewObject& view, std::int32_t n);
