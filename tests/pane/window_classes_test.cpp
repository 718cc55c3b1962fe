// The pane window classes: registration at attach, the start-up status
// through attach, detach and a failed registration, and PaneFromWindow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brindle.h"
#include "library.h"
#include "pane_record.h"
#include "pane_style.h"
#include "test_support.h"
#include "window_classes.h"

namespace {

// The three class names the library registers; each loop over this array checks every one of them.
const char *const kClasses[] = {"BrdPaneClass", "BrdFifaClass", "BrdNewpClass"};

// The module handle of the test program itself, under which this program's copy of the library
// registers its classes and keeps its icon resource.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

// True when a class of this name exists for this module; cbSize has to be set first, or
// GetClassInfoExA fails for every name.
bool ClassRegistered(const char *name) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    return GetClassInfoExA(Self(), name, &wc) != 0;
}

// The cases fit a reading of the low byte as major and the next byte as minor version: 0x0A03 is
// 3.10 and passes, 0x0903 is 3.9 and fails, 0x0004 is 4.0. The last case passes like 0x0A03, so
// bits above the low 16 do not change the verdict.
TEST(PlatformVersion, ThreeTenOrLater) {
    struct Case {
        DWORD version;
        bool passes;
    } cases[] = {{0x0A03, true}, {0x0903, false}, {0x5F03, true},  {0x0004, true},
                 {0x0206, true}, {0xFF02, false}, {0x0000, false}, {0xC0000A03, true}};
    for (const Case &c : cases)
        EXPECT_EQ(PlatformVersionSupported(c.version), c.passes) << std::hex << c.version;
}

// Attaches this test program's copy of the library code and puts the
// process-wide state back afterwards.
struct AttachTest : ::testing::Test {
    // Taken when the fixture is built, before the test body, so TearDown can restore whatever
    // status the process had.
    int32_t savedStatus = InitStatus;
    void TearDown() override {
        // Classes are removed only while the status is 0; after a failed registration nothing of
        // ours is left to remove.
        if (InitStatus == 0) UnregisterClasses(Self());
        InitStatus = savedStatus;
        PaneProc = nullptr;
    }
};

TEST_F(AttachTest, AttachRegistersTheClassesAndDetachRemovesThem) {
    // Filling the font with 0x55 first means the comparison below can only pass if attach really
    // wrote the system font over it.
    std::memset(&DefaultPaneStyle.font, 0x55, sizeof DefaultPaneStyle.font);
    PaneProcessAttach(Self());
    ASSERT_EQ(SupportBrd(521), 0);
    ASSERT_NE(PaneProc, nullptr);

    HICON icon = LoadIconA(Self(), "BrdPaneClass");
    ASSERT_NE(icon, nullptr) << "the class icon is a resource of the module";
    for (const char *name : kClasses) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        ASSERT_TRUE(GetClassInfoExA(Self(), name, &wc)) << name;
        // Every class gets the same style bits; the value is compared as is.
        EXPECT_EQ(wc.style, 0x4008u) << name;
        EXPECT_EQ(wc.lpfnWndProc, PaneProc) << name;
        EXPECT_EQ(wc.cbClsExtra, 0) << name;
        // Each window needs room for kPaneWindowBytes, the window words that SetWindowPane and
        // PaneFromWindow use.
        EXPECT_EQ(wc.cbWndExtra, kPaneWindowBytes) << name;
        EXPECT_EQ(wc.hIcon, icon) << name;
        EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, IDC_ARROW)) << name;
        EXPECT_EQ(wc.hbrBackground, nullptr) << name;
        EXPECT_EQ(wc.lpszMenuName, nullptr) << name;
    }
    // The size only depends on pointer width at run time here, so the check is made on 32-bit
    // builds only.
    if (sizeof(void *) == 4) {
        EXPECT_EQ(kPaneWindowBytes, 20);
    }

    LOGFONTA systemFont;
    std::memset(&systemFont, 0, sizeof systemFont);
    // GetObjectA returns 0 when it fails, which would leave the zeroed font to compare.
    ASSERT_NE(GetObjectA(GetStockObject(SYSTEM_FONT), sizeof systemFont, &systemFont), 0);
    EXPECT_EQ(std::memcmp(&DefaultPaneStyle.font, &systemFont, sizeof systemFont), 0)
        << "attach reads the system font into the default style";

    PaneProcessDetach(Self());
    EXPECT_EQ(SupportBrd(521), E_ARG);
    EXPECT_EQ(PaneProc, nullptr);
    for (const char *name : kClasses) EXPECT_FALSE(ClassRegistered(name)) << name;
    // Detaching twice must be harmless: the status stays E_ARG and no class is touched.
    PaneProcessDetach(Self());
    EXPECT_EQ(SupportBrd(521), E_ARG) << "a second detach changes nothing";
}

TEST_F(AttachTest, ClassIconIsOurOwn32By32TwoColourIcon) {
    // Registration without attach, so the icon can be checked on its own.
    ASSERT_EQ(RegisterClasses(Self()), 0);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(Self(), "BrdNewpClass", &wc));
    EXPECT_NE(wc.hIcon, LoadIconA(nullptr, IDI_APPLICATION));
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(wc.hIcon, &info));
    // A monochrome icon has no colour bitmap: its mask holds both halves.
    EXPECT_EQ(info.hbmColor, nullptr);
    BITMAP mask = {};
    ASSERT_TRUE(GetObjectA(info.hbmMask, sizeof mask, &mask));
    EXPECT_EQ(mask.bmWidth, 32);
    // The height is twice the 32 rows because both halves of the mask are stacked in one bitmap.
    EXPECT_EQ(mask.bmHeight, 64);
    EXPECT_EQ(mask.bmBitsPixel, 1);
    // GetIconInfo hands back bitmaps that the caller owns, so both are deleted.
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
}

LRESULT CALLBACK OtherProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

// A class of one of our names registered before attach makes the
// registration fail; what attach registered is removed again, and detach
// then leaves everything as it is.
TEST_F(AttachTest, FailedRegistrationRollsBackAndDetachLeavesIt) {
    // Each round blocks a different name, so the rollback is seen from first, middle and last
    // place in the order.
    for (const char *taken : {"BrdPaneClass", "BrdFifaClass", "BrdNewpClass"}) {
        WNDCLASSA other = {};
        other.style = CS_GLOBALCLASS;
        other.lpfnWndProc = OtherProc;
        other.hInstance = Self();
        other.lpszClassName = taken;
        ASSERT_TRUE(RegisterClassA(&other)) << taken;

        PaneProcessAttach(Self());
        // Attach does not fail outright: it records E_PLATFORM and leaves no window procedure.
        EXPECT_EQ(SupportBrd(521), E_PLATFORM) << taken;
        EXPECT_EQ(PaneProc, nullptr);
        // Only the blocked name is skipped, since the foreign class still holds it.
        for (const char *name : kClasses)
            if (std::strcmp(name, taken) != 0) {
                EXPECT_FALSE(ClassRegistered(name)) << name;
            }

        PaneProcessDetach(Self());
        EXPECT_EQ(SupportBrd(521), E_PLATFORM);
        WNDCLASSA still = {};
        // The foreign class keeps its own procedure, so detach did not unregister it.
        ASSERT_TRUE(GetClassInfoA(Self(), taken, &still)) << "detach unregistered nothing";
        EXPECT_EQ(still.lpfnWndProc, OtherProc);
        // Removed before the next round, which blocks another name with a clean slate.
        EXPECT_TRUE(UnregisterClassA(taken, Self()));
    }
}

struct PaneFromWindowTest : AttachTest {
    // Classes are registered directly, without attach; if that fails the test stops before any
    // window is made.
    void SetUp() override { ASSERT_EQ(RegisterClasses(Self()), 0); }
};

TEST_F(PaneFromWindowTest, OnlyPaneWindowsGiveTheirPane) {
    EXPECT_EQ(PaneFromWindow(nullptr), nullptr);
    Pane pane = {};

    // Another class with room for the same window words is no pane window.
    WNDCLASSA other = {};
    other.lpfnWndProc = OtherProc;
    // Same window-word size as a pane class, so only the class itself can tell the two kinds
    // apart.
    other.cbWndExtra = kPaneWindowBytes;
    other.hInstance = Self();
    other.lpszClassName = "NotAPaneClass";
    ASSERT_TRUE(RegisterClassA(&other));
    HWND stranger = CreateWindowA("NotAPaneClass", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                  nullptr, Self(), nullptr);
    ASSERT_NE(stranger, nullptr);
    // The word is written even into a foreign window, yet PaneFromWindow still answers null.
    SetWindowPane(stranger, &pane);
    EXPECT_EQ(PaneFromWindow(stranger), nullptr);
    DestroyWindow(stranger);
    UnregisterClassA("NotAPaneClass", Self());

    // Host-created windows make their pane with the window; the window word
    // alone decides which pane a window has.
    for (const char *name : {"BrdPaneClass", "BrdFifaClass"}) {
        HWND window = CreateWindowA(name, "pane", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                    nullptr, Self(), nullptr);
        ASSERT_NE(window, nullptr) << name;
        Pane *own = PaneFromWindow(window);
        ASSERT_NE(own, nullptr) << name;
        // A stack pane put into the word is returned as is, and a null word gives no pane.
        SetWindowPane(window, &pane);
        EXPECT_EQ(PaneFromWindow(window), &pane) << name;
        SetWindowPane(window, nullptr);
        EXPECT_EQ(PaneFromWindow(window), nullptr) << name << ": pane gone";
        // The pane made with the window goes back before DestroyWindow, so destruction finds that
        // pane and not the one on the stack.
        SetWindowPane(window, own);
        DestroyWindow(window);
        // The handle is dead after DestroyWindow, and a dead handle gives no pane.
        EXPECT_EQ(PaneFromWindow(window), nullptr) << name << ": window gone";
    }
}

// The built library as hosts load it.
struct LoadedLibraryClasses : ::testing::Test {
    using Support = int32_t(BRDAPI *)(int32_t);
    // Looks up the exported SupportBrd and asks it; 1 stands in when the export is missing, so
    // that case fails every check for 0.
    static int32_t StatusOf(const LoadedLibrary &lib) {
        auto support = reinterpret_cast<Support>(lib.symbol("SupportBrd"));
        return support ? support(521) : 1;
    }
};

TEST_F(LoadedLibraryClasses, LoadRegistersAndUnloadUnregisters) {
    // Two rounds show that a load after an unload registers the classes again.
    for (int round = 0; round < 2; ++round) {
        {
            LoadedLibrary lib(BesideTestProgram(BRD_LIBRARY_NAME));
            ASSERT_TRUE(lib.loaded());
            EXPECT_EQ(StatusOf(lib), 0) << "round " << round;
            for (const char *name : kClasses) EXPECT_TRUE(ClassRegistered(name)) << name;
        }
        // Leaving the inner block destroyed the LoadedLibrary and so unloaded the module.
        for (const char *name : kClasses) EXPECT_FALSE(ClassRegistered(name)) << name;
    }
}

// A second copy of the library from another path finds the class names
// taken: it stays loaded with -2 and leaves the first copy's classes alone.
TEST_F(LoadedLibraryClasses, SecondCopyFailsAndStaysLoaded) {
    const std::string original = BesideTestProgram(BRD_LIBRARY_NAME);
    // A copy under another file name is loaded as a second module rather than sharing the first.
    const std::string copy = BesideTestProgram("brindle_second_copy.dll");
    ASSERT_TRUE(CopyFileA(original.c_str(), copy.c_str(), FALSE));
    {
        LoadedLibrary first(original);
        ASSERT_TRUE(first.loaded());
        ASSERT_EQ(StatusOf(first), 0);
        {
            LoadedLibrary second(copy);
            ASSERT_TRUE(second.loaded()) << "a failed start-up never refuses the load";
            EXPECT_EQ(StatusOf(second), E_PLATFORM);
            // The first copy keeps status 0 while the second fails beside it.
            EXPECT_EQ(StatusOf(first), 0);
            auto newGraph = reinterpret_cast<int32_t(BRDAPI *)(Graph **, int32_t)>(
                second.symbol("NewGraph"));
            auto delGraph = reinterpret_cast<int32_t(BRDAPI *)(Graph *)>(second.symbol("DelGraph"));
            Graph *graph = nullptr;
            ASSERT_TRUE(newGraph && delGraph);
            EXPECT_EQ(newGraph(&graph, 0), 0) << "graphs work whatever the start-up status";
            EXPECT_EQ(delGraph(graph), 0);
        }
        // Unloading the failed copy does not unregister the names the first copy owns.
        for (const char *name : kClasses)
            EXPECT_TRUE(ClassRegistered(name)) << name << " survives the copy's unload";
    }
    for (const char *name : kClasses) EXPECT_FALSE(ClassRegistered(name)) << name;
    // The copy is deleted only after both modules have been unloaded.
    DeleteFileA(copy.c_str());
}

} // namespace
