/* brdview: shows graph files. It opens them in a window, or with --render
 * lays a graph out and writes its picture to a file. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brindle.h"
#include "graph_file.h"
#include "house_style.h"
#include "list_layout.h"
#include "render_image.h"
#ifdef _WIN32
#include "viewer.h"
#include "viewer_pane.h"
#endif

/* ExitUsage (2) marks command-line mistakes and is kept apart from ExitFailed (1), which the
   commands return when a file cannot be loaded, drawn or listed. */
enum { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

static const char Usage[] =
    "usage: brdview [--style default] FILE...\n"
    "       brdview [--style default] --render FILE OUT.png [--cells L0 R0 L1 R1]\n"
    "       brdview --list FILE\n"
    "  --style default  draws with the library's default style instead of\n"
    "            brdview's own (cells fitted to the names, light colours)\n"
    "  FILE...   opens each graph file in a pane of one window\n"
    "  --render  lays out the graph and writes its picture to OUT.png (a .bmp\n"
    "            name writes a bitmap file on Windows, .svg and .pdf vector\n"
    "            pictures on Linux); --cells draws the levels L0 to\n"
    "            L1-1 and the rows R0 to R1-1 instead of the whole drawing\n"
    "  --list    prints each level's vertices with their rows\n";

/* Prints the specific complaint and then the whole usage text, and returns ExitUsage so that
   callers can return its result directly. */
static int UsageError(const char *what) {
    fprintf(stderr, "brdview: %s\n%s", what, Usage);
    return ExitUsage;
}

/* Accepts only a decimal number that fills the whole text and fits an int32_t: "12" stores 12,
   while "" or "12x" return 0 and leave *out unchanged. */
static int ParseCell(const char *text, int32_t *out) {
    char *end;
    long value = strtol(text, &end, 10);
    if (end == text || *end || value < -0x7FFFFFFFL || value > 0x7FFFFFFFL) return 0;
    *out = (int32_t)value;
    return 1;
}

/* "--cells L0 R0 L1 R1" at argv[0..4]. */
static int ParseCells(int argc, char **argv, CellArea *cells) {
    /* The four words map in order onto firstLevel, firstRow, endLevel and endRow, so "--cells 0 0
       5 3" asks for levels 0 to 4 and rows 0 to 2, the ends being exclusive. A bad word stops the
       loop with the earlier fields already written, but the caller then rejects the command. */
    int32_t *fields[4];
    int i;
    fields[0] = &cells->firstLevel;
    fields[1] = &cells->firstRow;
    fields[2] = &cells->endLevel;
    fields[3] = &cells->endRow;
    if (argc != 5 || strcmp(argv[0], "--cells") != 0) return 0;
    for (i = 0; i < 4; ++i)
        if (!ParseCell(argv[i + 1], fields[i])) return 0;
    return 1;
}

/* Reads and lays out the graph of `path`, or says why it cannot. */
static Graph *LoadGraph(const char *path) {
    /* The loader writes its reason into message, which is printed only when no graph comes back. */
    char message[512];
    Graph *graph = LoadGraphFile(path, message, sizeof message);
    if (!graph) fprintf(stderr, "%s\n", message);
    return graph;
}

/* Set by --style default: the library's default style, not the house style. */
static int DefaultStyle = 0;

/* The style pictures and panes of the graph are drawn with. */
static void ChooseStyle(Graph *graph, PaneStyle *style) {
    /* HouseStyle is tried first unless --style default was given, because || stops before calling
       it when DefaultStyle is set. If it returns nonzero, GetPane(NULL, style) fills in the
       library's default style instead. */
    if (DefaultStyle || HouseStyle(graph, style) != 0) GetPane(NULL, style);
}

static int RenderToFile(Graph *graph, const char *in, const char *out, const CellArea *given) {
    CellArea cells;
    PaneStyle style;
    int width, height, status;
    char message[512];
    /* A --cells area is used exactly as given. Otherwise DrawingCells picks the whole drawing, and
       it fails on a graph with no vertices. */
    if (given) {
        cells = *given;
    } else if (!DrawingCells(graph, &cells)) {
        fprintf(stderr, "%s: the graph has no vertices to draw\n", in);
        return ExitFailed;
    }
    ChooseStyle(graph, &style);
    status = WritePictureFile(graph, &cells, &style, out, &width, &height, message, sizeof message);
    /* A status of -1 gets the input file name put before the message; any other negative status
       prints the message as it stands. */
    if (status == -1) {
        fprintf(stderr, "%s: %s\n", in, message);
        return ExitFailed;
    }
    if (status < 0) {
        fprintf(stderr, "%s\n", message);
        return ExitFailed;
    }
    /* The end fields are exclusive, so the last included level and row are printed: cells 0 0 5 3
       print "levels 0 to 4, rows 0 to 2". */
    printf("%s: %d x %d pixels, levels %d to %d, rows %d to %d\n", out, width, height,
           (int)cells.firstLevel, (int)cells.endLevel - 1, (int)cells.firstRow, (int)cells.endRow - 1);
    return ExitOk;
}

static int RenderCommand(int argc, char **argv) {
    CellArea given;
    Graph *graph;
    int status;
    /* argv starts after --render. It holds two words, FILE and OUT, or seven when the five-word
       --cells group follows. */
    if (argc != 2 && argc != 7) return UsageError("--render takes FILE OUT.png [--cells L0 R0 L1 R1]");
    if (argc == 7 && !ParseCells(argc - 2, argv + 2, &given))
        return UsageError("--cells takes four whole numbers");
    if (!(graph = LoadGraph(argv[0]))) return ExitFailed;
    status = RenderToFile(graph, argv[0], argv[1], argc == 7 ? &given : NULL);
    /* The graph is deleted whether or not the picture was written. */
    DelGraph(graph);
    return status;
}

static int ListCommand(int argc, char **argv) {
    Graph *graph;
    long count;
    if (argc != 1) return UsageError("--list takes FILE");
    if (!(graph = LoadGraph(argv[0]))) return ExitFailed;
    /* ListLayout gives the vertex count, or a negative value on failure. The graph is freed before
       the check because neither branch needs it. */
    count = ListLayout(graph, stdout);
    DelGraph(graph);
    if (count < 0) {
        fprintf(stderr, "%s: no memory for the listing\n", argv[0]);
        return ExitFailed;
    }
    printf("%s: %ld vertices\n", argv[0], count);
    return ExitOk;
}

#ifdef _WIN32
/* The window stays open while one file cannot be opened: the user may open
 * others. The status says afterwards that one failed. */
static int ViewCommand(int argc, char **argv) {
    HWND frame = CreateViewerFrame(GetModuleHandleA(NULL), SW_SHOWDEFAULT);
    int failed = 0, status, i;
    if (!frame) {
        fprintf(stderr, "brdview: cannot make the window (error %lu)\n", (unsigned long)GetLastError());
        return ExitFailed;
    }
    /* Each file opens in its own pane. A failure only sets failed, so the remaining files still
       open and the window still runs. */
    for (i = 0; i < argc; ++i) failed |= OpenGraphWindow(frame, argv[i]) < 0;
    status = RunViewer(frame);
    /* A nonzero status from the viewer loop wins; otherwise one failed file makes the exit status
       ExitFailed. */
    return status != 0 ? status : failed ? ExitFailed : ExitOk;
}
#else
/* The window needs Windows; pictures and listings do not. */
static int ViewCommand(int argc, char **argv) {
    (void)argc;
    (void)argv;
    return UsageError("the window needs Windows: use --render or --list");
}
#endif

int main(int argc, char **argv) {
    /* --style default is recognised only as the first two words. Copying the program name into
       argv[2] and then shifting by two leaves argv shaped as if the option had never been given. */
    if (argc >= 3 && strcmp(argv[1], "--style") == 0) {
        if (strcmp(argv[2], "default") != 0) return UsageError("--style takes only 'default'");
        DefaultStyle = 1;
        argv[2] = argv[0];
        argc -= 2;
        argv += 2;
    }
#ifdef _WIN32
    /* On Windows the flag also goes to UseDefaultStyle before any command runs. */
    UseDefaultStyle(DefaultStyle);
#endif
    if (argc >= 2 && strcmp(argv[1], "--render") == 0) return RenderCommand(argc - 2, argv + 2);
    if (argc >= 2 && strcmp(argv[1], "--list") == 0) return ListCommand(argc - 2, argv + 2);
    /* Any other word starting with '-' is rejected, so a graph file whose name begins with '-'
       cannot be opened this way. */
    if (argc >= 2 && argv[1][0] == '-') return UsageError("unknown option");
    if (argc < 2) return UsageError("no graph file given");
    return ViewCommand(argc - 1, argv + 1);
}
