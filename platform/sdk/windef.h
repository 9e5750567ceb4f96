/* <windef.h>: the base types and records (platform/winapi.h), and min and max as the SDK has
   them unless NOMINMAX is defined. In C they are the SDK's macros; in C++ they are function
   templates of the same meaning, so that the standard library's headers, included before or
   after, keep std::min, std::max and numeric_limits<T>::max() working. */
#pragma once
#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <platform/winapi.h>

#ifndef NOMINMAX
#ifdef __cplusplus
extern "C++" {
// The result has the macro's type, the conditional's common type of the two, as a value.
template <typename A, typename B>
inline auto min(A a, B b) -> decltype(true ? A() : B()) { return a < b ? a : b; }
template <typename A, typename B>
inline auto max(A a, B b) -> decltype(true ? A() : B()) { return a > b ? a : b; }
}
#else
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#endif
#endif
#endif
