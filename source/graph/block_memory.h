// Platform blocks: memory at an address that stays put until the block is
// released, zero-filled unless asked for raw. Everything the library
// allocates comes from here, so tests can make any single allocation fail
// and count what is still held.
// On Linux, blocks of 4 MB and more ask the system for huge pages, and
// blocks of the item pools' size come from chunks that do (block_chunks.h).
#pragma once

#include <cstddef>
#include <cstdint>

// A zero-filled block of `bytes`, or null when the platform refuses it.
void *BlockAlloc(size_t bytes);

// A block of `bytes` whose contents are left as the platform hands them
// out, or null; counted and refused like BlockAlloc. For callers that write
// every byte at once anyway: filling large blocks with zeros first costs a
// whole extra pass over memory.
void *BlockAllocRaw(size_t bytes);

// Releases a block from BlockAlloc; null is ignored.
void BlockFree(void *block);

// The bytes a block from BlockAlloc or BlockAllocRaw holds: at least those
// asked for (for measuring).
size_t BlockBytes(const void *block);

// Blocks handed out and not yet released, process-wide.
uint32_t BlockLiveCount();

// Test hook: the `nth` allocation from now (1 = the next one) fails, once.
// 0 turns failure injection off.
void BlockFailAt(uint32_t nth);

// Test hook: BlockAllocRaw fills every block it hands out with `byte`, so
// that a caller reading what it never wrote meets a known wrong value; -1
// (the default) hands them out as the platform does.
void BlockFillRaw(int byte);
