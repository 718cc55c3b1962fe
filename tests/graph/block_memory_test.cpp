#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <vector>

#include "block_chunks.h"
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

// Pool-sized blocks come from chunks: zero-filled when asked even where a
// released block is handed out again, raw ones as they are, each block
// whole and apart from the others; a chunk goes back to the system once its
// last block is released, but for one kept for the next graph; blocks of
// other sizes are the C library's.
TEST_F(BlockMemoryTest, PoolSizedBlocksComeFromChunksAndGoBack) {
    const size_t before = ChunkCount();
    const size_t perChunk = kChunkBytes / kChunkBlockBytes;
    std::vector<unsigned char *> blocks;
    for (size_t i = 0; i < 3 * perChunk; ++i) {
        auto *b = static_cast<unsigned char *>(BlockAlloc(kChunkBlockBytes - 4));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b[0] | b[kChunkBlockBytes - 5], 0) << i;
        std::memset(b, 0xC3, kChunkBlockBytes - 4);
        blocks.push_back(b);
    }
    EXPECT_GE(ChunkCount(), before + 2);
    // Distinct blocks: none overlaps another.
    std::vector<unsigned char *> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE(size_t(sorted[i] - sorted[i - 1]), kChunkBlockBytes);
    // Released and taken again: zero-filled, or as left when raw.
    BlockFree(blocks[5]);
    auto *again = static_cast<unsigned char *>(BlockAlloc(kChunkBlockMin + 1));
    EXPECT_EQ(again, blocks[5]);
    EXPECT_EQ(again[0] | again[100] | again[kChunkBlockMin], 0);
    blocks[5] = again;
    BlockFree(blocks[6]);
    auto *raw = static_cast<unsigned char *>(BlockAllocRaw(kChunkBlockBytes));
    EXPECT_EQ(raw, blocks[6]);
    EXPECT_EQ(raw[100], 0xC3);
    blocks[6] = raw;
    // Other sizes stay outside the chunks; every block tells its size.
    void *small = BlockAlloc(kChunkBlockMin), *large = BlockAlloc(kChunkBlockBytes + 1);
    EXPECT_EQ(BlockBytes(blocks[0]), kChunkBlockBytes);
    EXPECT_GE(BlockBytes(small), kChunkBlockMin);
    EXPECT_GE(BlockBytes(large), kChunkBlockBytes + 1);
    const size_t mapped = ChunkCount();
    for (unsigned char *b : blocks) BlockFree(b);
    BlockFree(small);
    BlockFree(large);
    EXPECT_LT(ChunkCount(), mapped);
    EXPECT_LE(ChunkCount(), before + 1); // the kept one
}


// A pointer into a chunk that is not a live block's start stops the process
// rather than corrupting the chunk: a second release, a pointer inside.
TEST(BlockMemoryDeathTest, ChunkBlocksReleasedTwiceOrInsideStop) {
    auto *b = static_cast<char *>(BlockAlloc(kChunkBlockBytes));
    ASSERT_TRUE(ChunkBlockOwns(b));
    EXPECT_DEATH(BlockFree(b + 64), "");
    BlockFree(b);
    EXPECT_DEATH(BlockFree(b), "");
}

#endif

} // namespace
