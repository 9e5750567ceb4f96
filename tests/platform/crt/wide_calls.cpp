// The same checks compiled as C++.
#include "wide_calls.c"
