// Pictures on Cairo: PNG from an image surface, SVG from the shapes the
// painter hands to a vector sink, PDF from Cairo's own document surface.
#include <cairo-pdf.h>
#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "cairo_vector.h"
#include "png_encode.h"
#include "picture_platform.h"
#include "render_graph.h"
#include "svg_document.h"

namespace {

// Cairo's failures here are failures to get memory.
int32_t Drawn(int32_t status, cairo_t *cr) {
    if (status == 0 && cairo_status(cr) != CAIRO_STATUS_SUCCESS) return E_MEMORY;
    return status;
}

int32_t Render(Graph *graph, PictureJob &job, cairo_t *cr) {
    job.request.hdc = cr;
    return Drawn(RenderGraph(graph, &job.request), cr);
}

int32_t DrawPng(Graph *graph, PictureJob &job, ByteBuffer &out) {
    cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, job.width, job.height);
    cairo_t *cr = cairo_create(image);
    int32_t status = Render(graph, job, cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    if (status == 0) {
        // RGB24 keeps each pixel as a native 0x00RRGGBB word.
        const auto *pixels = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(image));
        int32_t stride = cairo_image_surface_get_stride(image) / 4;
        if (!EncodePng(pixels, job.width, job.height, stride, false, out)) status = E_MEMORY;
    }
    cairo_surface_destroy(image);
    return status;
}

// The shapes go to the document; the context only measures text, on a
// surface of one pixel.
int32_t DrawSvg(Graph *graph, PictureJob &job, ByteBuffer &out) {
    SvgDocument document(out, job.width, job.height);
    cairo_surface_t *scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t *cr = cairo_create(scratch);
    int32_t status = AttachVectorSink(cr, &document) ? Render(graph, job, cr) : E_MEMORY;
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    if (status == 0 && !document.Finish()) status = E_MEMORY;
    return status;
}

cairo_status_t AppendToBuffer(void *closure, const unsigned char *data, unsigned int length) {
    auto *out = static_cast<ByteBuffer *>(closure);
    out->Append(data, length);
    return out->Failed() ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// PDF readers need not take a page side over 14400 points.
constexpr double kLargestPage = 14400;

// One page of the picture's size, a point for each pixel, scaled down
// evenly where a side would be over the largest page.
int32_t DrawPdf(Graph *graph, PictureJob &job, ByteBuffer &out) {
    double scale = std::min(1.0, kLargestPage / std::max(job.width, job.height));
    cairo_surface_t *page = cairo_pdf_surface_create_for_stream(
        AppendToBuffer, &out, job.width * scale, job.height * scale);
    cairo_t *cr = cairo_create(page);
    cairo_scale(cr, scale, scale);
    int32_t status = Render(graph, job, cr);
    cairo_destroy(cr);
    cairo_surface_finish(page);
    if (status == 0 && cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) status = E_MEMORY;
    cairo_surface_destroy(page);
    return status;
}

} // namespace

bool PictureFormatWritten(PictureFormat format) { return format != PictureFormat::None; }

int32_t DrawPicture(Graph *graph, PictureJob &job, ByteBuffer &out) {
    switch (job.format) {
    case PictureFormat::Png: return DrawPng(graph, job, out);
    case PictureFormat::Svg: return DrawSvg(graph, job, out);
    case PictureFormat::Pdf: return DrawPdf(graph, job, out);
    case PictureFormat::None: break;
    }
    return E_ARG;
}

bool MoveOnto(const char *from, const char *to) { return std::rename(from, to) == 0; }

bool SyncFile(FILE *file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

uint32_t ProcessNumber() { return uint32_t(getpid()); }
