// Fuzz target: MultiByteToWideChar and WideCharToMultiByte on arbitrary bytes and UTF-16 units,
// for UTF-8 and code page 932, with any flags. Besides finding reads past the input or writes
// past the output, it checks the sizes (the size query equals the written count; one unit less
// is ERROR_INSUFFICIENT_BUFFER) and the round trip: text that converts without loss comes back
// unchanged.
#include "platform/device.h"
#include "tests/fuzz/fuzz_bytes.h"
#include "tests/fuzz/fuzz_device.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT CODE_PAGES[] = {CP_UTF8, 932, CP_ACP};

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "codepage: %s\n", what);
    std::abort();
}

// The whole conversion through a buffer of exactly the queried size, and the refusal of one
// unit less; empty when the call refuses the input.
std::u16string toWide(UINT cp, DWORD flags, const std::string& bytes) {
    const int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return {};
    std::unique_ptr<WCHAR[]> exact(new WCHAR[static_cast<size_t>(n)]);
    check(MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), exact.get(), n) == n,
          "decoded count differs from the size query");
    if (n > 1) {
        std::unique_ptr<WCHAR[]> small(new WCHAR[static_cast<size_t>(n - 1)]);
        check(MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), small.get(), n - 1) == 0 &&
                  GetLastError() == ERROR_INSUFFICIENT_BUFFER,
              "a short wide buffer was not refused");
    }
    return std::u16string(exact.get(), static_cast<size_t>(n));
}

std::string toBytes(UINT cp, DWORD flags, const std::u16string& wide, BOOL* usedDefault) {
    BOOL* used = cp == CP_UTF8 ? nullptr : usedDefault;
    const int n = WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, used);
    if (n <= 0) return {};
    std::unique_ptr<char[]> exact(new char[static_cast<size_t>(n)]);
    check(WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), exact.get(), n, nullptr, used) == n,
          "encoded count differs from the size query");
    if (n > 1) {
        std::unique_ptr<char[]> small(new char[static_cast<size_t>(n - 1)]);
        check(WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), small.get(), n - 1, nullptr,
                                  used) == 0 &&
                  GetLastError() == ERROR_INSUFFICIENT_BUFFER,
              "a short byte buffer was not refused");
    }
    return std::string(exact.get(), static_cast<size_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dev::Config c;
    c.virtualClock = true;
    dev::start(c);
    fuzz::stopDeviceAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    const uint8_t mode = in.u8();
    const UINT cp = CODE_PAGES[mode % 3];
    const bool fromBytes = (mode & 0x04) == 0;
    const DWORD flags = (mode & 0x08) ? in.u32() : 0;  // mostly valid flags, sometimes anything
    std::string rest;
    while (!in.empty()) rest.push_back(static_cast<char>(in.u8()));

    if (fromBytes) {
        toWide(cp, flags, rest);
        // Bytes that decode strictly come back as the same characters.
        const std::u16string wide = toWide(cp, MB_ERR_INVALID_CHARS, rest);
        if (wide.empty()) return 0;
        BOOL used = FALSE;
        const std::string back = toBytes(cp, cp == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, &used);
        check(!used, "a character decoded from the code page has no code in it");
        if (cp == CP_UTF8) check(back == rest, "UTF-8 did not round-trip");
        else check(toWide(cp, MB_ERR_INVALID_CHARS, back) == wide, "932 text did not round-trip");
    } else {
        std::u16string wide;
        for (size_t i = 0; i + 1 < rest.size(); i += 2)
            wide.push_back(static_cast<char16_t>(static_cast<uint8_t>(rest[i]) | static_cast<uint8_t>(rest[i + 1]) << 8));
        BOOL used = FALSE;
        toBytes(cp, flags, wide, &used);
        const std::string bytes = toBytes(cp, cp == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide, &used);
        // Text the code page holds whole comes back unchanged.
        if (!bytes.empty() && !used) check(toWide(cp, MB_ERR_INVALID_CHARS, bytes) == wide, "text did not round-trip");
    }
    return 0;
}
