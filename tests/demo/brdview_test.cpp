// brdview as a program: the picture it writes decodes to the library's own
// rendering of the same cells, and bad files and arguments give their
// messages and a non-zero status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brindle.h"
#include "canvas.h"
#include "graph_file.h"
#include "house_style.h"
#include "image_file.h"
#include "wendle_test_support.h"

namespace {

// The sample as a full path: the program runs in a folder of its own.
std::string SamplePath() {
    // The returned length is taken as the path's size; the test relies on the path fitting in
    // MAX_PATH.
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(BRD_SAMPLE_GRAPH, sizeof full, full, nullptr);
    return std::string(full, n);
}

// The status stays -1 when the child process could not be started.
struct ViewerRun {
    int status = -1;
    std::string output; // standard output and error together
};

ViewerRun Brdview(const std::vector<std::string> &args, const std::string &dir) {
    ViewerRun run;
    WendleChild child = StartWendle(args, {}, dir, "brdview.exe");
    if (child.process) run.status = FinishWendle(child, run.output);
    return run;
}

// The sample laid out as brdview lays it out.
struct Sample {
    Graph *graph = nullptr;
    GraphInfo info{};
    // The checks are EXPECTs, since an ASSERT cannot return from a constructor; a failed read
    // still lets the test go on to report the mismatch.
    Sample() {
        char message[256];
        EXPECT_EQ(NewGraph(&graph, 0), 0);
        EXPECT_EQ(ReadGraphFile(SamplePath().c_str(), graph, message, sizeof message), 0) << message;
        EXPECT_EQ(LocVerts(graph), 0);
        EXPECT_EQ(IncGraph(graph, &info), 0);
    }
    ~Sample() { DelGraph(graph); }
};

// The picture file against a code-18 render of the cells from (level,
// row) with the style (null: the default, cells of 40 pixels square).
void ExpectPictureOfCells(const std::string &picture, Graph *graph, int level, int row, int levels,
                          int rows, const PaneStyle *style = nullptr) {
    uint32_t *pixels = nullptr;
    int width = 0, height = 0;
    char message[256];
    ASSERT_EQ(LoadImageFile(picture.c_str(), &pixels, &width, &height, message, sizeof message), 0) << message;
    int cellWidth = style ? style->cellWidth : 40, cellHeight = style ? style->cellHeight : 40;
    EXPECT_EQ(width, levels * cellWidth);
    EXPECT_EQ(height, rows * cellHeight);
    Canvas canvas(levels * cellWidth, rows * cellHeight);
    RenderRequest request{};
    request.hdc = canvas.dc();
    request.styleRecord = style;
    request.originLevel = level;
    request.originRow = row;
    request.drawRect = request.clipRect = BrdRect{0, 0, canvas.width(), canvas.height()};
    // The library renders the same cells onto an in-memory canvas, with the same origin and size
    // as the picture file.
    ASSERT_EQ(YacGraph(graph, 18, reinterpret_cast<intptr_t>(&request)), 0);
    int wrong = 0, colours = 0;
    COLORREF last = CLR_INVALID;
    // The loop runs only when the file's size matches the canvas, so pixels are never read past
    // either buffer. A size mismatch has already failed above.
    for (int y = 0; y < height && width == canvas.width() && height == canvas.height(); ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[y * width + x];
            COLORREF drawn = canvas.Pixel(x, y);
            // A loaded pixel must equal the drawn COLORREF with its red and blue bytes swapped.
            // For example, drawn 0x000000FF must be read back as 0x00FF0000.
            wrong += p != (((drawn & 0xFF) << 16) | (drawn & 0xFF00) | ((drawn >> 16) & 0xFF));
            // Counts changes between neighbouring pixels in scan order. Requiring more than 100
            // keeps a blank picture from passing against a blank render.
            colours += drawn != last;
            last = drawn;
        }
    EXPECT_EQ(wrong, 0) << picture;
    EXPECT_GT(colours, 100) << "the area should show vertices and links";
    free(pixels);
}

TEST(BrdviewRender, ThePngOfTheSampleIsTheLibrarysRenderingInTheHouseStyle) {
    Sample sample;
    TempDir dir;
    ViewerRun run = Brdview({"--render", SamplePath(), dir / "jobs.png"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // Bytes 1 to 3 of a PNG signature spell "PNG".
    EXPECT_EQ(ReadBytes(dir / "jobs.png").substr(1, 3), "PNG");
    PaneStyle house;
    ASSERT_EQ(HouseStyle(sample.graph, &house), 0);
    // The whole laid-out graph is expected: width is right minus left levels, and height is bottom
    // minus top rows.
    ExpectPictureOfCells(dir / "jobs.png", sample.graph, sample.info.left, sample.info.top,
                         sample.info.right - sample.info.left, sample.info.bottom - sample.info.top,
                         &house);
}

TEST(BrdviewRender, StyleDefaultDrawsWithTheLibrarysDefault) {
    Sample sample;
    TempDir dir;
    ViewerRun run = Brdview({"--style", "default", "--render", SamplePath(), dir / "jobs.png"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectPictureOfCells(dir / "jobs.png", sample.graph, sample.info.left, sample.info.top,
                         sample.info.right - sample.info.left, sample.info.bottom - sample.info.top);
    // A second run asking for the house style by name must exit with status 2 and leave no picture
    // behind.
    run = Brdview({"--style", "house", "--render", SamplePath(), dir / "x.png"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(FileExists(dir / "x.png"));
}

TEST(BrdviewRender, GivenCellsGoToABitmapFile) {
    Sample sample;
    TempDir dir;
    ViewerRun run = Brdview({"--style", "default", "--render", SamplePath(), dir / "part.bmp", "--cells", "2", "5", "6", "12"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // A BMP file begins with "BM".
    EXPECT_EQ(ReadBytes(dir / "part.bmp").substr(0, 2), "BM");
    // The four numbers after --cells are read as first level, first row, end level and end row: 6
    // minus 2 gives 4 levels, and 12 minus 5 gives 7 rows.
    ExpectPictureOfCells(dir / "part.bmp", sample.graph, 2, 5, 4, 7);
}

TEST(BrdviewRender, BadFilesAndArgumentsGiveTheirMessagesAndStatus) {
    struct Case {
        const char *graph; // the file's text, or null for no file
        std::vector<std::string> more; // arguments after FILE OUT
        int status;
        const char *message;
    };
    // Faults in the graph file or its cells exit with status 1, while malformed arguments exit
    // with 2. Cells 3 0 3 2 span no level at all.
    const std::vector<Case> cases = {
        {"a -> b\nb -> b\n", {}, 1, "in.graph:2: self-link 'b -> b'"},
        {"# jobs\n\na b\n", {}, 1, "in.graph:3: expected '->' or the end of the line"},
        {"a -> abcdefghijklmnop\n", {}, 1, "in.graph:1: name longer than 15 bytes"},
        {"a [colour=22]\n", {}, 1, "in.graph:1: colour must be a number from 0 to 15: 'colour=22'"},
        {"s -> a -> b\nb -> a\n", {}, 1, "in.graph:2: cycle through the link b -> a"},
        {"x\na -> b\nb -> a\n", {}, 1, "in.graph:3: cycle through the link b -> a"},
        {"# nothing but a comment\n", {}, 1, "in.graph: the graph has no vertices to draw"},
        {nullptr, {}, 1, "in.graph: cannot open"},
        {"a -> b\n", {"--cells", "3", "0", "3", "2"}, 1, "in.graph: cells 3 0 3 2 give no picture"},
        {"a -> b\n", {"--cells", "0", "0", "1000", "1"}, 1, "in.graph: cells 0 0 1000 1 give no picture"},
        {"a -> b\n", {"--cells", "0", "x", "1", "1"}, 2, "brdview: --cells takes four whole numbers"},
        {"a -> b\n", {"--cells", "0", "0"}, 2, "brdview: --render takes FILE OUT.png"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        if (c.graph) WriteBytes(dir / "in.graph", c.graph);
        std::vector<std::string> args = {"--render", "in.graph", "out.png"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        ViewerRun run = Brdview(args, dir.path());
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // In every case, failing runs must not leave a partial picture.
        EXPECT_FALSE(FileExists(dir / "out.png")) << c.message;
    }
}

TEST(BrdviewRender, APictureThatCannotBeWrittenSaysWhatFailed) {
    TempDir dir;
    WriteBytes(dir / "in.graph", "a -> b\n");
    // The folder does not exist inside the temporary directory, so creating the file fails. The
    // message carries the error code after "0x".
    ViewerRun run = Brdview({"--render", "in.graph", "no-folder\\out.png"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no-folder\\out.png: creating the file failed (0x"), std::string::npos)
        << run.output;
}

TEST(BrdviewRender, AnEndingItCannotWriteIsRefused) {
    TempDir dir;
    WriteBytes(dir / "in.graph", "a -> b\n");
    ViewerRun run = Brdview({"--render", "in.graph", "out.gif"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("out.gif: unknown picture format"), std::string::npos) << run.output;
    EXPECT_FALSE(FileExists(dir / "out.gif"));
}

TEST(BrdviewList, EachLevelListsItsVerticesInRowOrder) {
    TempDir dir;
    WriteBytes(dir / "in.graph", "x -> y\na -> b -> c\na -> c\nd\n");
    ViewerRun run = Brdview({"--list", "in.graph"}, dir.path());
    EXPECT_EQ(run.status, 0);
    // The long link a -> c keeps row 0 through level 1, so b moves down.
    EXPECT_EQ(run.output, "level 0: a@0 x@2 d@3\r\nlevel 1: b@1 y@2\r\nlevel 2: c@0\r\nin.graph: 6 vertices\r\n");
}

TEST(BrdviewRender, WithoutArgumentsItPrintsItsUsage) {
    TempDir dir;
    ViewerRun run = Brdview({}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("usage: brdview"), std::string::npos) << run.output;
}

} // namespace
