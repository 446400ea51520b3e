// Checks of 896-byte object records against their expected bytes.
#pragma once

#include "book_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>

// Expected bytes at offsets; every other byte of the record must be 0.
inline void expect_record(const BKOBJECT& object, const std::map<std::size_t, std::string>& fields) {
    std::array<std::uint8_t, BKOBJECT::size> expected {};
    for (const auto& [at, bytes] : fields)
        std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = 0; i < BKOBJECT::size; ++i)
        EXPECT_EQ(object.bytes[i], expected[i]) << "byte " << i;
}

inline std::string u16(std::uint16_t v) {
    return std::string { static_cast<char>(v & 0xFF), static_cast<char>(v >> 8) };
}

// Book text (one unit per character) as its little-endian bytes.
inline std::string units(const std::string& text) {
    std::string out;
    for (char c : text)
        out += u16(static_cast<unsigned char>(c));
    return out;
}
