// Modified Huffman coding of bi-level rows (ITU-T T.4 tables) and PBM input.
#include "t4_encoder.h"

#include "book_format.h"
#include "byte_io.h"

#include <cctype>

namespace librane {

namespace {
// Codes black and white pictures as runs of one colour and reads such pictures from PBM. Rows are
// split into alternating white and black runs, put_run looks the code words up in the tables, and
// BitWriter packs them into bytes without a gap between rows. The coded rows are then cut into
// chunks behind a fixed picture header. A code word keeps its bits at the low end, and its length
// is needed because leading zeros are part of the word.
struct Code {
    std::uint16_t bits;
    std::uint8_t length;
};

// Builds a table entry at compile time from its written bits: "0111" gives bits 7 and length 4.
// Sixteen bits are enough, as the longest word in the tables has 13.
constexpr Code code(const char* text) {
    std::uint16_t bits = 0;
    std::uint8_t length = 0;
    for (; *text; ++text, ++length)
        bits = static_cast<std::uint16_t>(bits << 1 | (*text == '1'));
    return { bits, length };
}

// The index is the run length itself, 0 to 63.
constexpr Code WHITE_TERMINATING[64] = {
    code("00110101"), code("000111"), code("0111"), code("1000"), code("1011"), code("1100"), code("1110"),
    code("1111"), code("10011"), code("10100"), code("00111"), code("01000"), code("001000"), code("000011"),
    code("110100"), code("110101"), code("101010"), code("101011"), code("0100111"), code("0001100"),
    code("0001000"), code("0010111"), code("0000011"), code("0000100"), code("0101000"), code("0101011"),
    code("0010011"), code("0100100"), code("0011000"), code("00000010"), code("00000011"), code("00011010"),
    code("00011011"), code("00010010"), code("00010011"), code("00010100"), code("00010101"), code("00010110"),
    code("00010111"), code("00101000"), code("00101001"), code("00101010"), code("00101011"), code("00101100"),
    code("00101101"), code("00000100"), code("00000101"), code("00001010"), code("00001011"), code("01010010"),
    code("01010011"), code("01010100"), code("01010101"), code("00100100"), code("00100101"), code("01011000"),
    code("01011001"), code("01011010"), code("01011011"), code("01001010"), code("01001011"), code("00110010"),
    code("00110011"), code("00110100"),
};

constexpr Code WHITE_MAKEUP[27] = { // 64, 128, ... 1728
    code("11011"), code("10010"), code("010111"), code("0110111"), code("00110110"), code("00110111"),
    code("01100100"), code("01100101"), code("01101000"), code("01100111"), code("011001100"),
    code("011001101"), code("011010010"), code("011010011"), code("011010100"), code("011010101"),
    code("011010110"), code("011010111"), code("011011000"), code("011011001"), code("011011010"),
    code("011011011"), code("010011000"), code("010011001"), code("010011010"), code("011000"),
    code("010011011"),
};

constexpr Code BLACK_TERMINATING[64] = {
    code("0000110111"), code("010"), code("11"), code("10"), code("011"), code("0011"), code("0010"),
    code("00011"), code("000101"), code("000100"), code("0000100"), code("0000101"), code("0000111"),
    code("00000100"), code("00000111"), code("000011000"), code("0000010111"), code("0000011000"),
    code("0000001000"), code("00001100111"), code("00001101000"), code("00001101100"), code("00000110111"),
    code("00000101000"), code("00000010111"), code("00000011000"), code("000011001010"), code("000011001011"),
    code("000011001100"), code("000011001101"), code("000001101000"), code("000001101001"),
    code("000001101010"), code("000001101011"), code("000011010010"), code("000011010011"),
    code("000011010100"), code("000011010101"), code("000011010110"), code("000011010111"),
    code("000001101100"), code("000001101101"), code("000011011010"), code("000011011011"),
    code("000001010100"), code("000001010101"), code("000001010110"), code("000001010111"),
    code("000001100100"), code("000001100101"), code("000001010010"), code("000001010011"),
    code("000000100100"), code("000000110111"), code("000000111000"), code("000000100111"),
    code("000000101000"), code("000001011000"), code("000001011001"), code("000000101011"),
    code("000000101100"), code("000001011010"), code("000001100110"), code("000001100111"),
};

// Spaced like the white table: entry n stands for a run of (n + 1) * 64.
constexpr Code BLACK_MAKEUP[27] = {
    code("0000001111"), code("000011001000"), code("000011001001"), code("000001011011"),
    code("000000110011"), code("000000110100"), code("000000110101"), code("0000001101100"),
    code("0000001101101"), code("0000001001010"), code("0000001001011"), code("0000001001100"),
    code("0000001001101"), code("0000001110010"), code("0000001110011"), code("0000001110100"),
    code("0000001110101"), code("0000001110110"), code("0000001110111"), code("0000001010010"),
    code("0000001010011"), code("0000001010100"), code("0000001010101"), code("0000001011010"),
    code("0000001011011"), code("0000001100100"), code("0000001100101"),
};

constexpr Code EXTENDED_MAKEUP[13] = { // 1792, 1856, ... 2560, either colour
    code("00000001000"), code("00000001100"), code("00000001101"), code("000000010010"),
    code("000000010011"), code("000000010100"), code("000000010101"), code("000000010110"),
    code("000000010111"), code("000000011100"), code("000000011101"), code("000000011110"),
    code("000000011111"),
};

// Eleven zeros and a one.
constexpr Code END_OF_LINE = code("000000000001");

// Fills bytes from the highest bit down. The bits not yet written out sit in m_byte, and m_count,
// 0 to 7 between calls, says how many there are.
class BitWriter {
public:
    void put(Code c) {
        for (int i = c.length - 1; i >= 0; --i) {
            m_byte = static_cast<std::uint8_t>(m_byte << 1 | ((c.bits >> i) & 1));
            if (++m_count == 8)
                flush_byte();
        }
    }
    // Pads the last byte with zero bits; the loop ends because flush_byte resets m_count, and it
    // adds nothing when the byte is already full. The buffer is moved out, so this is the last
    // call on a writer.
    std::string finish() {
        while (m_count != 0)
            put({ 0, 1 });
        return std::move(m_out);
    }

private:
    void flush_byte() {
        m_out.push_back(static_cast<char>(m_byte));
        m_byte = 0;
        m_count = 0;
    }
    std::string m_out;
    std::uint8_t m_byte { 0 };
    int m_count { 0 };
};
}

// Writes a run as make-up codes for its multiples of 64 and one terminating code for the rest. A
// run of 1800 has m = 28, so it takes EXTENDED_MAKEUP[0] for 1792 and then the terminating code
// for 8.
static void put_run(BitWriter& w, std::uint32_t run, bool black) {
    const Code* terminating = black ? BLACK_TERMINATING : WHITE_TERMINATING;
    const Code* makeup = black ? BLACK_MAKEUP : WHITE_MAKEUP;
    // Longer runs repeat the code for 2560. What is left is below 2560, so m is at most 39 and m -
    // 28 stays inside the extended table.
    while (run >= 2560) {
        w.put(EXTENDED_MAKEUP[12]);
        run -= 2560;
    }
    if (run >= 64) {
        std::uint32_t m = run / 64;
        w.put(m <= 27 ? makeup[m - 1] : EXTENDED_MAKEUP[m - 28]);
        run -= m * 64;
    }
    // Written even when nothing is left, since the terminating code is what ends a run: a run of
    // 64 is the first make-up code followed by the code for 0.
    w.put(terminating[run]);
}

static void put_end_of_line(BitWriter& w) {
    w.put(END_OF_LINE);
    w.put({ 1, 1 }); // tag: the next row is one-dimensional
}

// Needs at least width entries in each row, as row[x] is not checked. A row of two white and three
// black pixels gives the white code for 2, "0111", and the black code for 3, "10".
std::string encode_t4(const BilevelImage& image) {
    BitWriter w;
    put_end_of_line(w);
    for (const auto& row : image.rows) {
        // Rows begin with a white run by rule. A row whose first pixel is black therefore starts
        // with a white run of length 0, which keeps the colours alternating.
        bool black = false;
        std::uint32_t x = 0;
        while (x < image.width) {
            std::uint32_t run = 0;
            while (x < image.width && row[x] == black) {
                ++run;
                ++x;
            }
            put_run(w, run, black);
            black = !black;
        }
        put_end_of_line(w);
    }
    // Together with the one already written after the last row, or before an empty picture, this
    // makes six in a row, the T.4 mark for the end of the data.
    for (int i = 0; i < 5; ++i)
        put_end_of_line(w);
    return w.finish();
}

std::string bilevel_picture_data(const BilevelImage& image) {
    std::string out(BILEVEL_SKIP, '\0');
    std::string header(BILEVEL_HEADER, '\0');
    // Width and height are stored high byte first in 16 bits each. The sizes that read_pbm
    // accepts, up to 32767, fit.
    header[26] = static_cast<char>(image.width >> 8);
    header[27] = static_cast<char>(image.width & 0xFF);
    header[28] = static_cast<char>(image.height >> 8);
    header[29] = static_cast<char>(image.height & 0xFF);
    out += header;
    std::string coded = encode_t4(image);
    // A full chunk is 32768 bytes with its header, which the 16-bit length can hold.
    constexpr std::size_t CHUNK = 32768 - BILEVEL_CHUNK_HEADER;
    for (std::size_t at = 0; at < coded.size(); at += CHUNK) {
        std::string piece = coded.substr(at, CHUNK);
        // The length counts the header too. With 8-byte headers, 40000 coded bytes make chunks of
        // 32760 and 7240 data bytes, with lengths 32768 and 7248.
        put_be16(out, static_cast<std::uint16_t>(piece.size() + BILEVEL_CHUNK_HEADER));
        // The length field has taken two bytes of the chunk header; the rest is zero.
        out.append(BILEVEL_CHUNK_HEADER - 2, '\0');
        out += piece;
    }
    return out;
}

// ---- PBM ---------------------------------------------------------------

static bool next_token(const std::string& b, std::size_t& at, std::string& token) {
    token.clear();
    while (at < b.size()) {
        if (b[at] == '#') {
            while (at < b.size() && b[at] != '\n')
                ++at;
        } else if (std::isspace(static_cast<unsigned char>(b[at]))) {
            ++at;
        } else {
            break;
        }
    }
    while (at < b.size() && !std::isspace(static_cast<unsigned char>(b[at])) && b[at] != '#')
        token.push_back(b[at++]);
    return !token.empty();
}

static bool read_dimension(const std::string& b, std::size_t& at, std::uint32_t& value) {
    std::string token;
    // Five digits at most keep std::stoul from overflowing; the range is checked after the
    // conversion.
    if (!next_token(b, at, token) || token.size() > 5)
        return false;
    for (char c : token)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = static_cast<std::uint32_t>(std::stoul(token));
    return value > 0 && value <= 32767;
}

// Reads the header tokens, then the pixels in the way the magic asks for. The image is filled as
// reading goes on, so after a false return it may be partly set.
bool read_pbm(const std::string& bytes, BilevelImage& image, std::string& error) {
    std::size_t at = 0;
    std::string magic;
    if (!next_token(bytes, at, magic) || (magic != "P1" && magic != "P4")) {
        error = "not a PBM file (P1 or P4)";
        return false;
    }
    if (!read_dimension(bytes, at, image.width) || !read_dimension(bytes, at, image.height)) {
        error = "bad PBM width or height";
        return false;
    }
    image.rows.assign(image.height, std::vector<bool>(image.width, false));
    if (magic == "P4") {
        ++at; // the single white-space character after the height
        // Raw rows are padded to whole bytes: a width of 10 takes 2 bytes per row.
        std::size_t row_bytes = (image.width + 7) / 8;
        // at is compared first because the unsigned subtraction would wrap if it lay beyond the
        // end. Bytes after the last row are ignored.
        if (at > bytes.size() || bytes.size() - at < row_bytes * image.height) {
            error = "PBM data is short";
            return false;
        }
        for (std::uint32_t y = 0; y < image.height; ++y)
            for (std::uint32_t x = 0; x < image.width; ++x)
                image.rows[y][x] = (static_cast<unsigned char>(bytes[at + y * row_bytes + x / 8]) >> (7 - x % 8)) & 1;
        return true;
    }
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            // Plain pixels need no white space between them, so "0101" is four pixels. That is why
            // they are read by character here and not with next_token, which would take them as
            // one token.
            while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
                if (bytes[at] == '#')
                    while (at < bytes.size() && bytes[at] != '\n')
                        ++at;
                else
                    ++at;
            }
            if (at >= bytes.size() || (bytes[at] != '0' && bytes[at] != '1')) {
                error = "PBM data is short or holds other than 0 and 1";
                return false;
            }
            image.rows[y][x] = bytes[at++] == '1';
        }
    }
    return true;
}

} // namespace librane
