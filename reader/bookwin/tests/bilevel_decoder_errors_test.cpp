// Every error status of the bi-level decoder from a small broken stream or a
// caller that breaks the protocol, and random input that must end defined.
#include "bookwin/bilevel_decoder.h"
#include "decode_driver.h"
#include "t4_test_streams.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace t4test;

namespace {

// Drives the decoder into its error statuses and checks the exact status and how much finished
// output came before the stop. Whole streams go through decode(), which feeds chunks and takes
// rows until the decoder ends; the Protocol fixture instead changes fields of one context between
// single calls. The first call answers DECODE_STARTED before any input is given, which is why
// several protocol tests spend one call before they break a rule.
const std::string EOL_1D = "000000000001 1";
const std::string ROW_1D = "0111 11 0111 11"; // white 2, black 2, twice: width 8

struct BrokenStream {
    const char* name;
    std::string bits;
    std::uint16_t status;
    std::size_t rows;
};

TEST(BilevelDecoderErrors, BrokenStreams)
{
    // A stream without a leading EOL starts in mode codes; one with it takes the row coding from
    // the tag. In row_past_the_width the first row fixes 8 pixels and the second runs to 2 + 2 + 2
    // + 5 = 11. In first_row_wider_than_the_row_length a white run of 640 + 2 pixels meets a row
    // of 4 bytes, room for 32.
    const BrokenStream cases[] = {
        { "no_input_at_all", "", DECODE_ERR_NO_INPUT, 0 },
        { "eol_before_the_width", EOL_1D + ROW_1D + EOL_1D + "0111 11" + EOL_1D, DECODE_ERR_EOL_POSITION, 1 },
        { "row_past_the_width", EOL_1D + ROW_1D + EOL_1D + "0111 11 0111 0011", DECODE_ERR_ROW_TOO_LONG, 1 },
        { "first_row_to_the_unknown_width", "1", DECODE_ERR_ROW_END, 0 },
        { "first_row_ends_at_zero", EOL_1D + "00110101" + EOL_1D, DECODE_ERR_ROW_END, 0 },
        { "invalid_mode_extension", "0000001000", DECODE_ERR_INVALID_CODE, 0 },
        { "invalid_run_extension", EOL_1D + "000000001000", DECODE_ERR_INVALID_CODE, 0 },
        { "eol_inside_horizontal_mode", "001 0111" + EOL_1D, DECODE_ERR_INVALID_CODE, 0 },
        { "eol_in_uncompressed_mode", EOL_1D + "000000001111 000000000001", DECODE_ERR_INVALID_UNCOMPRESSED, 0 },
        { "data_after_two_eols", EOL_1D + EOL_1D + ROW_1D, DECODE_ERR_DATA_AFTER_EOLS, 0 },
        // white 2, black 0, white 2, black 4: the change at 2 comes twice.
        { "changes_out_of_order", EOL_1D + "0111 0000110111 0111 011" + EOL_1D, DECODE_ERR_CHANGE_ORDER, 0 },
        { "first_row_wider_than_the_row_length", EOL_1D + "01100111 0111" + EOL_1D, DECODE_ERR_IMAGE_TOO_WIDE, 0 },
    };
    for (const BrokenStream& c : cases) {
        SCOPED_TRACE(c.name);
        // One-byte chunks split codes across calls, and the error must not depend on where the
        // input was cut.
        for (std::size_t chunk : { std::size_t { 65536 }, std::size_t { 1 } }) {
            const DecodeRun run = decode(bits(c.bits), { 8, 0, chunk, false });
            EXPECT_EQ(run.status, c.status);
            EXPECT_EQ(run.rows.size(), c.rows * 4);
        }
    }
}

TEST(BilevelDecoderErrors, ImageWiderThanTheHeaderSays)
{
    // A page 80 rows high is too low for page_bitmap to place text, so each row is a single white
    // run of 1729. The 216 bytes of a row hold exactly 1728 pixels, leaving no padding to absorb
    // the extra one.
    const auto stream = encode_t4(page_bitmap(1729, 80, 9), { Coding::TwoDimensional, false, 4 });
    const DecodeRun run = decode(stream, { 1728, 1, 65536, false });
    EXPECT_EQ(run.row_length, 216);
    EXPECT_EQ(run.status, DECODE_ERR_IMAGE_TOO_WIDE);
}

// The caller's side of the protocol, one call at a time.
class Protocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_stream = encode_t4(page_bitmap(64, 8, 10), { Coding::TwoDimensional, false, 4 });
        m_context = CreateDecoderContext(64, 1);
        ASSERT_NE(m_context, nullptr);
    }
    void TearDown() override { FreeDecoderContext(m_context); }
    void give_stream()
    {
        m_context->input = m_stream.data();
        m_context->input_length = static_cast<std::uint32_t>(m_stream.size());
        m_context->input_position = 0;
    }
    std::uint16_t call()
    {
        DecodeImageChunk(m_context);
        return m_context->status;
    }

    std::vector<std::uint8_t> m_stream;
    DecoderContext* m_context { nullptr };
};

TEST_F(Protocol, OutputOffsetBelowTheTables)
{
    m_context->output_offset = 2963;
    EXPECT_EQ(call(), DECODE_ERR_OUTPUT_OFFSET);
    EXPECT_EQ(call(), DECODE_ERR_OUTPUT_OFFSET); // an error status stays
}

TEST_F(Protocol, ChunkLongerThan64K)
{
    ASSERT_EQ(call(), DECODE_STARTED);
    std::vector<std::uint8_t> big(65537, 0xFF);
    m_context->input = big.data();
    m_context->input_length = 65537;
    EXPECT_EQ(call(), DECODE_ERR_CHUNK_TOO_LONG);
}

TEST_F(Protocol, EmptyChunkAfterMoreInput)
{
    ASSERT_EQ(call(), DECODE_STARTED);
    ASSERT_EQ(call(), DECODE_NEED_INPUT);
    m_context->input = m_stream.data();
    // The pointer is valid and just the length is zero: after a request for input this means that
    // the stream has ended.
    m_context->input_length = 0;
    EXPECT_EQ(call(), DECODE_ERR_NO_INPUT);
}

TEST_F(Protocol, OutputNotTakenAfterRowsReady)
{
    // Room for one row makes the decoder pause before the second. The caller then has to reset
    // output_count, which this test leaves out.
    m_context->output_capacity = m_context->row_length;
    ASSERT_EQ(call(), DECODE_STARTED);
    give_stream();
    ASSERT_EQ(call(), DECODE_ROWS_READY);
    EXPECT_EQ(m_context->output_count, m_context->row_length);
    EXPECT_EQ(call(), DECODE_ERR_OUTPUT_FULL);
    EXPECT_EQ(m_context->output_count, m_context->row_length); // the delivered row stays
}

TEST_F(Protocol, OutputCountAboveTheCapacity)
{
    ASSERT_EQ(call(), DECODE_STARTED);
    m_context->output_count = m_context->output_capacity + 1;
    EXPECT_EQ(call(), DECODE_ERR_OUTPUT_FULL);
}

TEST_F(Protocol, CapacityAbove64K)
{
    ASSERT_EQ(call(), DECODE_STARTED);
    m_context->output_capacity = 65537;
    EXPECT_EQ(call(), DECODE_ERR_CAPACITY);
}

// Random bytes, and a valid stream with random damage: the decoder stops
// with a defined status, delivers whole rows only, and does the same in any
// chunking.
TEST(BilevelDecoderErrors, RandomInputEndsDefinedInAnyChunking)
{
    std::mt19937 random(11);
    const auto valid = encode_t4(page_bitmap(320, 64, 12), { Coding::TwoDimensional, false, 4 });
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> input;
        if (round % 2 == 0) {
            input.resize(1 + random() % 400);
            for (auto& byte : input)
                byte = static_cast<std::uint8_t>(random());
        } else {
            input = valid;
            for (int flips = 0; flips < 3; ++flips)
                input[random() % input.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        // The width is drawn apart from the 320 pixels of the valid stream, so contexts too narrow
        // for it occur as well. It starts at 1 because a width of 0 gives no context, and
        // row_length would then be a zero divisor below.
        const std::uint16_t width = static_cast<std::uint16_t>(1 + random() % 400);
        const DecodeRun whole = decode(input, { width, 1, 65536, false });
        // One-byte input and room for one row exercise both kinds of pause at once.
        const DecodeRun bytewise = decode(input, { width, 1, 1, true });
        // decode() ends on this status or the next one only when its call limit runs out, so
        // either means a decoder that never finished.
        ASSERT_NE(whole.status, DECODE_NEED_INPUT) << round;
        ASSERT_NE(whole.status, DECODE_ROWS_READY) << round;
        ASSERT_EQ(whole.rows.size() % whole.row_length, 0u) << round;
        ASSERT_EQ(whole.status, bytewise.status) << round;
        ASSERT_EQ(whole.rows, bytewise.rows) << round;
    }
}

} // namespace
