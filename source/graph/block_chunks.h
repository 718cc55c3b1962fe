// Pool-sized blocks (the item pools' blocks of about 16 KB) carved out of
// large chunks of address space, on Linux. A graph of 10^5 vertices holds
// about a thousand such blocks; taken one by one from the C library they
// come back to the kernel when the graph is deleted, and the next graph
// pays a page fault for every 4 KB again, several microseconds each on a
// virtual machine. A chunk asks for huge pages instead: one fault per 2 MB.
// A chunk is returned to the system when its last block is released, except
// one empty chunk kept for the next graph.
#pragma once

#include <cstddef>

// Blocks of more than kChunkBlockMin and at most kChunkBlockBytes come from
// chunks; smaller and larger ones from the C library.
constexpr size_t kChunkBlockBytes = 16384;
constexpr size_t kChunkBlockMin = 8192;
constexpr size_t kChunkBytes = size_t(4) << 20; // 256 blocks, two huge pages

// A block of kChunkBlockBytes for `bytes` (at most that many) of them,
// its first `bytes` zero-filled when `zero`, or null when no chunk can be
// had.
void *ChunkBlockAlloc(size_t bytes, bool zero);

// Takes a block back when it came from a chunk; false (nothing done) when
// it did not. A pointer into a chunk that is not a block handed out and not
// yet released stops the process.
bool ChunkBlockFree(void *block);

// True when the block came from a chunk.
bool ChunkBlockOwns(const void *block);

// Chunks mapped now, the kept empty one included (for tests).
size_t ChunkCount();
