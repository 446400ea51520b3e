// The PDF printer's writer: each page drawn through cairo onto a letter
// page, device pixels of 1/300 inch placed inside the quarter-inch margin,
// text as glyphs of the embedded font with its characters attached.
#include "gdi/print_job.h"

#include "gdi/realized_font.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <map>

namespace gdi {

namespace {

// Drawing calls for a printer page turn into cairo paths, glyphs and images on one PDF surface
// that lasts for the whole document. The calls run in order: begin, then start_page, drawing and
// end_page for each page, and at last finish, or discard to drop the file. Since one cairo context
// serves all pages, calls that set a clip save and restore its state around their work.
constexpr double PAGE_WIDTH_PT = 612.0;
constexpr double PAGE_HEIGHT_PT = 792.0;
constexpr double DOTS_PER_INCH = 300.0;
constexpr double MARGIN_DOTS = 75.0;

// Cairo takes channels from 0 to 1, so 0xFF becomes 1.0.
void set_color(cairo_t* cr, std::uint32_t c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

// Cairo's clip can only shrink, so callers wrap this in save and restore. A region without
// rectangles hides everything.
void clip_to(cairo_t* cr, const win::Region& clip) {
    for (const RECT& r : clip.rects())
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
}

// Handles code points up to 0xFFFF in at most three bytes: 0x20AC gives E2 82 AC.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Owns the surface, the context and the cached font faces, and releases them together in close.
class PdfWriter : public DocumentWriter {
public:
    ~PdfWriter() override { close(); }

    bool begin(const std::string& host_path) override {
        m_path = host_path;
        m_surface = cairo_pdf_surface_create(host_path.c_str(), PAGE_WIDTH_PT, PAGE_HEIGHT_PT);
        // Cairo returns an object even on failure, so the status is tested and not the pointer.
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
            return false;
        m_cr = cairo_create(m_surface);
        return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
    }

    bool start_page() override {
        // Without the reset, each page would be scaled and shifted on top of the one before.
        cairo_identity_matrix(m_cr);
        cairo_scale(m_cr, 72.0 / DOTS_PER_INCH, 72.0 / DOTS_PER_INCH);
        // After the scaling, so the margin counts in dots. One dot is 72 / 300 = 0.24 points, so
        // pixel 0 lands at 18 points and pixel 300 at 90.
        cairo_translate(m_cr, MARGIN_DOTS, MARGIN_DOTS);
        m_drawn = false;
        return true;
    }

    bool end_page() override {
        cairo_show_page(m_cr);
        m_drawn = false;
        return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
    }

    bool finish() override {
        // Drawing since the last end_page still needs its page put out; after a normal end_page
        // this adds no blank one.
        if (m_drawn)
            cairo_show_page(m_cr);
        // Read now, as close destroys the context.
        bool ok = cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
        close();
        return ok;
    }

    void discard() override {
        // The surface must let go of the file before it is removed.
        close();
        std::remove(m_path.c_str());
    }

    // Needs no clip, as fill_region passes an area already cut to it.
    void fill(const win::Region& area, std::uint32_t color) override {
        m_drawn = true;
        set_color(m_cr, color);
        for (const RECT& r : area.rects())
            cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_fill(m_cr);
    }

    void line(POINT a, POINT b, std::uint32_t color, int width, const win::Region& clip) override {
        m_drawn = true;
        cairo_save(m_cr);
        clip_to(m_cr, clip);
        set_color(m_cr, color);
        // Whole-number division: width 1 gives 0, widths 3 and 4 give -1. A vertical line of width
        // 3 at x = 10 covers columns 9 to 11.
        double lo = -(width - 1) / 2;
        if (a.x == b.x || a.y == b.y) {
            // Straight lines cover exactly the pixels the raster pen would.
            double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
            double x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
            if (a.x == b.x) {
                // The start pixel is drawn and the end pixel is not. Going up from 10 to 5 must
                // cover rows 6 to 10, so the span 5 to 10 moves down by one.
                if (b.y < a.y)
                    y0 += 1, y1 += 1;
                cairo_rectangle(m_cr, x0 + lo, y0, width, y1 - y0);
            } else {
                // The same for a line drawn leftwards.
                if (b.x < a.x)
                    x0 += 1, x1 += 1;
                cairo_rectangle(m_cr, x0, y0 + lo, x1 - x0, width);
            }
            cairo_fill(m_cr);
        } else {
            cairo_set_line_width(m_cr, width);
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
            // Half a pixel leads from a pixel's corner to its centre, where a slanted stroke
            // should run.
            cairo_move_to(m_cr, a.x + 0.5, a.y + 0.5);
            cairo_line_to(m_cr, b.x + 0.5, b.y + 0.5);
            cairo_stroke(m_cr);
        }
        cairo_restore(m_cr);
    }

    void text(const TextRun& run, const win::Region& clip) override {
        if (!run.font || !run.font->face)
            return;
        m_drawn = true;
        cairo_save(m_cr);
        clip_to(m_cr, clip);
        set_color(m_cr, run.color);
        cairo_set_font_face(m_cr, cairo_face(*run.font->face));
        cairo_set_font_size(m_cr, run.font->pixel_size);
        std::vector<cairo_glyph_t> glyphs;
        std::vector<cairo_text_cluster_t> clusters;
        std::string utf8;
        double x = run.baseline.x;
        // Each byte of the text yields one glyph and one cluster; `advances` must be as long as
        // the text.
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            // Through unsigned char, as bytes above 0x7F could otherwise give a negative index.
            std::uint32_t cp = run.font->code_points[static_cast<unsigned char>(run.text[i])];
            glyphs.push_back(cairo_glyph_t { FT_Get_Char_Index(run.font->face->face, cp), x, static_cast<double>(run.baseline.y) });
            std::size_t before = utf8.size();
            append_utf8(utf8, cp);
            // Ties this glyph to its UTF-8 bytes, which lets a reader copy or search the text. A
            // two-byte character gives the pair 2, 1.
            clusters.push_back(cairo_text_cluster_t { static_cast<int>(utf8.size() - before), 1 });
            x += run.advances[i];
        }
        cairo_show_text_glyphs(m_cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               cairo_text_cluster_flags_t {});
        cairo_restore(m_cr);
    }

    void image(const RECT& dest, const Framebuffer& src, POINT src_origin, const win::Region& clip) override {
        m_drawn = true;
        int wd = dest.right - dest.left, ht = dest.bottom - dest.top;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, wd, ht);
        unsigned char* data = cairo_image_surface_get_data(img);
        int stride = cairo_image_surface_get_stride(img);
        // Cairo requires a flush before its pixels are written directly and a dirty mark
        // afterwards.
        cairo_surface_flush(img);
        for (int y = 0; y < ht; ++y) {
            const std::uint32_t* in = src.row(src_origin.y + y) + src_origin.x;
            // The stride is in bytes and may exceed the row's pixels, so rows are found by it and
            // not by the width.
            auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            std::copy(in, in + wd, out);
        }
        cairo_surface_mark_dirty(img);
        cairo_save(m_cr);
        clip_to(m_cr, clip);
        cairo_set_source_surface(m_cr, img, dest.left, dest.top);
        // Keeps enlarged pixels sharp where the default filter would blend neighbours.
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(m_cr, dest.left, dest.top, wd, ht);
        cairo_fill(m_cr);
        cairo_restore(m_cr);
        cairo_surface_destroy(img);
    }

private:
    // Makes one cairo face for each FontFace and reuses it until close. The FreeType face behind
    // it must live as long.
    cairo_font_face_t* cairo_face(const FontFace& face) {
        auto it = m_faces.find(&face);
        if (it != m_faces.end())
            return it->second;
        cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face.face, 0);
        m_faces.emplace(&face, f);
        return f;
    }

    // Finishing the surface writes out the rest of the PDF, so the font faces are released after
    // it. The pointers are cleared, so the destructor can call this again after finish or discard.
    void close() {
        if (m_cr)
            cairo_destroy(m_cr);
        if (m_surface) {
            cairo_surface_finish(m_surface);
            cairo_surface_destroy(m_surface);
        }
        for (auto& [face, f] : m_faces)
            cairo_font_face_destroy(f);
        m_faces.clear();
        m_cr = nullptr;
        m_surface = nullptr;
    }

    std::string m_path;
    cairo_surface_t* m_surface { nullptr };
    cairo_t* m_cr { nullptr };
    std::map<const FontFace*, cairo_font_face_t*> m_faces;
    // True once something is drawn after the last page start or end; finish decides by it.
    bool m_drawn { false };
};

} // namespace

std::unique_ptr<DocumentWriter> make_pdf_writer() { return std::make_unique<PdfWriter>(); }

} // namespace gdi
