// The display-line cache of a reflowed view.
#include "line_cache.h"

void LineCacheDeleter::operator()(BKLINECACHE* cache) const {
    delete cache;
}

LineCachePtr BkCreateLineCache() {
    return LineCachePtr(new BKLINECACHE());
}

void BkResetLineCache(BKLINECACHE& cache) {
    cache.lines.clear();
    cache.first_line = BK_CACHE_EMPTY;
    cache.read = BKREADSTATE {};
    cache.reflow = BKREFLOW {};
}

std::unique_ptr<BKCACHEDLINE> BkSpareCachedLine(BKLINECACHE& cache) {
    if (cache.lines.size() < BK_CACHE_LINES)
        return std::make_unique<BKCACHEDLINE>();
    std::unique_ptr<BKCACHEDLINE> line = std::move(cache.lines.front());
    cache.lines.pop_front();
    ++cache.first_line;
    return line;
}

void BkAddCachedLine(BKLINECACHE& cache, std::int32_t line, std::unique_ptr<BKCACHEDLINE> record) {
    if (cache.lines.empty())
        cache.first_line = line;
    if (cache.lines.size() >= BK_CACHE_LINES) {
        cache.lines.pop_front();
        ++cache.first_line;
    }
    cache.lines.push_back(std::move(record));
}

BKRC BkGetCachedLine(const BKLINECACHE& cache, std::int32_t n, const BKCACHEDLINE** out) {
    *out = nullptr;
    if (cache.lines.empty() || n < cache.first_line ||
        n - cache.first_line >= static_cast<std::int32_t>(cache.lines.size()))
        return BKRC_ABSENT;
    *out = cache.lines[static_cast<std::size_t>(n - cache.first_line)].get();
    return BKRC_OK;
}

void BkSetCacheFirstLine(BKLINECACHE& cache, std::int32_t line) {
    cache.first_line = line;
}
