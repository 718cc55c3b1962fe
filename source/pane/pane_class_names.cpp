/*
 * Fills a host buffer with one class name and returns that buffer.
 */
#include "pane_class_names.h"

#include <cstring>

intptr_t CopyClassName(const char *name, intptr_t buffer) {
    if (!buffer) return 0;
    std::memcpy(reinterpret_cast<char *>(buffer), name, std::strlen(name) + 1);
    return buffer;
}
