// The program's resource table: every resource it carries, in the handheld's binary formats,
// registered with the device before WinMain runs.
#include "app/dialog_resources.h"
#include "app/icon_resources.h"
#include "app/resource.h"
#include "app/text_resources.h"
#include "app/tour.h"
#include "platform/winapi.h"

namespace {

// Builds one constant table that pairs a type and a name with the bytes of each resource, then
// hands it to the device through the macro at the end. Entries keep pointers to the data without
// copying it, so each blob must outlive the table, as the namespace-scope constants here do.
template <typename Blob>
constexpr RESOURCE_ENTRY entry(LPCWSTR type, LPCWSTR name, const Blob& blob) {
    // size() counts elements, but the entry needs bytes: 8 elements of two bytes give 16.
    return {type, name, RESOURCE_LANGUAGE, blob.data(),
            static_cast<DWORD>(blob.size() * sizeof(blob[0]))};
}

// The number itself travels in the pointer-typed name, so the result must not be read as text.
LPCWSTR id(int value) { return MAKEINTRESOURCEW(value); }

// Strings are filed by block, not by string id: id 16 would fall in block 2. A name need only be
// unique within its type, so IDR_MENUBAR serves twice. The tour bypasses entry() because its
// header declares an array without a bound, which has no size to take.
const RESOURCE_ENTRY RESOURCES[] = {
    entry(RT_STRING, id(resdata::stringBlockId(IDS_TITLE)), resdata::TITLE_STRINGS),
    entry(RT_STRING, id(resdata::stringBlockId(IDS_OK)), resdata::SOFTKEY_STRINGS),
    entry(RT_ACCELERATOR, id(IDR_ACCEL), resdata::ACCELERATORS),
    entry(RT_GROUP_ICON, id(IDI_APPICON), resdata::ICON_GROUP),
    entry(RT_ICON, id(1), resdata::ICON_32_4),
    entry(RT_ICON, id(2), resdata::ICON_16_4),
    entry(RT_ICON, id(3), resdata::ICON_48_8),
    entry(RT_ICON, id(4), resdata::ICON_32_8),
    entry(RT_ICON, id(5), resdata::ICON_16_8),
    entry(RT_ICON, id(6), resdata::ICON_48_32),
    entry(RT_ICON, id(7), resdata::ICON_32_32),
    entry(RT_ICON, id(8), resdata::ICON_16_32),
    entry(RT_RCDATA, id(IDR_MENUBAR), resdata::MENU_BAR_DATA),
    entry(RT_MENU, id(IDR_MENUBAR), resdata::MENU),
    entry(RT_DIALOG, id(IDD_ABOUTBOX), resdata::ABOUT_BOX),
    entry(RT_DIALOG, id(IDD_ABOUTBOX_WIDE), resdata::WIDE_ABOUT_BOX),
    entry(u"CEUX", u"HI_RES_AWARE", resdata::HI_RES_AWARE),
    {RT_RCDATA, u"TOUR", RESOURCE_LANGUAGE, TOUR_SCRIPT, TOUR_SCRIPT_BYTES},
};

}  // namespace

DEVICE_RESOURCE_TABLE(RESOURCES);
