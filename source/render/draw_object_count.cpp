#include "draw_object_count.h"

#include "draw_objects.h"

namespace {

uint32_t liveObjects = 0;
uint32_t failCountdown = 0;

} // namespace

bool DrawObjectFails() {
    if (failCountdown == 0) return false;
    return --failCountdown == 0;
}

void CountDrawObject() { ++liveObjects; }

void UncountDrawObject() { --liveObjects; }

uint32_t DrawObjectLiveCount() { return liveObjects; }

void DrawObjectFailAt(uint32_t nth) { failCountdown = nth; }
