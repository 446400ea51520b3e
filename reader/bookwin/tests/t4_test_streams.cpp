// libtiff writes a one-strip TIFF to a temporary file; the strip's coded bytes
// are the test stream.
#include "t4_test_streams.h"

#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace t4test {

// Makes test bitmaps and turns them into facsimile streams. The generators store one byte per
// pixel, 1 for black, and the random ones depend only on their seed, so a failure can be repeated.
// encode_t4 lets libtiff code the bitmap into a temporary file, reads the raw strip back, adds tag
// bits to one-dimensional rows and appends the closing EOLs; encode_t4_tiff returns the whole file
// instead. bits packs written-out binary digits, both for hand-made streams and for that closing
// sequence.
Bitmap blank_bitmap(int width, int height)
{
    return Bitmap { width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0) };
}

Bitmap page_bitmap(int width, int height, unsigned seed)
{
    Bitmap page = blank_bitmap(width, height);
    std::mt19937 random(seed);
    // Pixels outside the page are dropped. A word may start just left of width - 120 and run for
    // 10 letters of 16 pixels, which goes past the right edge.
    auto set = [&](int x, int y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            page.pixels[static_cast<std::size_t>(y) * width + x] = 1;
    };
    for (int line = 60; line + 30 < height - 60; line += 36) {
        int x = 80;
        while (x < width - 120) {
            const int letters = 2 + static_cast<int>(random() % 9);
            for (int l = 0; l < letters; ++l, x += 16) {
                // The low six bits each switch one stroke on: two vertical, three horizontal and
                // one diagonal.
                const unsigned shape = random();
                for (int y = 0; y < 22; ++y) {
                    if (shape & 1u) { set(x, line + y); set(x + 1, line + y); set(x + 2, line + y); }
                    if (shape & 2u) { set(x + 10, line + y); set(x + 11, line + y); }
                }
                for (int dx = 0; dx < 12; ++dx) {
                    if (shape & 4u) { set(x + dx, line); set(x + dx, line + 1); }
                    if (shape & 8u) { set(x + dx, line + 10); set(x + dx, line + 11); }
                    if (shape & 16u) { set(x + dx, line + 20); set(x + dx, line + 21); }
                    if (shape & 32u) set(x + dx, line + dx);
                }
            }
            x += 14;
        }
    }
    return page;
}

// Lays down runs of 0 to max_run pixels, each length first white and then black, to reach the
// terminating, make-up and extended codes. max_run must not exceed width, because flush would cut
// a longer run to the row width.
Bitmap run_ladder_bitmap(int width, int max_run)
{
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> row;
    auto flush = [&] {
        row.resize(static_cast<std::size_t>(width), 0);
        pixels.insert(pixels.end(), row.begin(), row.end());
        row.clear();
    };
    int colour = 0;
    for (int run = 0; run <= max_run; ++run) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            // A run that does not fit moves whole to the next row, and flush fills the rest of the
            // old row with white. The colour carries over, so a row can begin with black and needs
            // a white run of 0 in its coding.
            if (static_cast<int>(row.size()) + run > width)
                flush();
            row.insert(row.end(), static_cast<std::size_t>(run), static_cast<std::uint8_t>(colour));
            colour ^= 1;
        }
    }
    flush();
    const int height = static_cast<int>(pixels.size() / static_cast<std::size_t>(width));
    return Bitmap { width, height, std::move(pixels) };
}

Bitmap noise_bitmap(int width, int height, int black_percent, unsigned seed)
{
    Bitmap noise = blank_bitmap(width, height);
    std::mt19937 random(seed);
    // The draw is 0 to 99, so 0 percent gives an all-white bitmap and 100 percent an all-black
    // one.
    for (auto& pixel : noise.pixels)
        pixel = static_cast<int>(random() % 100) < black_percent ? 1 : 0;
    return noise;
}

namespace {

class TempFile {
public:
    TempFile()
    {
        // mkstemp writes the chosen name over the X characters, so this must be a writable array.
        char name[] = "/tmp/t4testXXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            throw std::runtime_error("no temporary file");
        // Only the reserved name is needed; libtiff opens the file again by its path.
        close(fd);
        m_path = name;
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    // A copy would share the path, and the first of the two destroyed would remove the file under
    // the other.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::vector<std::uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_tiff(const Bitmap& bitmap, const EncodeOptions& options, const std::string& path)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (tif == nullptr)
        throw std::runtime_error("TIFFOpen failed");
    // libtiff derives K, the longest group of rows begun by a one-dimensional row, from the
    // vertical resolution: 196 lines per inch gives 4 and 98 gives 2. A k_factor other than 2
    // therefore acts as 4.
    const float resolution = options.k_factor == 2 ? 98.0f : 196.0f;
    std::uint32_t g3 = options.coding == Coding::TwoDimensional ? GROUP3OPT_2DENCODING : 0;
    if (options.fill_bits)
        g3 |= GROUP3OPT_FILLBITS;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(bitmap.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(bitmap.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // Zero bits mean white here, which matches the packing below, where black pixels set bits.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    // One strip holds the whole image, so encode_t4 finds all coded rows in strip 0.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(bitmap.height));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 204.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, resolution);
    // The compression has to be set before the Group 3 options, because libtiff knows that tag
    // only once the codec is chosen.
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, g3);
    const std::size_t row_bytes = (static_cast<std::size_t>(bitmap.width) + 7) / 8;
    std::vector<std::uint8_t> row(row_bytes);
    for (int y = 0; y < bitmap.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y))
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        if (TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) < 0) {
            TIFFClose(tif);
            throw std::runtime_error("TIFFWriteScanline failed");
        }
    }
    TIFFClose(tif);
}

// libtiff's one-dimensional rows carry no tag bits; the decoder's streams
// have one after every EOL. An EOL is the only place where eleven zeros
// occur, so the tag (1: the next row is one-dimensional) goes in after the
// one that ends each run of eleven or more zeros.
std::vector<std::uint8_t> add_tag_bits(const std::vector<std::uint8_t>& in)
{
    std::vector<std::uint8_t> out;
    std::uint8_t current = 0;
    int filled = 0;
    auto put = [&](int bit) {
        current = static_cast<std::uint8_t>((current << 1) | bit);
        if (++filled == 8) {
            out.push_back(current);
            current = 0;
            filled = 0;
        }
    };
    // The count runs on across byte boundaries, since an EOL can start at any bit.
    int zeros = 0;
    for (std::uint8_t byte : in) {
        for (int i = 7; i >= 0; --i) {
            const int bit = (byte >> i) & 1;
            put(bit);
            if (bit == 0) {
                ++zeros;
                continue;
            }
            // Fill lengthens the zeros before the closing one, so an EOL with four fill bits
            // arrives here with 15 zeros, not 11.
            if (zeros >= 11)
                put(1);
            zeros = 0;
        }
    }
    // The inserted tags shift all later bits, so the last byte may be incomplete and is filled up
    // with zeros.
    while (filled != 0)
        put(0);
    return out;
}

} // namespace

std::vector<std::uint8_t> encode_t4_tiff(const Bitmap& bitmap, const EncodeOptions& options)
{
    TempFile file;
    write_tiff(bitmap, options, file.path());
    return read_file(file.path());
}

std::vector<std::uint8_t> encode_t4(const Bitmap& bitmap, const EncodeOptions& options)
{
    TempFile file;
    write_tiff(bitmap, options, file.path());
    TIFF* tif = TIFFOpen(file.path().c_str(), "r");
    if (tif == nullptr)
        throw std::runtime_error("TIFFOpen failed");
    const tmsize_t size = TIFFRawStripSize(tif, 0);
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(size));
    const tmsize_t got = TIFFReadRawStrip(tif, 0, strip.data(), size);
    TIFFClose(tif);
    if (got != size)
        throw std::runtime_error("TIFFReadRawStrip failed");
    // Two-dimensional streams already have libtiff's own tag bits; a second set would be read as
    // row data.
    if (options.coding == Coding::OneDimensional)
        strip = add_tag_bits(strip);
    // libtiff ends the strip after the last row; a facsimile page ends with
    // the return-to-control sequence of six EOL codes (here with tag bits).
    // The last byte's padding zeros then count as fill before the first.
    const auto rtc = bits("0000000000011 0000000000011 0000000000011 0000000000011 0000000000011 0000000000011");
    strip.insert(strip.end(), rtc.begin(), rtc.end());
    return strip;
}

// Characters other than 0 and 1 are skipped, so spaces can separate the codes. Digits fill each
// byte from the highest bit and the last byte is padded with zeros: "0111 11" becomes 0x7C, and a
// text without digits gives an empty vector.
std::vector<std::uint8_t> bits(std::string_view text)
{
    std::vector<std::uint8_t> out;
    int filled = 0;
    for (char c : text) {
        if (c != '0' && c != '1')
            continue;
        if (filled % 8 == 0)
            out.push_back(0);
        if (c == '1')
            out.back() |= static_cast<std::uint8_t>(0x80u >> (filled % 8));
        ++filled;
    }
    return out;
}

} // namespace t4test
