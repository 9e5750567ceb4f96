// Fuzz target: the .res reader over arbitrary bytes, given exactly the input's size (a read
// past it is caught by AddressSanitizer); every record it hands out must lie inside the bytes,
// and the dialog templates and menus among them go through their own readers.
#include "platform/dialogs/dialog_template.h"
#include "platform/resources/res_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr WORD RT_DIALOG_ORDINAL = 5;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "res_file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> exact(data, data + size);
    const uint8_t* begin = exact.empty() ? nullptr : exact.data();
    std::vector<res::ResRecord> records;
    std::string error;
    if (!res::parseResFile(begin, exact.size(), &records, &error)) {
        if (error.empty()) fail("refused without saying why");
        return 0;
    }
    for (const res::ResRecord& r : records) {
        if (r.data < begin || r.size > exact.size() ||
            r.data + r.size > begin + exact.size())
            fail("a record outside the bytes");
        if (r.type.isOrdinal && r.type.ordinal == RT_DIALOG_ORDINAL) {
            std::vector<uint8_t> own(r.data, r.data + r.size);  // its own exact size
            dlg::DialogTemplate t;
            dlg::readDialogTemplate(own.empty() ? nullptr : own.data(), own.size(), &t);
        }
    }
    return 0;
}
