// Bi-level pictures: a PBM reader and the T.4 (Group 3 facsimile) coding in
// which books store them, wrapped in the picture layout the book window reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace librane {

struct BilevelImage {
    std::uint32_t width { 0 };
    std::uint32_t height { 0 };
    std::vector<std::vector<bool>> rows; // true = black
};

// Plain (P1) or raw (P4) PBM; false with a message when malformed.
bool read_pbm(const std::string& bytes, BilevelImage& image, std::string& error);

// One-dimensional rows, an end-of-line code (with tag bit 1) before the
// first row and after every row, five more at the end.
std::string encode_t4(const BilevelImage& image);

// The picture data of kind I: 40 bytes, the 32-byte image header, then the
// coded rows in chunks with 8-byte headers.
std::string bilevel_picture_data(const BilevelImage& image);

} // namespace librane
