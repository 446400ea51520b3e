// Streams coded by libtiff decode to the bitmaps they were made from, in any
// chunking and with any output pause.
#include "bookwin/bilevel_decoder.h"
#include "decode_driver.h"
#include "t4_test_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace t4test;

namespace {

struct RoundTripCase {
    std::string name;
    Bitmap bitmap;
    EncodeOptions options;
};

std::vector<RoundTripCase> round_trip_cases()
{
    const EncodeOptions two_d { Coding::TwoDimensional, false, 4 };
    const EncodeOptions two_d_fill { Coding::TwoDimensional, true, 2 };
    const EncodeOptions one_d { Coding::OneDimensional, false, 4 };
    const EncodeOptions one_d_fill { Coding::OneDimensional, true, 4 };
    Bitmap black_start = blank_bitmap(33, 3);
    for (int x = 0; x < 9; ++x)
        black_start.pixels[static_cast<std::size_t>(x)] = 1;
    black_start.pixels[33 + 32] = 1;
    return {
        { "tiny_2d", noise_bitmap(8, 2, 50, 1), two_d },
        { "odd_width_1d", noise_bitmap(33, 5, 40, 2), one_d },
        { "black_first_pixel_2d", black_start, two_d_fill },
        { "black_first_pixel_1d", black_start, one_d },
        { "page_2d", page_bitmap(1728, 300, 3), two_d },
        { "page_2d_fill_k2", page_bitmap(1728, 300, 4), two_d_fill },
        { "page_1d_fill", page_bitmap(1728, 120, 5), one_d_fill },
        { "noise_2d", noise_bitmap(200, 60, 30, 6), two_d },
        { "every_run_length_1d", run_ladder_bitmap(5300, 2700), one_d },
        { "every_run_length_2d", run_ladder_bitmap(5300, 2700), two_d_fill },
        { "all_black_2d", noise_bitmap(64, 4, 100, 7), two_d },
    };
}

void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, DecodesToTheBitmapWholeAndByteByByte)
{
    const RoundTripCase& c = GetParam();
    const auto stream = encode_t4(c.bitmap, c.options);
    for (std::uint8_t white_is_one : { 0, 1 }) {
        for (std::size_t chunk : { std::size_t { 65536 }, std::size_t { 1 } }) {
            DecodeSetup setup { static_cast<std::uint16_t>(c.bitmap.width), white_is_one, chunk, chunk == 1 };
            const DecodeRun run = decode(stream, setup);
            SCOPED_TRACE("white_is_one " + std::to_string(white_is_one) + ", chunk " + std::to_string(chunk));
            EXPECT_EQ(run.status, DECODE_END_OF_IMAGE);
            EXPECT_EQ(run.rows, expected_rows(c.bitmap, run.row_length, white_is_one == 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LibtiffStreams, RoundTrip, ::testing::ValuesIn(round_trip_cases()),
    [](const ::testing::TestParamInfo<RoundTripCase>& param_info) { return param_info.param.name; });

TEST(BilevelDecoder, StatusSequenceAndOutputPauses)
{
    const Bitmap bitmap = page_bitmap(1728, 40, 8);
    const auto stream = encode_t4(bitmap, { Coding::TwoDimensional, false, 4 });
    const DecodeRun run = decode(stream, { 1728, 1, 65536, true });
    ASSERT_GE(run.statuses.size(), 4u);
    EXPECT_EQ(run.statuses[0], DECODE_STARTED);
    EXPECT_EQ(run.statuses[1], DECODE_NEED_INPUT);
    // With room for one row the decoder pauses before each row but the first.
    EXPECT_EQ(std::count(run.statuses.begin(), run.statuses.end(), DECODE_ROWS_READY), 39);
    EXPECT_EQ(run.statuses.back(), DECODE_END_OF_IMAGE);
    EXPECT_EQ(run.rows, expected_rows(bitmap, 216, true));
}

TEST(BilevelDecoder, ContextAsCreated)
{
    DecoderContext* context = CreateDecoderContext(1728, 1);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->output_offset, 9392);
    EXPECT_EQ(context->status, 0);
    EXPECT_EQ(context->record_options, 0x404E);
    EXPECT_EQ(context->row_length, 216);
    EXPECT_EQ(context->output_capacity, 32616u); // 151 rows of 216 bytes
    EXPECT_EQ(context->change_list_offsets[0], 1200);
    EXPECT_EQ(context->change_list_offsets[1], 5296);
    DecodeImageChunk(context);
    EXPECT_EQ(context->status, DECODE_STARTED);
    EXPECT_EQ(context->record_options, 0);
    FreeDecoderContext(context);

    EXPECT_EQ(CreateDecoderContext(0, 1), nullptr);
    DecoderContext* widest = CreateDecoderContext(65535, 0);
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->row_length, 8192);
    FreeDecoderContext(widest);
}

// The largest capacity the decoder accepts fills 64 KB of rows before the
// first pause; the output area holds them all (the sanitizer build watches
// every write).
TEST(BilevelDecoder, LargestAcceptedCapacityStaysInTheOutputArea)
{
    const auto stream = encode_t4(blank_bitmap(64, 8200), { Coding::OneDimensional, false, 4 });
    DecoderContext* context = CreateDecoderContext(64, 1);
    ASSERT_NE(context, nullptr);
    context->output_capacity = 65536;
    DecodeImageChunk(context);
    ASSERT_EQ(context->status, DECODE_STARTED);
    std::size_t offset = 0;
    while (context->status != DECODE_ROWS_READY && context->status < 0x8000) {
        if (context->status == DECODE_NEED_INPUT || context->status == DECODE_STARTED) {
            const std::size_t size = std::min<std::size_t>(65536, stream.size() - offset);
            context->input = stream.data() + offset;
            context->input_length = static_cast<std::uint32_t>(size);
            context->input_position = 0;
            offset += size;
        }
        DecodeImageChunk(context);
    }
    EXPECT_EQ(context->status, DECODE_ROWS_READY);
    ASSERT_EQ(context->output_count, 65536u);
    const std::vector<std::uint8_t> rows(context->output, context->output + context->output_count);
    EXPECT_EQ(rows, std::vector<std::uint8_t>(65536, 0xFF));
    FreeDecoderContext(context);
}

// Hand-made streams for the end-of-line rules, rows of width 8: a first
// row in horizontal mode (001, white 2 "0111", black 2 "11", twice) when the
// stream does not begin with an EOL, one-dimensional rows after an EOL with
// tag 1.
constexpr const char* EOL = "000000000001";
const std::string EOL_1D = std::string(EOL) + "1";
const std::string EOL_2D = std::string(EOL) + "0";
const std::string FIRST_ROW_2D = "001 0111 11 001 0111 11";
const std::string ROW_1D = "0111 11 0111 11";

std::vector<std::uint8_t> stream(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const auto& part : parts)
        text += part;
    return bits(text);
}

std::string repeat(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

TEST(BilevelDecoder, EndOfLineRules)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint16_t status;
        std::size_t rows;
    };
    const Case cases[] = {
        // Not starting with an EOL: the EOL ending the last row and one more end it.
        { "two_eols_end", stream({ FIRST_ROW_2D, EOL_1D, ROW_1D, EOL_1D, EOL_1D }), DECODE_END_OF_IMAGE, 2 },
        // Fill zeros before each EOL are skipped.
        { "fill_bits", stream({ FIRST_ROW_2D, "0000000", EOL_1D, ROW_1D, "000", EOL_1D, "0000000000000000", EOL_1D }), DECODE_END_OF_IMAGE, 2 },
        // Starting with an EOL: six are needed.
        { "six_eols_end", stream({ EOL_1D, ROW_1D, repeat(EOL_1D, 6) }), DECODE_END_OF_IMAGE, 1 },
        { "five_eols_do_not_end", stream({ EOL_1D, ROW_1D, repeat(EOL_1D, 5) }), DECODE_ERR_NO_INPUT, 1 },
        // Once the first row has fixed the width, rows end there with or without an EOL.
        { "rows_without_eol", stream({ EOL_1D, ROW_1D, EOL_1D, ROW_1D, ROW_1D, repeat(EOL_1D, 6) }), DECODE_END_OF_IMAGE, 3 },
        { "data_after_two_eols", stream({ EOL_1D, ROW_1D, EOL_1D, EOL_1D, ROW_1D }), DECODE_ERR_DATA_AFTER_EOLS, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t chunk : { std::size_t { 65536 }, std::size_t { 1 } }) {
            const DecodeRun run = decode(c.bytes, { 8, 1, chunk, false });
            EXPECT_EQ(run.status, c.status);
            EXPECT_EQ(run.rows.size(), c.rows * 4);
        }
    }
}

TEST(BilevelDecoder, UncompressedModeInBothRowKinds)
{
    // Row 1 (1-D): white 2 "0111", enter uncompressed "000000001111", pixels
    // "1" (black), "001" (white white black), exit "0000001" with tag 0
    // (white), white 3 "1000", EOL: width 9, black at 2 and 5.
    // Row 2 (2-D): enter "0000001111", "000001" (five white), "1" (black),
    // exit "00000001" (one white) with tag 1 (black), V0 "1" up to b1 = 9.
    const auto bytes = stream({ EOL_1D, "0111 000000001111 1 001 0000001 0 1000", EOL_2D,
        "0000001111 000001 1 00000001 1 1", repeat(EOL_1D, 6) });
    for (std::size_t chunk : { std::size_t { 65536 }, std::size_t { 1 } }) {
        const DecodeRun run = decode(bytes, { 9, 0, chunk, false });
        ASSERT_EQ(run.status, DECODE_END_OF_IMAGE);
        const std::vector<std::uint8_t> expected { 0x24, 0x00, 0x00, 0x00, 0x05, 0x80, 0x00, 0x00 };
        EXPECT_EQ(run.rows, expected);
    }
}

TEST(BilevelDecoder, FirstPixelBlackWithEitherFlag)
{
    // 1-D row of width 8: white 0 "00110101", black 3 "10", white 5 "1100".
    const auto bytes = stream({ EOL_1D, "00110101 10 1100", repeat(EOL_1D, 6) });
    for (std::uint8_t flag : { 0, 1 }) {
        const DecodeRun run = decode(bytes, { 8, flag, 65536, false });
        ASSERT_EQ(run.status, DECODE_END_OF_IMAGE);
        ASSERT_EQ(run.rows.size(), 4u);
        EXPECT_EQ(run.rows[0], flag ? 0x1F : 0xE0);
    }
}

} // namespace
