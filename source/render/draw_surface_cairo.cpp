// The drawing surface on a Cairo context. What the device context keeps
// selected (brush, pen, font, text colour) is kept beside the context as
// its user data. Every drawing saves the context's state and restores it,
// so that a host's source, line width, matrix and clip come back as they
// went in. Boxes, frames and links are drawn without antialiasing on whole
// pixels, so that they cover the pixels the device context covers.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cairo_objects.h"
#include "draw_surface.h"
#include "vertex_areas.h"

namespace {

struct Selection {
    const CairoObject *brush = nullptr, *pen = nullptr, *font = nullptr;
    uint32_t text = 0, background = 0xFFFFFF;
};

cairo_user_data_key_t selectionKey;

cairo_t *Cairo(HDC surface) { return reinterpret_cast<cairo_t *>(surface); }

void DropSelection(void *selection) { delete static_cast<Selection *>(selection); }

// The context's selection, made on first use; a context whose selection
// cannot be kept draws with none.
Selection &SelectionOf(cairo_t *cr) {
    static Selection none;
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
    cairo_t *cr = Begin(surface);
    const Selection &s = SelectionOf(cr);
    FrameBox(cr, rect, s.pen, s.brush);
    cairo_restore(cr);
}

void SurfaceFill(HDC surface, const PixelRect &rect, void *brush) {
    if (!brush) return;
    cairo_t *cr = Begin(surface);
    SetColor(cr, CairoObjectOf(brush)->color);
    FillRect(cr, rect.left, rect.top, rect.right, rect.bottom);
    cairo_restore(cr);
}

void SurfacePolyline(HDC surface, const PixelPoint *points, int32_t count) {
    cairo_t *cr = Begin(surface);
    const CairoObject *pen = SelectionOf(cr).pen;
    if (pen && count > 1) {
        int32_t w = std::max(pen->width, 1);
        // An odd width is centred on the pixels' middles, an even one on
        // their edges, as the device context centres its lines.
        double shift = (w % 2) ? 0.5 : 0.0;
        SetColor(cr, pen->color);
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, w > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, points[0].x + shift, points[0].y + shift);
        for (int32_t i = 1; i < count; ++i)
            cairo_line_to(cr, points[i].x + shift, points[i].y + shift);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void SurfaceText(HDC surface, const char *text, int32_t length, const PixelRect &box,
                 TextLayout layout) {
    cairo_t *cr = Begin(surface);
    const Selection &s = SelectionOf(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cr);
    UseFont(cr, s);
    SetColor(cr, s.text);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    std::string whole(text, strnlen(text, size_t(length)));
    if (layout == TextLayout::CentredLine) {
        double x = box.left + (box.right - box.left - Advance(cr, whole)) / 2;
        double y = box.top + (box.bottom - box.top - font.ascent - font.descent) / 2 + font.ascent;
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, whole.c_str());
    } else {
        double y = box.top + font.ascent;
        for (const std::string &line : WrapLines(cr, whole, box.right - box.left)) {
            cairo_move_to(cr, box.left, y);
            cairo_show_text(cr, line.c_str());
            y += font.height;
        }
    }
    cairo_restore(cr);
}

bool SurfaceMeasure(HDC surface, const char *text, int32_t length, int32_t *width,
                    int32_t *height) {
    cairo_t *cr = Begin(surface);
    UseFont(cr, SelectionOf(cr));
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double advance = Advance(cr, std::string(text, strnlen(text, size_t(length))));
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

void SurfaceFrameWithPen(HDC surface, void *pen, const PixelRect &rect) {
    cairo_t *cr = Begin(surface);
    FrameBox(cr, rect, CairoObjectOf(pen), SelectionOf(cr).brush);
    cairo_restore(cr);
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
