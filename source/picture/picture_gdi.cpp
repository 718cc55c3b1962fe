// Pictures on the device context: PNG from a 32-bit bitmap in memory.
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "png_encode.h"
#include "picture_platform.h"
#include "render_graph.h"

namespace {

// A top-down bitmap of 0x00RRGGBB words selected into a memory context.
struct MemoryBitmap {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t *pixels = nullptr;

    // A negative height makes the rows top-down, so row 0 is the picture's top, the order
    // EncodePng reads. If any step fails, pixels stays null, and DrawPicture checks for that.
    MemoryBitmap(int32_t width, int32_t height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(nullptr);
        void *bits = nullptr;
        if (dc) bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap) {
            old = SelectObject(dc, bitmap);
            pixels = static_cast<uint32_t *>(bits);
        }
    }
    // The old object is selected back into the context first, because GDI does not delete a bitmap
    // that is still selected into a context.
    ~MemoryBitmap() {
        if (old) SelectObject(dc, old);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
    MemoryBitmap(const MemoryBitmap &) = delete;
    MemoryBitmap &operator=(const MemoryBitmap &) = delete;
};

} // namespace

bool PictureFormatWritten(PictureFormat format) { return format == PictureFormat::Png; }

int32_t DrawPicture(Graph *graph, PictureJob &job, ByteBuffer &out) {
    if (job.format != PictureFormat::Png) return E_ARG;
    MemoryBitmap target(job.width, job.height);
    if (!target.pixels) return E_MEMORY;
    job.request.hdc = target.dc;
    int32_t status = RenderGraph(graph, &job.request);
    // GDI may batch drawing calls; flushing makes sure every pixel is written before the encoder
    // reads the bits.
    GdiFlush();
    // The stride is the width, because rows of 32-bit pixels need no padding; alpha is false, so
    // only RGB is written.
    if (status == 0 && !EncodePng(target.pixels, job.width, job.height, job.width, false, out))
        status = E_MEMORY;
    return status;
}

bool MoveOnto(const char *from, const char *to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool SyncFile(FILE *file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

uint32_t ProcessNumber() { return GetCurrentProcessId(); }
