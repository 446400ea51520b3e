// Stored bytes widened to book units: on a processor with AVX2 in steps
// chosen by the run's length, elsewhere sixteen bytes a step; and copied
// as bytes for the narrow read.
#include "widen_units.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace librane {

namespace {

// A block of N bytes widened to N units; the compiler does it in a few
// vector instructions.
template <std::size_t Bytes>
struct VectorBlock;
#define LIBRANE_VECTOR_BLOCK(n)                                                            \
    template <>                                                                            \
    struct VectorBlock<n> {                                                                \
        static constexpr std::size_t N = n;                                                \
        typedef unsigned char bytes __attribute__((vector_size(n)));                        \
        typedef std::uint16_t units __attribute__((vector_size(2 * n)));                    \
        static void widen(const unsigned char* from, std::uint16_t* to) {                  \
            bytes in;                                                                      \
            std::memcpy(&in, from, n);                                                     \
            const units out = __builtin_convertvector(in, units);                          \
            std::memcpy(to, &out, sizeof out);                                             \
        }                                                                                  \
    };
LIBRANE_VECTOR_BLOCK(16)

// Sixteen bytes a step, the last step ending at the last byte (overlapping
// the one before). Without AVX2 a block costs two unpacks and two stores,
// and the copy by class below (up to twice the stores the record needs)
// measured slower than this.
LBRRC widen_plain(const unsigned char* from, std::size_t count, std::uint16_t* to) {
    using Step = VectorBlock<16>;
    if (count < Step::N) {
        for (std::size_t i = 0; i < count; ++i)
            to[i] = from[i];
        return LBR_OK;
    }
    for (std::size_t i = 0; i + Step::N < count; i += Step::N)
        Step::widen(from + i, to + i);
    Step::widen(from + count - Step::N, to + count - Step::N);
    return LBR_OK;
}

// The version the processor runs: the plain one until the library's start
// has asked the processor (so that it is right from the first call), then
// the fastest it has.
using Widen = LBRRC (*)(const unsigned char*, std::size_t, std::uint16_t*);
Widen g_widen = widen_plain;

#if defined(__x86_64__)
LIBRANE_VECTOR_BLOCK(8)
LIBRANE_VECTOR_BLOCK(4)

// Widens Count blocks from the start of the run and as many ending at its
// last byte (overlapping them where the run is shorter): a run of more
// than Count blocks and at most twice that many costs the same straight
// code whatever its length.
template <class Block, std::size_t Count>
void widen_ends(const unsigned char* from, std::size_t count, std::uint16_t* to) {
    const std::size_t tail = count - Block::N * Count;
    for (std::size_t b = 0; b < Count; ++b) {
        Block::widen(from + Block::N * b, to + Block::N * b);
        Block::widen(from + tail + Block::N * b, to + tail + Block::N * b);
    }
}

// Bytes to units by the class of the run's length, so that the length
// costs no loop of its own and lines of about the same length take the same
// branches (a loop over the length's steps mispredicts its end whenever the
// number of steps changes from one line to the next). Worth it where a
// block is one instruction and one store.
template <class Block>
void widen_by_class(const unsigned char* from, std::size_t count, std::uint16_t* to) {
    static_assert(Block::N == 16);
    if (count > 64)
        count > 128 ? widen_ends<Block, 8>(from, count, to) : widen_ends<Block, 4>(from, count, to);
    else if (count > 16)
        count > 32 ? widen_ends<Block, 2>(from, count, to) : widen_ends<Block, 1>(from, count, to);
    else if (count >= 4)
        count >= 8 ? widen_ends<VectorBlock<8>, 1>(from, count, to) : widen_ends<VectorBlock<4>, 1>(from, count, to);
    else
        for (std::size_t i = 0; i < count; ++i)
            to[i] = from[i];
}

// Where the processor has AVX2, sixteen bytes widen to sixteen units in one
// instruction and one store. (Flattened, so that the blocks are widened
// inside it, with its instructions.)
struct Avx2Block {
    static constexpr std::size_t N = 16;
    [[gnu::target("avx2")]] static void widen(const unsigned char* from, std::uint16_t* to) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from))));
    }
};

// (Its code starts a cache line, as the record read's does.)
[[gnu::target("avx2"), gnu::flatten, gnu::aligned(64)]] LBRRC widen_avx2(const unsigned char* from, std::size_t count,
                                                        std::uint16_t* to) {
    widen_by_class<Avx2Block>(from, count, to);
    return LBR_OK;
}

[[gnu::constructor]] void choose_widen() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        g_widen = widen_avx2;
}
#endif
#undef LIBRANE_VECTOR_BLOCK

} // namespace

LBRRC widen_units(const unsigned char* from, std::size_t count, std::uint16_t* to) {
    return g_widen(from, count, to);
}

LBRRC copy_record_bytes(const unsigned char* from, std::size_t count, std::uint8_t* to) {
    copy_bytes_exactly(from, count, to);
    return LBR_OK;
}

} // namespace librane
