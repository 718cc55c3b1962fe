// The drawing surface on a Cairo context. What the device context keeps
// selected (brush, pen, font, text colour) is kept beside the context as
// its user data. Every drawing saves the context's state and restores it,
// so that a host's source, line width, matrix and clip come back as they
// went in. Boxes, frames and links are drawn without antialiasing on whole
// pixels, so that they cover the pixels the device context covers.
// A context that carries a vector sink hands its shapes to the sink
// instead (see cairo_vector.h).
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cairo_objects.h"
#include "cairo_vector.h"
#include "text_utf8.h"
#include "draw_surface.h"
#include "vertex_areas.h"

namespace {

struct Selection {
    const CairoObject *brush = nullptr, *pen = nullptr, *font = nullptr;
    uint32_t text = 0, background = 0xFFFFFF;
    // Vector documents: the mask drawn last, which gives the image drawn
    // over it its transparency.
    cairo_surface_t *mask = nullptr;
    BitmapPlacement maskPlace{};
};

cairo_user_data_key_t selectionKey, vectorKey;

VectorSink *VectorOf(cairo_t *cr) { return static_cast<VectorSink *>(cairo_get_user_data(cr, &vectorKey)); }

cairo_t *Cairo(HDC surface) { return reinterpret_cast<cairo_t *>(surface); }

void DropSelection(void *selection) { delete static_cast<Selection *>(selection); }

// The context's selection, made on first use; a context whose selection
// cannot be kept draws with none.
Selection &SelectionOf(cairo_t *cr) {
    thread_local Selection none;
    auto *s = static_cast<Selection *>(cairo_get_user_data(cr, &selectionKey));
    if (s) return *s;
    s = new (std::nothrow) Selection;
    if (!s) return none = Selection{};
    if (cairo_set_user_data(cr, &selectionKey, s, DropSelection) != CAIRO_STATUS_SUCCESS) {
        delete s;
        return none = Selection{};
    }
    return *s;
}

void SetColor(cairo_t *cr, uint32_t bgr) {
    cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0,
                         ((bgr >> 16) & 0xFF) / 255.0);
}

// Starts one drawing: the host's state saved, pixels hard-edged.
cairo_t *Begin(HDC surface) {
    cairo_t *cr = Cairo(surface);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
}

void FillRect(cairo_t *cr, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (right <= left || bottom <= top) return;
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

// A frame of `width` pixels inside rect, and the inside in the brush.
void FrameBox(cairo_t *cr, const PixelRect &r, const CairoObject *pen, const CairoObject *brush) {
    int32_t w = pen ? std::max(pen->width, 1) : 0;
    if (brush) {
        SetColor(cr, brush->color);
        FillRect(cr, r.left + w, r.top + w, r.right - w, r.bottom - w);
    }
    if (!pen) return;
    SetColor(cr, pen->color);
    int32_t innerTop = std::min(r.top + w, r.bottom), innerBottom = std::max(r.bottom - w, innerTop);
    FillRect(cr, r.left, r.top, r.right, innerTop);
    FillRect(cr, r.left, innerBottom, r.right, r.bottom);
    FillRect(cr, r.left, innerTop, std::min(r.left + w, r.right), innerBottom);
    FillRect(cr, std::max(r.right - w, r.left + w), innerTop, r.right, innerBottom);
}

void UseFont(cairo_t *cr, const Selection &s) {
    const CairoObject &font = s.font ? *s.font : CairoSystemFont();
    cairo_select_font_face(cr, font.family,
                           font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
}

double Advance(cairo_t *cr, const std::string &text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

// The message's lines, broken at blanks where a line would be wider than
// `width`, and at line feeds; tabs become blanks.
std::vector<std::string> WrapLines(cairo_t *cr, std::string text, double width) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        std::string paragraph = text.substr(from, end == std::string::npos ? end : end - from);
        std::string line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t next = paragraph.find(' ', at);
            std::string word = paragraph.substr(at, next == std::string::npos ? next : next - at);
            std::string tried = line.empty() ? word : line + " " + word;
            if (!line.empty() && Advance(cr, tried) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            if (next == std::string::npos) break;
            at = next + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

// One text line placed in its box: from x (its start, or its middle for a
// centred line) on the baseline.
struct TextLine {
    std::string text;
    double x, baseline, advance;
    TextAnchor anchor;
    bool fits; // inside the box without cutting
};

std::vector<TextLine> LayText(cairo_t *cr, const std::string &whole, const PixelRect &box,
                              TextLayout layout) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double width = box.right - box.left, height = box.bottom - box.top;
    std::vector<TextLine> lines;
    if (layout == TextLayout::CentredLine) {
        double advance = Advance(cr, whole);
        double y = box.top + (height - font.ascent - font.descent) / 2 + font.ascent;
        bool fits = advance <= width && font.ascent + font.descent <= height;
        lines.push_back({whole, box.left + width / 2, y, advance, TextAnchor::Middle, fits});
        return lines;
    }
    double y = box.top + font.ascent;
    for (std::string &line : WrapLines(cr, whole, width)) {
        double advance = Advance(cr, line);
        bool fits = advance <= width && y + font.descent <= box.bottom;
        lines.push_back({std::move(line), double(box.left), y, advance, TextAnchor::Start, fits});
        y += font.height;
    }
    return lines;
}

// A box framed with `pen` inside it and filled with `brush`.
void DrawBox(cairo_t *cr, const PixelRect &r, const CairoObject *pen, const CairoObject *brush) {
    if (VectorSink *sink = VectorOf(cr)) {
        uint32_t fill = brush ? brush->color : 0;
        sink->Box(r, brush ? &fill : nullptr, pen ? std::max(pen->width, 1) : 0,
                  pen ? pen->color : 0);
        return;
    }
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    FrameBox(cr, r, pen, brush);
    cairo_restore(cr);
}

// A premultiplied Cairo pixel as plain 0xAARRGGBB.
uint32_t Unpremultiplied(uint32_t v) {
    uint32_t a = v >> 24;
    if (a == 0) return 0;
    if (a == 255) return v;
    auto channel = [&](int shift) { return std::min<uint32_t>(((v >> shift) & 0xFF) * 255 / a, 255); };
    return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// The placed part of a bitmap as plain 0xAARRGGBB pixels; an empty vector
// when Cairo could not copy it.
std::vector<uint32_t> PlacedPixels(cairo_surface_t *image, const BitmapPlacement &p) {
    std::vector<uint32_t> pixels;
    cairo_surface_t *part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.sw, p.sh);
    cairo_t *cr = cairo_create(part);
    cairo_set_source_surface(cr, image, -p.sx, -p.sy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(part);
    if (cairo_surface_status(part) == CAIRO_STATUS_SUCCESS) {
        const unsigned char *data = cairo_image_surface_get_data(part);
        int stride = cairo_image_surface_get_stride(part);
        pixels.resize(size_t(p.sw) * size_t(p.sh));
        for (int32_t y = 0; y < p.sh; ++y) {
            const auto *row = reinterpret_cast<const uint32_t *>(data + size_t(y) * size_t(stride));
            for (int32_t x = 0; x < p.sw; ++x)
                pixels[size_t(y) * size_t(p.sw) + size_t(x)] = Unpremultiplied(row[x]);
        }
    }
    cairo_surface_destroy(part);
    return pixels;
}

uint32_t Luminance(uint32_t argb) {
    return (((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3;
}

// A bitmap in a vector document. There are no pixels below to combine
// with, so the two steps become transparency: a mask is drawn as black
// where it is dark, and the image over it takes its opacity from that mask
// (or, without one, leaves its black pixels out, as adding black does).
int VectorBitmap(VectorSink &sink, Selection &s, cairo_surface_t *image, const BitmapPlacement &p,
                 BitmapMix mix) {
    std::vector<uint32_t> pixels = PlacedPixels(image, p);
    if (pixels.empty()) return -1;
    bool sameMask = s.mask && std::memcmp(&s.maskPlace, &p, sizeof p) == 0;
    std::vector<uint32_t> mask = sameMask && mix == BitmapMix::Or ? PlacedPixels(s.mask, p)
                                                                  : std::vector<uint32_t>();
    // A transparent pixel of either bitmap leaves the box as it is, as the
    // raster surface's operators do.
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t v = pixels[i], own = v >> 24;
        uint32_t alpha = mix == BitmapMix::And ? 255 - Luminance(v)
                         : !mask.empty()       ? (255 - Luminance(mask[i])) * (mask[i] >> 24) / 255
                                               : ((v & 0xFFFFFF) ? 255 : 0);
        alpha = alpha * own / 255;
        pixels[i] = mix == BitmapMix::And ? alpha << 24 : (alpha << 24) | (v & 0xFFFFFF);
    }
    if (mix == BitmapMix::And) {
        s.mask = image;
        s.maskPlace = p;
    } else {
        s.mask = nullptr;
    }
    sink.Image(PixelRect{p.x, p.y, p.x + p.dw, p.y + p.dh}, pixels.data(), p.sw, p.sh);
    return 1;
}

} // namespace

void SurfaceTransparentText(HDC) {} // Cairo draws no background behind text

void SurfaceSelect(HDC surface, void *object, StockObject stock) {
    Selection &s = SelectionOf(Cairo(surface));
    const CairoObject *o = CairoObjectOf(object);
    switch (stock) {
    case StockObject::NullBrush:
    case StockObject::DefaultBrush: s.brush = o; break;
    case StockObject::NullPen:
    case StockObject::DefaultPen: s.pen = o; break;
    case StockObject::SystemFont: s.font = o; break;
    }
}

int32_t SurfaceLineHeight(HDC surface) {
    cairo_t *cr = Begin(surface);
    UseFont(cr, SelectionOf(cr));
    cairo_font_extents_t e;
    cairo_font_extents(cr, &e);
    cairo_restore(cr);
    return int32_t(e.ascent + e.descent + 0.5) + 4;
}

void SurfaceTextColors(HDC surface, uint32_t text, uint32_t background) {
    Selection &s = SelectionOf(Cairo(surface));
    s.text = text;
    s.background = background;
}

void SurfaceFrameBox(HDC surface, const PixelRect &rect) {
    cairo_t *cr = Cairo(surface);
    const Selection &s = SelectionOf(cr);
    DrawBox(cr, rect, s.pen, s.brush);
}

void SurfaceFill(HDC surface, const PixelRect &rect, void *brush) {
    if (brush) DrawBox(Cairo(surface), rect, nullptr, CairoObjectOf(brush));
}

void SurfacePolyline(HDC surface, const PixelPoint *points, int32_t count) {
    cairo_t *cr = Cairo(surface);
    const CairoObject *pen = SelectionOf(cr).pen;
    if (!pen || count < 2) return;
    int32_t w = std::max(pen->width, 1);
    if (VectorSink *sink = VectorOf(cr)) {
        sink->Polyline(points, count, w, pen->color);
        return;
    }
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // An odd width is centred on the pixels' middles, an even one on
    // their edges, as the device context centres its lines.
    double shift = (w % 2) ? 0.5 : 0.0;
    SetColor(cr, pen->color);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, w > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, points[0].x + shift, points[0].y + shift);
    for (int32_t i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + shift, points[i].y + shift);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void SurfaceText(HDC surface, const char *text, int32_t length, const PixelRect &box,
                 TextLayout layout) {
    cairo_t *cr = Cairo(surface);
    const Selection &s = SelectionOf(cr);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT); // names smoothed, whatever the host set
    UseFont(cr, s);
    std::vector<TextLine> lines = LayText(cr, TextAsUtf8(text, strnlen(text, size_t(length))), box, layout);
    if (VectorSink *sink = VectorOf(cr)) {
        const CairoObject &font = s.font ? *s.font : CairoSystemFont();
        VectorFont vf{font.family, font.size, font.bold, font.italic};
        for (const TextLine &line : lines)
            sink->Text(box, line.fits, line.x, line.baseline, line.anchor, line.text.data(),
                       line.text.size(), vf, s.text);
    } else {
        cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
        cairo_clip(cr);
        SetColor(cr, s.text);
        for (const TextLine &line : lines) {
            cairo_move_to(cr, line.anchor == TextAnchor::Middle ? line.x - line.advance / 2 : line.x,
                          line.baseline);
            cairo_show_text(cr, line.text.c_str());
        }
    }
    cairo_restore(cr);
}

bool SurfaceMeasure(HDC surface, const char *text, int32_t length, int32_t *width,
                    int32_t *height) {
    cairo_t *cr = Cairo(surface);
    cairo_save(cr);
    UseFont(cr, SelectionOf(cr));
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double advance = Advance(cr, TextAsUtf8(text, strnlen(text, size_t(length))));
    cairo_restore(cr);
    *width = int32_t(advance + 0.5);
    *height = int32_t(font.ascent + font.descent + 0.5);
    return true;
}

int SurfaceBitmap(HDC surface, uintptr_t bitmap, const PixelRect &rect, uint32_t look,
                  BitmapMix mix) {
    if (!bitmap) return 0;
    auto *image = reinterpret_cast<cairo_surface_t *>(bitmap);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
        return -1;
    int32_t bw = cairo_image_surface_get_width(image), bh = cairo_image_surface_get_height(image);
    BitmapPlacement p = PlaceBitmap(rect, bw, bh, look);
    if (p.dw <= 0 || p.dh <= 0 || p.sw <= 0 || p.sh <= 0) return 1;
    if (VectorSink *sink = VectorOf(Cairo(surface)))
        return VectorBitmap(*sink, SelectionOf(Cairo(surface)), image, p, mix);
    cairo_t *cr = Begin(surface);
    cairo_rectangle(cr, p.x, p.y, p.dw, p.dh);
    cairo_clip(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, double(p.dw) / p.sw, double(p.dh) / p.sh);
    cairo_set_source_surface(cr, image, -p.sx, -p.sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // As on the device context: the mask is multiplied in (black keeps the
    // image's place, white lets the box show), then the image added (on
    // black it shows as it is, and a black image pixel leaves the box).
    cairo_set_operator(cr, mix == BitmapMix::And ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_ADD);
    cairo_paint(cr);
    cairo_restore(cr);
    return 1;
}

HostContext NarrowToArea(HDC surface, const PixelRect &area) {
    cairo_t *cr = Cairo(surface);
    cairo_save(cr);
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    return HostContext{nullptr, nullptr, nullptr, nullptr, 1};
}

void HandBack(HDC surface, const HostContext &) {
    cairo_t *cr = Cairo(surface);
    cairo_restore(cr);
    // The selection goes with the drawing: nothing of it stays with the host.
    cairo_set_user_data(cr, &selectionKey, nullptr, nullptr);
}

bool AttachVectorSink(cairo_t *cr, VectorSink *sink) {
    return cairo_set_user_data(cr, &vectorKey, sink, nullptr) == CAIRO_STATUS_SUCCESS;
}
