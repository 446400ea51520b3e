// The display-line cache of a reflowed view.
#include "line_cache.h"

// Creates, empties and frees a view's cache of laid-out lines, and renumbers its first line.
void LineCacheDeleter::operator()(BKLINECACHE* cache) const {
    delete cache;
}

LineCachePtr BkCreateLineCache() {
    return LineCachePtr(new BKLINECACHE());
}

void BkResetLineCache(BKLINECACHE& cache) {
    cache.oldest = 0;
    // The ring's slots keep their old text and buffers; a count of 0 alone hides them from
    // BkGetCachedLine.
    cache.lines = 0;
    cache.checkpoints_allowed = false;
    cache.lines_since_checkpoint = 0;
    cache.failed_ahead = false;
    cache.first_line = BK_CACHE_EMPTY;
    cache.read = BKREADSTATE {};
    cache.reflow = BKREFLOW {};
}

void BkSetCacheFirstLine(BKLINECACHE& cache, std::int32_t line) {
    cache.first_line = line;
}
