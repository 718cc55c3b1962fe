/*
 * Grows a byte run in library blocks, starting at 4096 bytes and doubling, copying the old
 * contents across; once a block is refused, the failed flag stays and later appends do nothing.
 */
#include "byte_buffer.h"

#include <cstring>

#include "block_memory.h"

ByteBuffer::~ByteBuffer() { BlockFree(data_); }

bool ByteBuffer::Reserve(size_t bytes) {
    if (failed_) return false;
    if (bytes <= capacity_ - size_) return true;
    // Past half the size range the doubling below could overflow, so such a request fails the
    // buffer.
    if (bytes > SIZE_MAX / 2 - size_) {
        failed_ = true;
        return false;
    }
    // Doubling keeps the copies to about the final size in all.
    size_t capacity = capacity_ ? capacity_ : 4096;
    while (capacity - size_ < bytes) capacity *= 2;
    // With 4000 bytes held in 4096 and 200 more asked, capacity doubles once to 8192.
    auto *grown = static_cast<uint8_t *>(BlockAllocRaw(capacity));
    if (!grown) {
        failed_ = true;
        return false;
    }
    if (size_) std::memcpy(grown, data_, size_);
    BlockFree(data_);
    data_ = grown;
    capacity_ = capacity;
    return true;
}

void ByteBuffer::Append(const void *bytes, size_t count) {
    if (!count || !Reserve(count)) return;
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
}

void ByteBuffer::Append(const char *text) { Append(text, std::strlen(text)); }

void ByteBuffer::Word32(uint32_t value) {
    uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8),
                        uint8_t(value)};
    Append(bytes, 4);
}
