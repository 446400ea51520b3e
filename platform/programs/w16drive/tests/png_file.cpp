// Reading a PNG file back into pixels through libpng's simplified API.
#include "png_file.h"

#include <png.h>

namespace w16test {

// Decodes a PNG in two libpng steps, header then pixels, and packs each RGB triple into one
// integer. The size is set only after both succeed, so a failure leaves width, height and pixels
// empty.
PngPicture read_png(const std::string& path) {
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    PngPicture p;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return p;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        p.pixels.push_back(static_cast<std::uint32_t>(bytes[i]) << 16 | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                           bytes[i + 2]);
    return p;
}

} // namespace w16test
