#include "printout/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <stdexcept>

#include "code_page/code_page_437.h"

namespace osv::printout {

const bool pdfDrawingAvailable = true;

namespace {

constexpr double pointsPerInch = 72;

struct CairoDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using Context = std::unique_ptr<cairo_t, CairoDeleter>;
using FontOptions = std::unique_ptr<cairo_font_options_t, CairoDeleter>;

void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("PDF: ") + cairo_status_to_string(status));
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// What the font measures at 1 point, to fit it to the printer's cells: the advance of a
// character, and the ink of the vertical box line, which is made to fill the line's height
// so that the table's sides join from line to line.
struct FontMeasure {
    double advance = 0.6;
    double boxTop = -0.93;   // from the baseline, up being negative
    double boxHeight = 1.17;
};

FontMeasure measureFont(cairo_t* cr) {
    constexpr double size = 1000;  // measured large, against rounding
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, size, size);
    cairo_set_font_matrix(cr, &matrix);
    FontMeasure m;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "M", &extents);
    if (extents.x_advance > 0) m.advance = extents.x_advance / size;
    cairo_text_extents(cr, "\u2502", &extents);
    // A font without a full-height box line keeps the proportions of a printer's characters.
    if (extents.height / size > 0.9 && extents.height / size < 1.6) {
        m.boxTop = extents.y_bearing / size;
        m.boxHeight = extents.height / size;
    }
    return m;
}

class PageDrawer {
public:
    PageDrawer(cairo_t* cr, const FontMeasure& measure) : cr_(cr), measure_(measure) {}

    void draw(const Page& page) {
        const PageGeometry geometry = geometryOf(page, pointsPerInch);
        for (const PrintedLine& line : page.lines)
            for (const TextRun& run : textRunsOf(line)) {
                std::string text;  // UTF-8
                for (std::uint8_t byte : run.bytes) text += cp437::encodeUtf8(cp437::toUnicode(byte));
                show(text, geometry.left(run.x), geometry.top(line.row), geometry.cellWidth(run.pitch),
                     geometry.linePitch);
            }
        if (const auto footer = footerOf(page))
            show(footer->text, footer->left * pointsPerInch, footer->top * pointsPerInch,
                 footer->cellWidth * pointsPerInch, footer->height * pointsPerInch);
    }

private:
    // One piece of text in one show, so that it is copied as a whole: a character a cell of
    // `cell` points from `x`, in a line of `lineHeight` points whose top is `top`.
    void show(const std::string& text, double x, double top, double cell, double lineHeight) {
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, cell / measure_.advance, lineHeight / measure_.boxHeight);
        cairo_set_font_matrix(cr_, &matrix);
        const double baseline = top - measure_.boxTop * matrix.yy;

        cairo_glyph_t* glyphs = nullptr;
        int glyphCount = 0;
        cairo_text_cluster_t* clusters = nullptr;
        int clusterCount = 0;
        cairo_text_cluster_flags_t flags{};
        check(cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), x, baseline, text.data(),
                                               static_cast<int>(text.size()), &glyphs, &glyphCount, &clusters,
                                               &clusterCount, &flags));
        // Every character on its cell, whatever the font's own spacing: a cluster's glyphs
        // start on the cell of its first character, and it takes a cell for each character.
        int glyph = 0;
        std::size_t byte = 0;
        double cellX = x;
        for (int k = 0; k < clusterCount; ++k) {
            for (int g = 0; g < clusters[k].num_glyphs && glyph < glyphCount; ++g, ++glyph) {
                glyphs[glyph].x = cellX;
                glyphs[glyph].y = baseline;
            }
            for (int b = 0; b < clusters[k].num_bytes; ++b, ++byte)
                if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80) cellX += cell;
        }
        cairo_show_text_glyphs(cr_, text.data(), static_cast<int>(text.size()), glyphs, glyphCount, clusters,
                               clusterCount, flags);
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
    }

    cairo_t* cr_;
    FontMeasure measure_;
};

}  // namespace

std::string renderPdf(const Printout& printout, const DocumentInfo& info) {
    std::string pdf;
    const Paper blank = paperFor(Orientation::portrait);
    const Paper& first = printout.pages.empty() ? blank : printout.pages.front().paper;
    Surface surface(cairo_pdf_surface_create_for_stream(appendTo, &pdf, first.widthInches * pointsPerInch,
                                                        first.heightInches * pointsPerInch));
    check(cairo_surface_status(surface.get()));
    for (const auto& [field, text] : {std::pair{CAIRO_PDF_METADATA_TITLE, &info.title},
                                      std::pair{CAIRO_PDF_METADATA_AUTHOR, &info.author},
                                      std::pair{CAIRO_PDF_METADATA_CREATOR, &info.creator}})
        if (!text->empty()) cairo_pdf_surface_set_metadata(surface.get(), field, text->c_str());
    Context cr(cairo_create(surface.get()));
    check(cairo_status(cr.get()));

    FontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr.get(), options.get());
    cairo_select_font_face(cr.get(), fontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const FontMeasure measure = measureFont(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);

    PageDrawer drawer(cr.get(), measure);
    for (const Page& page : printout.pages) {
        cairo_pdf_surface_set_size(surface.get(), page.paper.widthInches * pointsPerInch,
                                   page.paper.heightInches * pointsPerInch);
        drawer.draw(page);
        cairo_show_page(cr.get());
        check(cairo_status(cr.get()));
    }
    if (printout.pages.empty()) cairo_show_page(cr.get());
    cr.reset();
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    return pdf;
}

std::string printoutToPdf(std::string_view printerBytes, const DocumentInfo& info) {
    return renderPdf(readPrintout(printerBytes), info);
}

}  // namespace osv::printout
