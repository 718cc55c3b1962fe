#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "block_memory.h"
#include "test_support.h"

namespace {

using BlockMemoryTest = BlockLeakCheck;

TEST_F(BlockMemoryTest, LargeBlocksAreZeroFilledOrRawAsAsked) {
    const size_t bytes = size_t(9) << 20;
    auto *zeroed = static_cast<unsigned char *>(BlockAlloc(bytes));
    ASSERT_NE(zeroed, nullptr);
    for (size_t i = 0; i < bytes; i += 4093) ASSERT_EQ(zeroed[i], 0) << i;
    EXPECT_EQ(zeroed[bytes - 1], 0);
    BlockFillRaw(0xA5);
    auto *raw = static_cast<unsigned char *>(BlockAllocRaw(bytes));
    BlockFillRaw(-1);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[0], 0xA5);
    EXPECT_EQ(raw[bytes - 1], 0xA5);
    BlockFree(raw);
    BlockFree(zeroed);
}

#if defined(__linux__)
// The flags the system keeps for the mapping that holds `address`, from
// /proc/self/smaps; empty when none is found.
std::string MappingFlags(uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long long low = 0, high = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> low >> dash >> high && dash == '-' && line.find(':') > 20) {
            inside = address >= low && address < high;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line + " ";
        }
    }
    return "";
}

// Large blocks ask for huge pages over their whole 2 MB stretches, zero-filled
// or raw.
TEST_F(BlockMemoryTest, LargeBlocksAskForHugePages) {
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this system lends no huge pages";
    const uintptr_t huge = uintptr_t(2) << 20;
    for (bool zeroed : {true, false}) {
        SCOPED_TRACE(zeroed ? "zero-filled" : "raw");
        const size_t bytes = size_t(9) << 20;
        void *block = zeroed ? BlockAlloc(bytes) : BlockAllocRaw(bytes);
        ASSERT_NE(block, nullptr);
        uintptr_t inside = (reinterpret_cast<uintptr_t>(block) + huge - 1) & ~(huge - 1);
        std::string flags = MappingFlags(inside);
        EXPECT_NE(flags.find(" hg "), std::string::npos) << flags;
        BlockFree(block);
    }
}
#endif

} // namespace
