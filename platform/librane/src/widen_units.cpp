// Stored bytes widened to book units, in steps chosen by the run's length
// and, on x86-64, by whether the processor has AVX2.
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
LIBRANE_VECTOR_BLOCK(8)
LIBRANE_VECTOR_BLOCK(4)
#undef LIBRANE_VECTOR_BLOCK

// Widens Count blocks from the start of the run and as many ending at its
// last byte (overlapping them where the run is shorter): a run of more
// than Count blocks and at most twice that many costs the same straight
// code whatever its length.
template <class Block, std::size_t Count>
void widen_ends(const unsigned char* from, std::size_t count, std::uint16_t* to) {
    const std::size_t tail = count - Block::N * Count;
#pragma GCC unroll 8
    for (std::size_t b = 0; b < Count; ++b) {
        Block::widen(from + Block::N * b, to + Block::N * b);
        Block::widen(from + tail + Block::N * b, to + tail + Block::N * b);
    }
}

// Bytes to units by the class of the run's length, so that the length
// costs no loop of its own and lines of about the same length take the same
// branches (a loop over the length's steps mispredicts its end whenever the
// number of steps changes from one line to the next).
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

#if defined(__x86_64__)
// Where the processor has AVX2, sixteen bytes widen to sixteen units in one
// instruction and one store; the version is chosen when the library is
// loaded. (Flattened, so that the blocks are widened inside it, with its
// instructions.)
struct Avx2Block {
    static constexpr std::size_t N = 16;
    __attribute__((target("avx2"))) static void widen(const unsigned char* from, std::uint16_t* to) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from))));
    }
};

__attribute__((target("avx2"), flatten)) static LBRRC widen_by_processor(const unsigned char* from, std::size_t count,
                                                                  std::uint16_t* to) {
    widen_by_class<Avx2Block>(from, count, to);
    return LBR_OK;
}
#define LIBRANE_DEFAULT_TARGET __attribute__((target("default"), flatten))
#else
#define LIBRANE_DEFAULT_TARGET __attribute__((flatten))
#endif

LIBRANE_DEFAULT_TARGET static LBRRC widen_by_processor(const unsigned char* from, std::size_t count, std::uint16_t* to) {
    widen_by_class<VectorBlock<16>>(from, count, to);
    return LBR_OK;
}
#undef LIBRANE_DEFAULT_TARGET

} // namespace

LBRRC widen_units(const unsigned char* from, std::size_t count, std::uint16_t* to) {
    return widen_by_processor(from, count, to);
}

} // namespace librane
