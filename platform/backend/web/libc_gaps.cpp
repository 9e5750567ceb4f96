// What the browser's C library declares but does not have. eventfd is the rendezvous
// endpoint's wake-up (--device NAME); a page is always a device of its own, so that endpoint is
// never started there, and a --device given to a page fails as any endpoint that cannot be
// made does.
#include <cerrno>
#include <sys/eventfd.h>

extern "C" int eventfd(unsigned int, int) {
    errno = ENOSYS;
    return -1;
}
