// The caller's loop: feed chunks on 0x2000, take rows on 0x1500, and take
// whatever the output area holds when the decoder stops.
#include "decode_driver.h"

#include "bookwin/bilevel_decoder.h"

#include <algorithm>

namespace t4test {

// Plays the decoder's caller from creation to release: each DecodeImageChunk call leaves a status
// in the context, and that status picks the next step. Input is lent as a pointer into the stream,
// while output is copied out before its count returns to zero. expected_rows packs a bitmap into
// the same row layout, so that tests can compare bytes.
DecodeRun decode(const std::vector<std::uint8_t>& stream, const DecodeSetup& setup)
{
    DecodeRun result;
    DecoderContext* context = CreateDecoderContext(setup.width, setup.white_is_one);
    if (context == nullptr)
        return result;
    result.row_length = context->row_length;
    if (setup.one_row_capacity)
        context->output_capacity = context->row_length;
    std::size_t offset = 0;
    auto take_output = [&] {
        result.rows.insert(result.rows.end(), context->output, context->output + context->output_count);
        context->output_count = 0;
    };
    // A broken decoder must not hang the test.
    for (std::size_t calls = 0; calls < 50'000'000; ++calls) {
        DecodeImageChunk(context);
        const std::uint16_t status = context->status;
        // Repeated requests for input are recorded once, so one-byte chunks do not flood the list;
        // other statuses are kept each time.
        if (result.statuses.empty() || result.statuses.back() != status || status != DECODE_NEED_INPUT)
            result.statuses.push_back(status);
        if (status == DECODE_NEED_INPUT) {
            // Past the end of the stream the size becomes 0, and that empty chunk tells the
            // decoder that no more input will come.
            const std::size_t size = std::min(setup.chunk, stream.size() - std::min(offset, stream.size()));
            context->input = stream.data() + std::min(offset, stream.size());
            context->input_length = static_cast<std::uint32_t>(size);
            context->input_position = 0;
            offset += size;
        } else if (status == DECODE_ROWS_READY) {
            take_output();
        } else if (status != DECODE_STARTED) {
            // Rows finished before the end or an error are still waiting in the output area.
            take_output();
            break;
        }
    }
    result.status = context->status;
    FreeDecoderContext(context);
    return result;
}

std::vector<std::uint8_t> expected_rows(const Bitmap& bitmap, std::uint16_t row_length, bool white_is_one)
{
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(row_length) * bitmap.height, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const bool white = bitmap.at(x, y) == 0;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            if (white == white_is_one)
                rows[static_cast<std::size_t>(y) * row_length + static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
    }
    return rows;
}

} // namespace t4test
