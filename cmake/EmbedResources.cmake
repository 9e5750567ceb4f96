# Writes a C++ source that holds .res data as a DWORD-aligned array and registers it with the
# device during static initialisation. Usage: cmake -DRES=file.res -DOUT=file.cpp -P ...
file(READ "${RES}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${RES} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(name "${RES}" NAME)
file(WRITE "${OUT}" "// The program's compiled resources (${name}), made at build time: do not edit.
#include <platform/winapi.h>

namespace {
alignas(4) const unsigned char RESOURCE_DATA[] = {
${bytes}
};
[[maybe_unused]] const BOOL registered = RegisterModuleResourceData(RESOURCE_DATA, sizeof RESOURCE_DATA);
}  // namespace
")
