// Decoder of bi-level pictures coded with the facsimile run-length codes
// (one- and two-dimensional rows, end-of-line codes with tag bits) into packed
// rows of one bit per pixel. Resumable: each call runs until it needs more
// input, room for output, or reaches the end, and leaves a status.
#pragma once

#include <cstdint>

// Statuses left in DecoderContext::status.
enum DecodeStatus : std::uint16_t {
    DECODE_STARTED = 0x1F02,
    DECODE_NEED_INPUT = 0x2000,
    DECODE_ROWS_READY = 0x1500,
    DECODE_END_OF_IMAGE = 0x9F00,
    DECODE_ERR_NO_INPUT = 0x8008,
    DECODE_ERR_CHUNK_TOO_LONG = 0x800B,
    DECODE_ERR_OUTPUT_OFFSET = 0x8F08,
    DECODE_ERR_EOL_POSITION = 0x8F09,
    DECODE_ERR_ROW_TOO_LONG = 0x8F0C,
    DECODE_ERR_ROW_END = 0x8F0D,
    DECODE_ERR_INVALID_CODE = 0x8F0E,
    DECODE_ERR_INVALID_UNCOMPRESSED = 0x8F0F,
    DECODE_ERR_DATA_AFTER_EOLS = 0x8F10,
    DECODE_ERR_OUTPUT_FULL = 0x8508,
    DECODE_ERR_IMAGE_TOO_WIDE = 0x8509,
    DECODE_ERR_CAPACITY = 0x850F,
    DECODE_ERR_CHANGE_ORDER = 0x8510,
};

// The interface record at the head of the decoder's work area: the fields the
// caller reads and sets between calls, with the meaning and width it relies
// on. Only CreateDecoderContext makes one, as the first part of a work area
// that also holds the decoder's own state and the output area; the record is
// neither built nor copied by a caller.
struct DecoderContext {
    std::uint16_t output_offset { 9392 };    // below 2,964 is refused
    std::uint16_t status { 0 };
    std::uint16_t record_options { 0x404E }; // cleared when decoding starts
    const std::uint8_t* input { nullptr };   // the current chunk
    std::uint32_t input_position { 0 };      // bytes of the chunk taken
    std::uint32_t input_length { 0 };        // bytes in the chunk, at most 65,536
    std::uint8_t* output { nullptr };        // the output area, inside the work area
    std::uint32_t output_count { 0 };        // bytes of rows not yet taken
    std::uint32_t output_capacity { 0 };     // bytes the area may hold before a pause
    std::uint16_t change_list_offsets[2] { 1200, 5296 };
    std::uint16_t row_length { 0 };          // bytes per output row, whole 32-bit words
    std::uint8_t white_is_one { 0 };         // 1: white runs become 1 bits

    DecoderContext(const DecoderContext&) = delete;
    DecoderContext& operator=(const DecoderContext&) = delete;

protected:
    DecoderContext() = default;
    ~DecoderContext() = default;
};

// The work area for an image of this width, zero-filled, its record filled
// in; null when the width is 0 or memory cannot be had.
DecoderContext* CreateDecoderContext(std::uint16_t width, std::uint8_t white_is_one);
// One call: runs until more input, room for output or the end is needed, and
// leaves the status in the record.
void DecodeImageChunk(DecoderContext* context);
// Frees the whole work area; the record and the output area go with it.
void FreeDecoderContext(DecoderContext* context);
