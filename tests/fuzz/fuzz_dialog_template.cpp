// Fuzz target: the binary dialog template reader over arbitrary bytes, given exactly the
// input's size (a read past it is caught by AddressSanitizer), and what it reads must be
// consistent with the bytes it had.
#include "platform/dialogs/dialog_template.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "dialog_template: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> exact(data, data + size);
    dlg::DialogTemplate out;
    if (!dlg::readDialogTemplate(exact.empty() ? nullptr : exact.data(), exact.size(), &out)) {
        return 0;
    }
    // Every item and every string came out of the bytes: together no larger than they are.
    size_t units = out.title.size() + out.face.size() + out.menu.name.size() + out.windowClass.name.size();
    for (const dlg::ItemTemplate& item : out.items) {
        units += item.windowClass.name.size() + item.title.name.size() + item.creationData.size() / 2;
    }
    if (units * 2 > size || out.items.size() * 18 > size) fail("more read than the bytes hold");
    for (const dlg::ItemTemplate& item : out.items) {
        if (item.windowClass.isOrdinal) dlg::predefinedClassName(item.windowClass.ordinal);
    }
    return 0;
}
