#include "svg_document.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "png_encode.h"

namespace {

// "#rrggbb" of a 0x00BBGGRR colour.
struct Hex {
    char text[8];
    explicit Hex(uint32_t bgr) {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(bgr & 0xFF),
                      unsigned((bgr >> 8) & 0xFF), unsigned((bgr >> 16) & 0xFF));
    }
};

// A number as SVG reads it whatever the locale: the decimal point is a
// point, with at most two decimals (positions are whole or half pixels).
struct Num {
    char text[32];
    explicit Num(double value) {
        long long hundredths = std::llround(value * 100);
        unsigned long long a = hundredths < 0 ? 0ull - (unsigned long long)hundredths
                                              : (unsigned long long)hundredths;
        char digits[24];
        int n = 0;
        unsigned long long whole = a / 100;
        do digits[n++] = char('0' + whole % 10);
        while (whole /= 10);
        char *p = text;
        if (hundredths < 0) *p++ = '-';
        while (n) *p++ = digits[--n];
        if (unsigned f = unsigned(a % 100)) {
            *p++ = '.';
            *p++ = char('0' + f / 10);
            if (f % 10) *p++ = char('0' + f % 10);
        }
        *p = '\0';
    }
};

void AppendBase64(ByteBuffer &out, const uint8_t *bytes, size_t count) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < count; i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < count) v |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < count) v |= bytes[i + 2];
        char quad[4] = {digits[v >> 18], digits[(v >> 12) & 63],
                        i + 1 < count ? digits[(v >> 6) & 63] : '=',
                        i + 2 < count ? digits[v & 63] : '='};
        out.Append(quad, 4);
    }
}

} // namespace

void AppendXmlText(ByteBuffer &out, const char *text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '&': out.Append("&amp;"); break;
        case '<': out.Append("&lt;"); break;
        case '>': out.Append("&gt;"); break;
        case '"': out.Append("&quot;"); break;
        default:
            // XML 1.0 has no place for the other control characters, nor
            // for U+FFFE and U+FFFF (EF BF BE, EF BF BF).
            if (c < 0x20 && c != '\t' && c != '\n') {
                out.Append("\xEF\xBF\xBD");
            } else if (c == 0xEF && i + 2 < length && text[i + 1] == '\xBF' &&
                       (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
                out.Append("\xEF\xBF\xBD");
                i += 2;
            } else {
                out.Byte(c);
            }
        }
    }
}

SvgDocument::SvgDocument(ByteBuffer &out, int32_t width, int32_t height) : out_(out) {
    Print("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
          " width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
          int(width), int(height), int(width), int(height));
}

bool SvgDocument::Finish() {
    out_.Append("</svg>\n");
    return !failed_ && !out_.Failed();
}

void SvgDocument::Print(const char *format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0 || size_t(n) >= sizeof line) {
        failed_ = true; // never a cut element in the document
        return;
    }
    out_.Append(line, size_t(n));
}

void SvgDocument::Rect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) {
    if (right <= left || bottom <= top) return;
    Print("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", int(left),
          int(top), int(right - left), int(bottom - top), Hex(color).text);
}

// A framed box is the rectangle in the pen's colour with its inside in the
// fill on top: the same pixels as a frame drawn inside the box, and one
// rectangle with the box's own position and size.
void SvgDocument::Box(const PixelRect &r, const uint32_t *fill, int32_t penWidth,
                      uint32_t penColor) {
    if (penWidth <= 0) {
        if (fill) Rect(r.left, r.top, r.right, r.bottom, *fill);
        return;
    }
    if (fill) {
        Rect(r.left, r.top, r.right, r.bottom, penColor);
        Rect(r.left + penWidth, r.top + penWidth, r.right - penWidth, r.bottom - penWidth, *fill);
        return;
    }
    // A frame alone: a stroke centred half its width inside the box.
    if (r.right - r.left <= penWidth || r.bottom - r.top <= penWidth) {
        Rect(r.left, r.top, r.right, r.bottom, penColor);
        return;
    }
    double half = penWidth / 2.0;
    Print("<rect x=\"%s\" y=\"%s\" width=\"%d\" height=\"%d\" fill=\"none\" stroke=\"%s\""
          " stroke-width=\"%d\"/>\n",
          Num(r.left + half).text, Num(r.top + half).text, int(r.right - r.left - penWidth),
          int(r.bottom - r.top - penWidth), Hex(penColor).text, int(penWidth));
}

// Points sit on pixel middles for odd widths and on pixel edges for even
// ones, as the raster surfaces centre their lines.
void SvgDocument::Polyline(const PixelPoint *points, int32_t count, int32_t width,
                           uint32_t color) {
    double shift = (width % 2) ? 0.5 : 0.0;
    out_.Append("<polyline points=\"");
    for (int32_t i = 0; i < count; ++i)
        Print("%s%s,%s", i ? " " : "", Num(points[i].x + shift).text, Num(points[i].y + shift).text);
    Print("\" fill=\"none\" stroke=\"%s\" stroke-width=\"%d\" stroke-linecap=\"%s\""
          " stroke-linejoin=\"round\"/>\n",
          Hex(color).text, int(width), width > 1 ? "round" : "square");
}

// A line that would cross its box is set inside a nested viewport of the
// box's size, which cuts it there.
void SvgDocument::Text(const PixelRect &clip, bool fits, double x, double baseline,
                       TextAnchor anchor, const char *text, size_t length, const VectorFont &font,
                       uint32_t color) {
    if (!fits) {
        if (clip.right <= clip.left || clip.bottom <= clip.top) return;
        Print("<svg x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" viewBox=\"%d %d %d %d\">", int(clip.left),
              int(clip.top), int(clip.right - clip.left), int(clip.bottom - clip.top),
              int(clip.left), int(clip.top), int(clip.right - clip.left),
              int(clip.bottom - clip.top));
    }
    Print("<text x=\"%s\" y=\"%s\" font-family=\"", Num(x).text, Num(baseline).text);
    AppendXmlText(out_, font.family, std::strlen(font.family));
    Print(", sans-serif\" font-size=\"%s\"%s%s fill=\"%s\"%s>", Num(font.size).text,
          font.bold ? " font-weight=\"bold\"" : "", font.italic ? " font-style=\"italic\"" : "",
          Hex(color).text, anchor == TextAnchor::Middle ? " text-anchor=\"middle\"" : "");
    AppendXmlText(out_, text, length);
    out_.Append("</text>");
    out_.Append(fits ? "\n" : "</svg>\n");
}

void SvgDocument::Image(const PixelRect &dest, const uint32_t *argb, int32_t width,
                        int32_t height) {
    ByteBuffer png;
    if (!EncodePng(argb, width, height, width, true, png)) {
        failed_ = true;
        return;
    }
    Print("<image x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" preserveAspectRatio=\"none\""
          " style=\"image-rendering:pixelated\" xlink:href=\"data:image/png;base64,",
          int(dest.left), int(dest.top), int(dest.right - dest.left), int(dest.bottom - dest.top));
    AppendBase64(out_, png.Data(), png.Size());
    out_.Append("\"/>\n");
}
