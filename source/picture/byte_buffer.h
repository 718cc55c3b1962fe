// A growing run of bytes in library blocks, for pictures built in memory
// before they reach a file or a host. Growth that cannot get its block
// marks the buffer failed; every later append is then ignored, so a writer
// checks once, at the end.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteBuffer {
public:
    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer &) = delete;
    ByteBuffer &operator=(const ByteBuffer &) = delete;

    // Room for `bytes` more without a new block; false when refused.
    bool Reserve(size_t bytes);
    void Append(const void *bytes, size_t count);
    void Append(const char *text);
    void Byte(uint8_t value) { Append(&value, 1); }
    // Big-endian, as PNG stores its numbers.
    void Word32(uint32_t value);

    const uint8_t *Data() const { return data_; }
    size_t Size() const { return size_; }
    // True once a block was refused: the contents are then incomplete.
    bool Failed() const { return failed_; }

private:
    uint8_t *data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
    bool failed_ = false;
};
