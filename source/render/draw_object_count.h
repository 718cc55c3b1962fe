// The count of drawing objects made and not yet deleted, and the test hook
// that makes one creation fail, shared by every platform's objects.
#pragma once

#include <cstdint>

// True when this creation is the one a test asked to fail.
bool DrawObjectFails();

// Counts one object as made, or as deleted.
void CountDrawObject();
void UncountDrawObject();

// Counts `object` as made when it is not null, and hands it back.
template <typename Handle> Handle CountedDrawObject(Handle object) {
    if (object) CountDrawObject();
    return object;
}
