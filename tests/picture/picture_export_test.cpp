// WritePicture: pictures of a laid-out graph as files and as bytes, the
// same pixels as code 18 draws, and every refusal leaving nothing behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "brindle.h"
#include "canvas.h"
#include "draw_objects.h"
#include "png_encode.h"
#include "test_support.h"

namespace {

// What Collect records for a test: a copy of the bytes it was last handed, how many times it ran,
// and the value it returns to WritePicture. SinkResultIsReturned sets that value to 42 to see it
// passed back.
struct Received {
    std::vector<uint8_t> bytes;
    int calls = 0;
    int32_t answer = 0;
};

// Byte sink for pictures. user carries the address of a Received, which ToBytes puts there. Each
// call replaces bytes with a copy of the count bytes given, so only the last call's bytes remain;
// the return value is whatever answer holds.
int32_t BRDAPI Collect(const void *bytes, uint32_t count, intptr_t user) {
    auto *r = reinterpret_cast<Received *>(user);
    const auto *b = static_cast<const uint8_t *>(bytes);
    r->bytes.assign(b, b + count);
    ++r->calls;
    return r->answer;
}

// Files beside `path` whose names start with its own and a dot: what a
// write in progress leaves.
std::vector<std::string> LeftBeside(const std::string &path) {
    std::filesystem::path p(path);
    std::vector<std::string> left;
    std::error_code error;
    // The stem is the whole file name plus a dot. For picture-whole.png this catches a name such
    // as picture-whole.png.tmp but not the file itself, whose name has no trailing dot.
    std::string stem = p.filename().string() + ".";
    // With the error_code overload, a folder that does not exist (as in the unwritable case) gives
    // no entries instead of throwing.
    for (const auto &entry : std::filesystem::directory_iterator(p.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, stem.size(), stem) == 0) left.push_back(name);
    }
    return left;
}

bool FileExists(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

std::string ReadFile(const std::string &path) {
    std::string text;
    // A file that cannot be opened reads as an empty string, so a missing file and an empty one
    // look the same here.
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

void WriteText(const std::string &path, const char *text) {
    FILE *f = std::fopen(path.c_str(), "wb");
    // ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test goes
    // on.
    ASSERT_TRUE(f);
    std::fputs(text, f);
    std::fclose(f);
}

uint32_t BigEndian(const uint8_t *p) {
    // PNG stores its numbers most significant byte first. After the 8-byte signature and the
    // 4-byte chunk length and 4-byte type, bytes 16..19 hold the IHDR width and bytes 20..23 the
    // height.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

class PictureTest : public GraphFixture {
protected:
    Received received;
    // Taken when the fixture is built, before SetUp, so TearDown can check that every drawing
    // object made during the test was freed.
    uint32_t objectsAtStart = DrawObjectLiveCount();

    // a -> b, a -> c: two levels, two rows.
    void SetUp() override {
        GraphFixture::SetUp();
        // Three shown vertices with links a->b and a->c. LocVerts must return 0 so every test
        // starts from a placed graph, since an unplaced vertex makes WritePicture give E_UNPLACED.
        Vert *a = Add("a", VertShown), *b = Add("b", VertShown), *c = Add("c", VertShown);
        ASSERT_EQ(ConVert(a, b, 1), 1);
        ASSERT_EQ(ConVert(a, c, 1), 1);
        ASSERT_EQ(LocVerts(graph), 0);
    }
    void TearDown() override {
        // Any injected drawing-object failure is turned off before the leak count is compared.
        DrawObjectFailAt(0);
        EXPECT_EQ(DrawObjectLiveCount(), objectsAtStart) << "drawing objects leaked";
        GraphFixture::TearDown();
    }

    PictureRec ToBytes(const char *format) {
        PictureRec rec = {};
        rec.format = format;
        rec.sink = Collect;
        // received is a fixture member, so its address stays valid for the whole WritePicture
        // call.
        rec.user = reinterpret_cast<intptr_t>(&received);
        return rec;
    }
    PictureRec ToFile(const std::string &path) {
        PictureRec rec = {};
        // rec.path points into the caller's string, which must outlive the WritePicture call.
        rec.path = path.c_str();
        return rec;
    }
};

TEST_F(PictureTest, PngOfTheWholeDrawingHasItsSizeInPixels) {
    PictureRec rec = ToBytes("png");
    ASSERT_EQ(WritePicture(graph, &rec), 0);
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(rec.width, 80);  // two levels of 40 pixels
    EXPECT_EQ(rec.height, 80); // two rows
    const std::vector<uint8_t> &png = received.bytes;
    // 33 bytes cover the 8-byte signature and the 25-byte IHDR chunk (length, type, 13 data bytes,
    // CRC), so reading indices 16..23 stays in range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(BigEndian(&png[16]), 80u);
    EXPECT_EQ(BigEndian(&png[20]), 80u);
}

// The picture is code 18's drawing of the same cells, encoded: compared
// with the encoding of what code 18 draws into a canvas.
TEST_F(PictureTest, PngHoldsThePixelsCodeEighteenDraws) {
    // Read as levels 0 up to 2 and rows 1 up to 2, ends exclusive: 2 × 40 by 1 × 40 pixels, which
    // matches the sizes asserted below.
    BrdRect cells = {0, 1, 2, 2}; // the second row only
    // Upper case here and lower case elsewhere both succeed, so the format name is matched
    // regardless of case.
    PictureRec rec = ToBytes("PNG");
    rec.cells = &cells;
    ASSERT_EQ(WritePicture(graph, &rec), 0);
    ASSERT_EQ(rec.width, 80);
    ASSERT_EQ(rec.height, 40);

    Canvas canvas(80, 40);
    RenderRequest r = {};
    r.hdc = canvas.dc();
    r.originLevel = 0;
    // The reference render starts at level 0, row 1, so the canvas's top-left pixel shows the same
    // cell as the picture's.
    r.originRow = 1;
    r.drawRect = r.clipRect = {0, 0, 80, 40};
    ASSERT_EQ(YacGraph(graph, YacGraphRender, reinterpret_cast<intptr_t>(&r)), 0);
    std::vector<uint32_t> rgb;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            uint32_t bgr = canvas.Pixel(x, y);
            // Canvas pixels are 0x00BBGGRR. Swapping the low and high bytes gives the 0x00RRGGBB
            // words handed to EncodePng; for example 0x000000FF becomes 0x00FF0000.
            rgb.push_back((bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF));
        }
    ByteBuffer expected;
    // The reference goes through the same encoder, so equal bytes mean equal pixels under the same
    // encoding settings.
    ASSERT_TRUE(EncodePng(rgb.data(), 80, 40, 80, false, expected));
    EXPECT_EQ(received.bytes, std::vector<uint8_t>(expected.Data(), expected.Data() + expected.Size()));
}

TEST_F(PictureTest, FileIsWrittenWholeAndReplacesAnOldOne) {
    std::string path = BesideTestProgram("picture-whole.png");
    // An existing file at the path, which the write must replace completely.
    WriteText(path, "old");
    PictureRec rec = ToFile(path);
    ASSERT_EQ(WritePicture(graph, &rec), 0);
    std::string png = ReadFile(path);
    EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    // A PNG ends with the IEND type followed by its 4-byte CRC, so the type starts 8 bytes from
    // the end; finding it there shows the file was written to its end.
    EXPECT_EQ(png.compare(png.size() - 8, 4, "IEND"), 0);
    EXPECT_TRUE(LeftBeside(path).empty());
    std::remove(path.c_str());
}

// Every refusal: its status, no bytes handed over, no file at the path or
// beside it, an old file untouched, and the record's size fields as they
// were.
TEST_F(PictureTest, RefusalsLeaveNothingBehind) {
    std::string path = BesideTestProgram("picture-refused.png");
    std::string unknown = BesideTestProgram("picture-refused.gif");
    std::string unwritable = BesideTestProgram("no-such-folder/picture.png");
    // reversed has its end level before its first. huge spans 801 levels, which at 40 pixels a
    // level is 32040 pixels wide.
    BrdRect reversed = {1, 0, 0, 1}, huge = {0, 0, 801, 1};
    PaneStyle badStyle;
    // GetPane must succeed to give a style to start from; a cell width of 2 then spoils it, so
    // WritePicture must answer E_ARG.
    ASSERT_EQ(GetPane(nullptr, &badStyle), 0);
    badStyle.cellWidth = 2;
    struct Case {
        const char *what;
        const char *path, *format;
        bool sink;
        const BrdRect *cells;
        const PaneStyle *style;
        int32_t status;
    } cases[] = {
        {"neither path nor sink", nullptr, "png", false, nullptr, nullptr, E_ARG},
        {"both path and sink", path.c_str(), nullptr, true, nullptr, nullptr, E_ARG},
        {"sink without a format", nullptr, nullptr, true, nullptr, nullptr, E_ARG},
        {"unknown format", nullptr, "gif", true, nullptr, nullptr, E_FORMAT},
        {"unknown extension", unknown.c_str(), nullptr, false, nullptr, nullptr, E_FORMAT},
        {"no extension", "picture", nullptr, false, nullptr, nullptr, E_FORMAT},
        {"reversed cells", nullptr, "png", true, &reversed, nullptr, E_ARG},
        {"a side over the largest", nullptr, "png", true, &huge, nullptr, E_ARG},
        {"a bad style", nullptr, "png", true, nullptr, &badStyle, E_ARG},
        {"an unwritable path", unwritable.c_str(), nullptr, false, nullptr, nullptr, E_FILE},
    };
    // The .gif file exists before the loop so the unknown-extension case can show that an old file
    // is left as it was.
    WriteText(unknown, "old");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        received = Received{};
        // Sink cases start from ToBytes so that sink and user are set. Path and format are then
        // overwritten from the case, so "sink without a format" really has none.
        PictureRec rec = c.sink ? ToBytes(c.format) : PictureRec{};
        rec.path = c.path;
        rec.format = c.format;
        rec.cells = c.cells;
        rec.style = c.style;
        // Preset to -5 so that any refusal that wrote the sizes would show.
        rec.width = rec.height = -5;
        EXPECT_EQ(WritePicture(graph, &rec), c.status);
        EXPECT_EQ(received.calls, 0);
        EXPECT_EQ(rec.width, -5);
        EXPECT_EQ(rec.height, -5);
        if (c.path) {
            EXPECT_TRUE(LeftBeside(c.path).empty());
        }
    }
    // Only the "both path and sink" case uses path, so its absence shows that refusal created no
    // file.
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(ReadFile(unknown), "old");
    std::remove(unknown.c_str());
    PictureRec rec = ToBytes("png");
    // A null graph and a null record each give E_ARG.
    EXPECT_EQ(WritePicture(nullptr, &rec), E_ARG);
    EXPECT_EQ(WritePicture(graph, nullptr), E_ARG);
}

TEST_F(PictureTest, GraphMustBeLaidOutAndNotEmpty) {
    PictureRec rec = ToBytes("png");
    // A vertex added after layout has no place, which gives E_UNPLACED. After ZapVerts, the graph
    // gives E_EMPTY, and neither refusal calls the sink.
    Add("late");
    EXPECT_EQ(WritePicture(graph, &rec), E_UNPLACED);
    ASSERT_EQ(ZapVerts(graph), 0);
    EXPECT_EQ(WritePicture(graph, &rec), E_EMPTY);
    EXPECT_EQ(received.calls, 0);
}

TEST_F(PictureTest, SinkResultIsReturned) {
    // The sink's 42 comes back unchanged as WritePicture's status. rec.width stays at the 0 from
    // ToBytes, so a non-zero sink result is treated as a refusal.
    received.answer = 42;
    PictureRec rec = ToBytes("png");
    EXPECT_EQ(WritePicture(graph, &rec), 42);
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(rec.width, 0) << "a refused picture leaves the sizes";
}

// Any one allocation or drawing object that fails gives its status, hands
// nothing over and leaves nothing held.
TEST_F(PictureTest, AllocationAndObjectFailuresGiveTheirStatus) {
    std::string path = BesideTestProgram("picture-failing.png");
    // Fails the nth block allocation, counting up until a run succeeds. Every earlier nth must
    // give E_MEMORY with neither the file nor a leftover beside it, and the limit of 50 ends the
    // loop if the run never succeeds.
    for (uint32_t nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        PictureRec rec = ToFile(path);
        BlockFailAt(nth);
        int32_t status = WritePicture(graph, &rec);
        // Turned off right after the call so the checks below and the next iteration run without
        // injected failures.
        BlockFailAt(0);
        if (status == 0) break;
        ASSERT_EQ(status, E_MEMORY);
        EXPECT_FALSE(FileExists(path));
        EXPECT_TRUE(LeftBeside(path).empty());
        ASSERT_LT(nth, 50u);
    }
    std::remove(path.c_str());
    // The same sweep over drawing objects, writing to the sink: every failed run must give
    // E_DRAWOBJ and hand over no bytes.
    for (uint32_t nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        PictureRec rec = ToBytes("png");
        DrawObjectFailAt(nth);
        int32_t status = WritePicture(graph, &rec);
        DrawObjectFailAt(0);
        if (status == 0) break;
        ASSERT_EQ(status, E_DRAWOBJ);
        EXPECT_EQ(received.calls, 0);
        ASSERT_LT(nth, 50u);
    }
}

#if defined(_WIN32)
TEST_F(PictureTest, VectorFormatsAreForLinux) {
    // On Windows, svg and pdf are refused as unknown formats.
    for (const char *format : {"svg", "pdf"}) {
        PictureRec rec = ToBytes(format);
        EXPECT_EQ(WritePicture(graph, &rec), E_FORMAT) << format;
    }
}
#endif

} // namespace
