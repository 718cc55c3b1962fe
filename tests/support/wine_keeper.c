/* Keeps a Wine session alive for the given number of seconds, so that the
 * test programs that follow start in a running session instead of starting
 * Wine's own services each time. */
#include <stdlib.h>
#include <windows.h>

int main(int argc, char **argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 3600;
    Sleep((DWORD)seconds * 1000u);
    return 0;
}
