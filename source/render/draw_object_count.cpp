/*
 * Process-wide atomic counters: drawing objects still alive, and a countdown that makes one chosen
 * creation fail.
 */
#include "draw_object_count.h"

#include <atomic>

#include "draw_objects.h"

namespace {

// Shared by every thread that draws.
std::atomic<uint32_t> liveObjects{0};
std::atomic<uint32_t> failCountdown{0};

} // namespace

bool DrawObjectFails() {
    uint32_t left = failCountdown.load(std::memory_order_relaxed);
    // Each call counts down while non-zero; only the call taking it from 1 to 0 fails, later ones
    // see 0.
    while (left != 0 &&
           !failCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    return left == 1;
}

void CountDrawObject() { ++liveObjects; }

void UncountDrawObject() { --liveObjects; }

uint32_t DrawObjectLiveCount() { return liveObjects; }

void DrawObjectFailAt(uint32_t nth) { failCountdown = nth; }
