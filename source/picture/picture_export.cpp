/*
 * Draws a laid-out graph into a PNG, SVG or PDF picture and hands the bytes either to a file or to
 * the host's sink. ExportPicture checks the record, chooses a format, plans the cell range and its
 * pixel size into a PictureJob, asks the platform's DrawPicture for the bytes, then delivers them.
 * A file is first written under a partial name beside the path, synced and then moved onto the
 * path. The record's width and height are written back only after delivery succeeds.
 */
#include "picture_export.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "block_memory.h"
#include "graph.h"
#include "pane_style.h"
#include "picture_platform.h"

#if UINTPTR_MAX == 0xFFFFFFFFu
// With 32-bit pointers the record must be 32 bytes, with each field at exactly these offsets, or
// the build fails.
static_assert(sizeof(PictureRec) == 32, "picture record size");
static_assert(offsetof(PictureRec, format) == 4 && offsetof(PictureRec, cells) == 8 &&
                  offsetof(PictureRec, style) == 12 && offsetof(PictureRec, sink) == 16 &&
                  offsetof(PictureRec, user) == 20 && offsetof(PictureRec, width) == 24 &&
                  offsetof(PictureRec, height) == 28,
              "picture record fields");
#endif

namespace {

// Setting bit 0x20 lowercases an ASCII capital, so `lower` must already be lowercase; both strings
// must end together, so "pn" does not match "png".
bool SameLetters(const char *a, const char *lower) {
    for (; *a && *lower; ++a, ++lower)
        if ((*a | 0x20) != *lower) return false;
    return !*a && !*lower;
}

PictureFormat FormatNamed(const char *name) {
    if (SameLetters(name, "png")) return PictureFormat::Png;
    if (SameLetters(name, "svg")) return PictureFormat::Svg;
    if (SameLetters(name, "pdf")) return PictureFormat::Pdf;
    return PictureFormat::None;
}

// The format a file name's extension names; none without an extension.
PictureFormat FormatOfPath(const char *path) {
    const char *dot = std::strrchr(path, '.');
    // A dot followed by a separator belongs to a directory, as in "a.png/b", so that path has no
    // extension.
    if (!dot || std::strpbrk(dot, "/\\")) return PictureFormat::None;
    return FormatNamed(dot + 1);
}

int32_t ChooseFormat(const PictureRec &rec, PictureFormat *format) {
    // An explicit format name wins over the path; an unknown name, or a format this platform does
    // not write, gives E_FORMAT.
    if (!rec.format && !rec.path) return E_ARG;
    *format = rec.format ? FormatNamed(rec.format) : FormatOfPath(rec.path);
    return PictureFormatWritten(*format) ? 0 : E_FORMAT;
}

// A side in pixels, or -1 when it is over the largest a picture may have.
int32_t Side(int32_t first, int32_t end, int32_t cell) {
    // Widened to 64 bits so that a span times the cell size cannot overflow; for example, 40000
    // cells of 100 pixels is 4000000, which is then compared with PictureMaxSide.
    int64_t pixels = (int64_t(end) - first) * cell;
    return pixels <= PictureMaxSide ? int32_t(pixels) : -1;
}

// The cells and their size in pixels, checked against the drawing.
int32_t PlanCells(Graph *graph, const PictureRec &rec, PictureJob *job) {
    // Every vertex in the pool must be placed before anything is drawn.
    if (graph->placedCount < PoolCount(&graph->vertPool)) return E_UNPLACED;
    if (graph->levelFirst >= graph->levelEnd) return E_EMPTY;
    BrdRect cells = {graph->levelFirst, graph->rowFirst, graph->levelEnd, graph->rowEnd};
    // Cells given in the record replace the drawing's whole extent.
    if (rec.cells) cells = *rec.cells;
    if (cells.right <= cells.left || cells.bottom <= cells.top) return E_ARG;
    const PaneStyle &style = rec.style ? *rec.style : DefaultPaneStyle;
    job->width = Side(cells.left, cells.right, style.cellWidth);
    job->height = Side(cells.top, cells.bottom, style.cellHeight);
    if (job->width < 0 || job->height < 0) return E_ARG;
    RenderRequest &r = job->request;
    // Fields not set here start at zero; the platform fills in the context later.
    std::memset(&r, 0, sizeof r);
    r.originLevel = cells.left;
    r.originRow = cells.top;
    r.drawRect.right = r.clipRect.right = job->width;
    r.drawRect.bottom = r.clipRect.bottom = job->height;
    r.styleRecord = rec.style;
    return 0;
}

// A name beside the path that no other writer uses: this process's number
// and a count of its pictures.
char *PartialName(const char *path) {
    // The count is atomic so that exports running at the same time in one process get different
    // names.
    static std::atomic<uint32_t> written{0};
    char tail[48];
    std::snprintf(tail, sizeof tail, ".%lu-%lu.partial", (unsigned long)ProcessNumber(),
                  (unsigned long)++written);
    size_t length = std::strlen(path), more = std::strlen(tail);
    auto *partial = static_cast<char *>(BlockAlloc(length + more + 1));
    if (!partial) return nullptr;
    std::memcpy(partial, path, length);
    std::memcpy(partial + length, tail, more + 1);
    return partial;
}

// The bytes into a file beside the path, on the disk, then moved onto the
// path; nothing is left beside the path when a step fails.
int32_t WriteFile(const char *path, const ByteBuffer &bytes) {
    char *partial = PartialName(path);
    if (!partial) return E_MEMORY;
    int32_t status = E_FILE;
    if (FILE *f = std::fopen(partial, "wb")) {
        bool written = std::fwrite(bytes.Data(), 1, bytes.Size(), f) == bytes.Size() &&
                       SyncFile(f);
        // fclose is checked as well, since buffered bytes are written out when the file closes;
        // the move happens only after every earlier step has succeeded.
        if (std::fclose(f) == 0 && written && MoveOnto(partial, path)) status = 0;
        if (status != 0) std::remove(partial);
    }
    BlockFree(partial);
    return status;
}

int32_t Deliver(const PictureRec &rec, const ByteBuffer &bytes) {
    if (rec.path) return WriteFile(rec.path, bytes);
    // The sink takes a 32-bit length, so larger output is refused.
    if (bytes.Size() > UINT32_MAX) return E_MEMORY;
    return rec.sink(bytes.Data(), uint32_t(bytes.Size()), rec.user);
}

} // namespace

int32_t ExportPicture(Graph *graph, PictureRec *rec) {
    if (!graph || !rec || !rec->path == !rec->sink) return E_ARG;
    PictureJob job;
    int32_t status = ChooseFormat(*rec, &job.format);
    if (status == 0 && ValidateStyle(rec->style) != 0) status = E_ARG;
    if (status == 0) status = PlanCells(graph, *rec, &job);
    if (status != 0) return status;
    ByteBuffer bytes;
    status = DrawPicture(graph, job, bytes);
    if (status == 0) status = Deliver(*rec, bytes);
    if (status == 0) {
        rec->width = job.width;
        rec->height = job.height;
    }
    return status;
}
