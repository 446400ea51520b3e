// The resumable bi-level decoder: a state machine over the facsimile codes
// that stops at code boundaries whenever input runs out or the output area is
// full, so any chunking of the stream gives the same rows.
#include "bookwin/bilevel_decoder.h"

#include "fax_codes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

namespace bilevel {

namespace {

constexpr std::uint16_t MIN_OUTPUT_OFFSET = 2964;
constexpr std::uint32_t MAX_CHUNK = 65536;
constexpr std::uint32_t MAX_CAPACITY = 65536;
constexpr std::uint32_t OUTPUT_AREA = 32768;
constexpr std::int32_t UNKNOWN_WIDTH = 65535;
constexpr unsigned EOL_ZEROS = 11;
constexpr int END_MARKERS = 4;

enum class Phase : std::uint8_t {
    RowStart,     // at the start of a row: an end-of-line code or row data
    Mode,         // two-dimensional row: the next mode code
    Run,          // a run-length code (one-dimensional row or horizontal mode)
    Uncompressed, // an uncompressed-mode code
    EolZeros,     // inside the zeros of an end-of-line code
    EolTag,       // the tag bit after an end-of-line code
    Paint,        // a decoded row waits for room in the output area
    Done,         // end of image or an error: the status stays
};

} // namespace

struct DecoderState {
    // bit reader: the next bits left-aligned in a 64-bit window
    std::uint64_t bits { 0 };
    unsigned nbits { 0 };

    Phase phase { Phase::RowStart };
    std::int32_t width { UNKNOWN_WIDTH }; // known once the first row has ended
    bool width_known { false };
    bool stream_started { false };
    bool next_row_1d { false };
    bool row_1d { false };
    bool in_row { false };
    unsigned eol_count { 0 };
    unsigned end_eol_count { 2 };
    std::uint32_t rows_completed { 0 };

    // the row being decoded
    std::int32_t a0 { -1 };
    int color { 0 };            // 0 white, 1 black: the colour at a0
    std::size_t ref_index { 0 };
    std::int32_t run { 0 };
    int horizontal_left { 0 };  // runs still to read in horizontal mode

    // The change lists of the row being decoded and of the reference row,
    // with room for the most changes a row of the widest accepted image has.
    std::vector<std::int32_t> current;
    std::vector<std::int32_t> reference;
    std::size_t list_capacity { 0 };

    // Back to the state before the first row; the lists stay allocated.
    void restart()
    {
        DecoderState fresh;
        fresh.current.swap(current);
        fresh.reference.swap(reference);
        fresh.list_capacity = list_capacity;
        *this = std::move(fresh);
        current.clear();
        reference.assign(END_MARKERS, UNKNOWN_WIDTH);
    }
};

namespace {

class Decoder {
public:
    Decoder(DecoderContext& context, DecoderState& state)
        : m_ctx(context)
        , m_st(state)
    {
    }

    std::uint16_t run();

private:
    std::size_t available_input() const
    {
        if (m_ctx.input == nullptr || m_ctx.input_position >= m_ctx.input_length)
            return 0;
        return m_ctx.input_length - m_ctx.input_position;
    }
    void refill()
    {
        while (m_st.nbits <= 56 && available_input() > 0) {
            const std::uint64_t byte = m_ctx.input[m_ctx.input_position++];
            m_st.bits |= byte << (56 - m_st.nbits);
            m_st.nbits += 8;
        }
    }
    unsigned peek(unsigned n) const { return static_cast<unsigned>(m_st.bits >> (64 - n)); }
    void consume(unsigned n)
    {
        m_st.bits = n >= 64 ? 0 : m_st.bits << n;
        m_st.nbits -= n;
    }
    unsigned leading_zeros() const
    {
        return std::min(static_cast<unsigned>(std::countl_zero(m_st.bits)), m_st.nbits);
    }
    std::int32_t max_width() const { return 8 * static_cast<std::int32_t>(m_ctx.row_length); }

    // A code from a table, or null when more input is needed (*error set when
    // the code is invalid).
    const CodeEntry* lookup(const CodeEntry* table, unsigned table_bits, std::uint16_t invalid, std::uint16_t& error) const
    {
        const CodeEntry& entry = table[peek(table_bits)];
        if (entry.kind != CodeKind::Invalid && entry.length <= m_st.nbits)
            return &entry;
        if (m_st.nbits < table_bits)
            return nullptr; // padding bits may hide a valid code
        error = invalid;
        return nullptr;
    }

    std::uint16_t check_position(std::int32_t position, bool from_marker) const;
    std::uint16_t add_change(std::int32_t position);
    void find_b1_b2(std::int32_t& b1, std::int32_t& b2);
    std::uint16_t start_row();
    std::uint16_t mode_code();
    std::uint16_t run_code();
    std::uint16_t uncompressed_code();
    std::uint16_t emit_pixels(int pixel_color, std::int32_t count);
    std::uint16_t end_of_line(bool tag);
    std::uint16_t after_element();
    std::uint16_t complete_row();
    bool paint_row();

    DecoderContext& m_ctx;
    DecoderState& m_st;
};

constexpr std::uint16_t CONTINUE = 0;
constexpr std::uint16_t NEED_INPUT = DECODE_NEED_INPUT;

std::uint16_t Decoder::check_position(std::int32_t position, bool from_marker) const
{
    if (position < 0)
        return DECODE_ERR_CHANGE_ORDER;
    if (m_st.width_known)
        return position > m_st.width ? std::uint16_t { DECODE_ERR_ROW_TOO_LONG } : CONTINUE;
    if (position > max_width())
        return from_marker ? DECODE_ERR_ROW_END : DECODE_ERR_IMAGE_TOO_WIDE;
    return CONTINUE;
}

// A list that is full holds a position twice or out of order, since every
// position lies within the row.
std::uint16_t Decoder::add_change(std::int32_t position)
{
    if (m_st.current.size() >= m_st.list_capacity)
        return DECODE_ERR_CHANGE_ORDER;
    m_st.current.push_back(position);
    return CONTINUE;
}

// b1: the first change of the reference row right of a0 whose colour is the
// opposite of a0's; b2: the change after it. The end markers stop the search.
void Decoder::find_b1_b2(std::int32_t& b1, std::int32_t& b2)
{
    const std::vector<std::int32_t>& ref = m_st.reference;
    std::size_t i = m_st.ref_index;
    while (i > 0 && ref[i - 1] > m_st.a0)
        --i;
    while (i + 2 < ref.size() && ref[i] <= m_st.a0)
        ++i;
    if ((i & 1u) != static_cast<unsigned>(m_st.color) && i + 2 < ref.size())
        ++i;
    m_st.ref_index = i;
    b1 = ref[i];
    b2 = ref[i + 1];
}

std::uint16_t Decoder::start_row()
{
    if (m_st.eol_count >= 2)
        return DECODE_ERR_DATA_AFTER_EOLS;
    m_st.stream_started = true;
    m_st.in_row = true;
    m_st.row_1d = m_st.next_row_1d;
    m_st.a0 = m_st.row_1d ? 0 : -1;
    m_st.color = 0;
    m_st.ref_index = 0;
    m_st.run = 0;
    m_st.horizontal_left = 0;
    m_st.current.clear();
    m_st.phase = m_st.row_1d ? Phase::Run : Phase::Mode;
    return CONTINUE;
}

std::uint16_t Decoder::after_element()
{
    if (m_st.width_known && m_st.a0 == m_st.width) {
        m_st.eol_count = 0;
        return complete_row();
    }
    return CONTINUE;
}

std::uint16_t Decoder::mode_code()
{
    std::uint16_t error = CONTINUE;
    const CodeEntry* code = lookup(mode_table(), MODE_CODE_BITS, DECODE_ERR_INVALID_CODE, error);
    if (code == nullptr)
        return error != CONTINUE ? error : NEED_INPUT;
    consume(code->length);
    std::int32_t b1 = 0;
    std::int32_t b2 = 0;
    switch (code->kind) {
    case CodeKind::Pass: {
        find_b1_b2(b1, b2);
        if (const auto e = check_position(b2, b2 == UNKNOWN_WIDTH))
            return e;
        m_st.a0 = b2;
        return after_element();
    }
    case CodeKind::Horizontal:
        m_st.a0 = std::max(m_st.a0, 0);
        m_st.horizontal_left = 2;
        m_st.run = 0;
        m_st.phase = Phase::Run;
        return CONTINUE;
    case CodeKind::Vertical: {
        find_b1_b2(b1, b2);
        const std::int32_t a1 = b1 + static_cast<std::int32_t>(code->value) - 3;
        if (const auto e = check_position(a1, b1 == UNKNOWN_WIDTH))
            return e;
        if (const auto e = add_change(a1))
            return e;
        m_st.a0 = a1;
        m_st.color ^= 1;
        return after_element();
    }
    case CodeKind::Uncompressed:
        m_st.a0 = std::max(m_st.a0, 0);
        m_st.phase = Phase::Uncompressed;
        return CONTINUE;
    default:
        return DECODE_ERR_INVALID_CODE;
    }
}

std::uint16_t Decoder::run_code()
{
    std::uint16_t error = CONTINUE;
    const CodeEntry* table = m_st.color == 0 ? white_run_table() : black_run_table();
    const CodeEntry* code = lookup(table, RUN_CODE_BITS, DECODE_ERR_INVALID_CODE, error);
    if (code == nullptr)
        return error != CONTINUE ? error : NEED_INPUT;
    consume(code->length);
    switch (code->kind) {
    case CodeKind::MakeUp:
        m_st.run += code->value;
        return check_position(m_st.a0 + m_st.run, false);
    case CodeKind::Terminating: {
        const std::int32_t end = m_st.a0 + m_st.run + code->value;
        if (const auto e = check_position(end, false))
            return e;
        if (const auto e = add_change(end))
            return e;
        m_st.a0 = end;
        m_st.color ^= 1;
        m_st.run = 0;
        if (m_st.horizontal_left > 0 && --m_st.horizontal_left > 0)
            return CONTINUE;
        if (!m_st.row_1d)
            m_st.phase = Phase::Mode;
        return after_element();
    }
    case CodeKind::Uncompressed:
        if (m_st.horizontal_left > 0 || m_st.run != 0)
            return DECODE_ERR_INVALID_CODE;
        m_st.phase = Phase::Uncompressed;
        return CONTINUE;
    default:
        return DECODE_ERR_INVALID_CODE;
    }
}

std::uint16_t Decoder::emit_pixels(int pixel_color, std::int32_t count)
{
    if (count == 0)
        return CONTINUE;
    if (pixel_color != m_st.color) {
        if (const auto e = add_change(m_st.a0))
            return e;
        m_st.color = pixel_color;
    }
    m_st.a0 += count;
    return check_position(m_st.a0, false);
}

// Uncompressed mode: k zeros and a one (k < 5) are k white pixels and a black
// one, six bits 000001 are five white pixels, and 6 + k zeros, a one and a tag
// bit are k white pixels and the exit, the tag giving the next colour.
std::uint16_t Decoder::uncompressed_code()
{
    const unsigned zeros = leading_zeros();
    if (zeros >= EOL_ZEROS)
        return DECODE_ERR_INVALID_UNCOMPRESSED;
    if (zeros == m_st.nbits)
        return NEED_INPUT;
    if (zeros < 5) {
        consume(zeros + 1);
        if (const auto e = emit_pixels(0, static_cast<std::int32_t>(zeros)))
            return e;
        return emit_pixels(1, 1);
    }
    if (zeros == 5) {
        consume(6);
        return emit_pixels(0, 5);
    }
    if (m_st.nbits < zeros + 2)
        return NEED_INPUT;
    const int tag = static_cast<int>((m_st.bits >> (64 - zeros - 2)) & 1u);
    consume(zeros + 2);
    if (const auto e = emit_pixels(0, static_cast<std::int32_t>(zeros - 6)))
        return e;
    if (tag != m_st.color) {
        if (const auto e = add_change(m_st.a0))
            return e;
        m_st.color = tag;
    }
    m_st.phase = m_st.row_1d ? Phase::Run : Phase::Mode;
    return after_element();
}

std::uint16_t Decoder::end_of_line(bool tag)
{
    m_st.next_row_1d = tag;
    if (!m_st.in_row) {
        if (!m_st.stream_started)
            m_st.end_eol_count = 6;
        m_st.stream_started = true;
        ++m_st.eol_count;
        m_st.phase = Phase::RowStart;
        if (m_st.eol_count >= m_st.end_eol_count && m_st.rows_completed > 0)
            return DECODE_END_OF_IMAGE;
        return CONTINUE;
    }
    if (m_st.horizontal_left > 0 || m_st.run != 0)
        return DECODE_ERR_INVALID_CODE;
    const std::int32_t end = std::max(m_st.a0, 0);
    if (m_st.width_known) {
        if (end != m_st.width)
            return DECODE_ERR_EOL_POSITION;
    } else {
        if (end == 0)
            return DECODE_ERR_ROW_END;
        if (end > max_width())
            return DECODE_ERR_IMAGE_TOO_WIDE;
        m_st.width = end;
        m_st.width_known = true;
    }
    m_st.eol_count = 1;
    return complete_row();
}

std::uint16_t Decoder::complete_row()
{
    std::vector<std::int32_t>& list = m_st.current;
    while (!list.empty() && list.back() == m_st.width)
        list.pop_back();
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i] <= list[i - 1])
            return DECODE_ERR_CHANGE_ORDER;
    }
    m_st.current.swap(m_st.reference);
    m_st.reference.insert(m_st.reference.end(), END_MARKERS, m_st.width);
    m_st.in_row = false;
    ++m_st.rows_completed;
    m_st.phase = Phase::Paint;
    return CONTINUE;
}

void set_bits(std::uint8_t* row, std::uint32_t from, std::uint32_t to)
{
    if (from >= to)
        return;
    const std::uint32_t first = from >> 3;
    const std::uint32_t last = (to - 1) >> 3;
    const auto lead = static_cast<std::uint8_t>(0xFFu >> (from & 7));
    const auto trail = static_cast<std::uint8_t>(0xFFu << (7 - ((to - 1) & 7)));
    if (first == last) {
        row[first] |= lead & trail;
        return;
    }
    row[first] |= lead;
    std::memset(row + first + 1, 0xFF, last - first - 1);
    row[last] |= trail;
}

// The row's first width bits are cleared, then every second run is set: the
// white runs (the first one included, possibly empty) or the black ones.
bool Decoder::paint_row()
{
    if (m_ctx.output_count > m_ctx.output_capacity || m_ctx.output_capacity - m_ctx.output_count < m_ctx.row_length)
        return false;
    std::uint8_t* row = m_ctx.output + m_ctx.output_count;
    const auto width = static_cast<std::uint32_t>(m_st.width);
    std::memset(row, 0, width >> 3);
    if (width & 7)
        row[width >> 3] &= static_cast<std::uint8_t>(0xFFu >> (width & 7));
    const std::vector<std::int32_t>& changes = m_st.reference;
    const std::size_t count = changes.size() - END_MARKERS;
    std::uint32_t start = 0;
    for (std::size_t run = 0; run <= count; ++run) {
        const std::uint32_t end = run < count ? static_cast<std::uint32_t>(changes[run]) : width;
        const bool white = (run & 1u) == 0;
        if (white == (m_ctx.white_is_one != 0))
            set_bits(row, start, end);
        start = end;
    }
    m_ctx.output_count += m_ctx.row_length;
    return true;
}

std::uint16_t Decoder::run()
{
    for (;;) {
        std::uint16_t result = CONTINUE;
        switch (m_st.phase) {
        case Phase::Done:
            return m_ctx.status;
        case Phase::Paint:
            if (m_st.width > max_width())
                return DECODE_ERR_IMAGE_TOO_WIDE;
            if (!paint_row())
                return DECODE_ROWS_READY;
            m_st.phase = Phase::RowStart;
            continue;
        case Phase::EolZeros: {
            refill();
            if (m_st.nbits == 0)
                return NEED_INPUT;
            const unsigned zeros = leading_zeros();
            consume(zeros);
            if (m_st.nbits == 0)
                continue;
            consume(1);
            m_st.phase = Phase::EolTag;
            continue;
        }
        case Phase::EolTag: {
            refill();
            if (m_st.nbits == 0)
                return NEED_INPUT;
            const bool tag = peek(1) != 0;
            consume(1);
            m_st.phase = Phase::RowStart;
            result = end_of_line(tag);
            break;
        }
        case Phase::Uncompressed:
            refill();
            result = uncompressed_code();
            break;
        case Phase::RowStart:
        case Phase::Mode:
        case Phase::Run: {
            refill();
            const unsigned zeros = leading_zeros();
            if (zeros >= EOL_ZEROS) {
                m_st.phase = Phase::EolZeros;
                continue;
            }
            if (zeros == m_st.nbits)
                return NEED_INPUT;
            if (m_st.phase == Phase::RowStart)
                result = start_row();
            else if (m_st.phase == Phase::Mode)
                result = mode_code();
            else
                result = run_code();
            break;
        }
        }
        if (result != CONTINUE)
            return result;
    }
}

} // namespace

// The whole work area: the caller's record first, then the decoder's own
// state and the output area, in one zero-filled allocation. The output area
// has room for the largest capacity the decoder accepts, so no capacity it
// takes can make it write past the area.
struct WorkArea : DecoderContext {
    DecoderState state;
    std::array<std::uint8_t, MAX_CAPACITY + 1> output_area {};
};

WorkArea& work_area(DecoderContext& context)
{
    return static_cast<WorkArea&>(context);
}

} // namespace bilevel

DecoderContext* CreateDecoderContext(std::uint16_t width, std::uint8_t white_is_one)
{
    if (width == 0)
        return nullptr;
    auto* area = new (std::nothrow) bilevel::WorkArea();
    if (area == nullptr)
        return nullptr;
    area->row_length = static_cast<std::uint16_t>(((static_cast<std::uint32_t>(width) + 31) & ~31u) / 8);
    area->white_is_one = white_is_one;
    area->output_capacity = (bilevel::OUTPUT_AREA / area->row_length) * area->row_length;
    area->output = area->output_area.data();
    bilevel::DecoderState& state = area->state;
    state.list_capacity = 8u * area->row_length + 2;
    try {
        state.current.reserve(state.list_capacity + bilevel::END_MARKERS);
        state.reference.reserve(state.list_capacity + bilevel::END_MARKERS);
    } catch (const std::bad_alloc&) {
        delete area;
        return nullptr;
    }
    return area;
}

void DecodeImageChunk(DecoderContext* context)
{
    if (context == nullptr)
        return;
    bilevel::DecoderState& state = bilevel::work_area(*context).state;
    if (state.phase == bilevel::Phase::Done)
        return;
    const std::uint16_t previous = context->status;
    auto finish = [&](std::uint16_t status) {
        context->status = status;
        if (status != DECODE_NEED_INPUT && status != DECODE_ROWS_READY && status != DECODE_STARTED)
            state.phase = bilevel::Phase::Done;
    };
    if (previous == 0) {
        context->record_options = 0;
        if (context->output_offset < bilevel::MIN_OUTPUT_OFFSET)
            return finish(DECODE_ERR_OUTPUT_OFFSET);
        state.restart();
        return finish(DECODE_STARTED);
    }
    if (context->output_capacity > bilevel::MAX_CAPACITY)
        return finish(DECODE_ERR_CAPACITY);
    const bool no_room = context->output_count > context->output_capacity
        || context->output_capacity - context->output_count < context->row_length;
    if ((previous == DECODE_ROWS_READY && no_room) || context->output_count > context->output_capacity)
        return finish(DECODE_ERR_OUTPUT_FULL);
    if (context->input_length > bilevel::MAX_CHUNK)
        return finish(DECODE_ERR_CHUNK_TOO_LONG);
    if (previous == DECODE_NEED_INPUT
        && (context->input == nullptr || context->input_position >= context->input_length))
        return finish(DECODE_ERR_NO_INPUT);
    finish(bilevel::Decoder(*context, state).run());
}

void FreeDecoderContext(DecoderContext* context)
{
    if (context != nullptr)
        delete &bilevel::work_area(*context);
}
