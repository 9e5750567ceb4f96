/* A program without an entry point: its link must fail, naming the forms the device accepts. */
#include <windows.h>

int helper(void) { return 0; }
