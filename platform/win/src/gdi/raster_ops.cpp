// The raster-operation routine: one template evaluated at compile time for
// each of the 256 codes, so every code costs what its own expression costs.
#include "gdi/raster_ops.h"

#include <array>
#include <utility>

namespace gdi {

namespace {

constexpr std::uint32_t PIXEL_MASK = 0x00FFFFFF;

template <unsigned R>
inline std::uint32_t eval(std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    // Bit k of R is the result where pattern, source and destination bits
    // are (k>>2 & 1, k>>1 & 1, k & 1).
    std::uint32_t r = 0;
    if constexpr ((R & 0x01) != 0) r |= ~p & ~s & ~d;
    if constexpr ((R & 0x02) != 0) r |= ~p & ~s & d;
    if constexpr ((R & 0x04) != 0) r |= ~p & s & ~d;
    if constexpr ((R & 0x08) != 0) r |= ~p & s & d;
    if constexpr ((R & 0x10) != 0) r |= p & ~s & ~d;
    if constexpr ((R & 0x20) != 0) r |= p & ~s & d;
    if constexpr ((R & 0x40) != 0) r |= p & s & ~d;
    if constexpr ((R & 0x80) != 0) r |= p & s & d;
    return r & PIXEL_MASK;
}

template <unsigned R>
void row(std::uint32_t* dst, const std::uint32_t* src, std::uint32_t pat, int count) {
    constexpr bool uses_src = rop_uses_source(static_cast<BYTE>(R));
    for (int i = 0; i < count; ++i) {
        std::uint32_t s = 0;
        if constexpr (uses_src)
            s = src[i];
        dst[i] = eval<R>(pat, s, dst[i]);
    }
}

template <unsigned R>
std::uint32_t pixel(std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    return eval<R>(p, s, d);
}

template <std::size_t... I>
constexpr std::array<RopRow, 256> row_table(std::index_sequence<I...>) {
    return { &row<static_cast<unsigned>(I)>... };
}

using PixelFn = std::uint32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t);
template <std::size_t... I>
constexpr std::array<PixelFn, 256> pixel_table(std::index_sequence<I...>) {
    return { &pixel<static_cast<unsigned>(I)>... };
}

constexpr auto ROWS = row_table(std::make_index_sequence<256>());
constexpr auto PIXELS = pixel_table(std::make_index_sequence<256>());

} // namespace

RopRow rop_row(BYTE index) { return ROWS[index]; }

std::uint32_t apply_rop(BYTE index, std::uint32_t pat, std::uint32_t src, std::uint32_t dst) {
    return PIXELS[index](pat, src, dst);
}

BYTE rop2_index(int rop2) {
    // R2_x is 1 + a 4-bit table over (pen, destination): bit (P*2 + D) of
    // (x - 1) is the result. Spread it over the source bit to a ternary code.
    unsigned t = static_cast<unsigned>(rop2 - 1) & 0x0F;
    unsigned out = 0;
    for (unsigned k = 0; k < 8; ++k) {
        unsigned p = (k >> 2) & 1, d = k & 1;
        if ((t >> (p * 2 + d)) & 1)
            out |= 1u << k;
    }
    return static_cast<BYTE>(out);
}

} // namespace gdi
