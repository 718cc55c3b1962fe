/* The set-up's readiness check of a Wine prefix: a program of each bitness
 * must start, print and hand its exit code back to the caller. */
#include <stdio.h>

int main(void) {
    printf("wine-check: %d-bit program ran\n", (int)(sizeof(void *) * 8));
    return 42;
}
