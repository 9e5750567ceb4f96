// A program's resources as a resource compiler writes them: the .res data that
// swipelist_add_resources links into a program registers itself here before WinMain runs, and
// the names of resource scripts' version blocks and languages.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_RESOURCES_H_
#define DEVICE_WIN32_RESOURCES_H_

#define RT_VERSION MAKEINTRESOURCEW(16)

#define VS_VERSION_INFO 1
#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VS_FF_PATCHED 0x00000004L
#define VS_FF_PRIVATEBUILD 0x00000008L
#define VS_FF_INFOINFERRED 0x00000010L
#define VS_FF_SPECIALBUILD 0x00000020L
#define VOS_UNKNOWN 0x00000000L
#define VOS__WINDOWS32 0x00000004L
#define VOS_NT_WINDOWS32 0x00040004L
#define VOS_WINCE 0x00050000L
#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT2_UNKNOWN 0x00000000L

// Extended menus' item types and states (the MENUEX statement's numbers)
#ifndef MFT_STRING
#define MFT_STRING 0x00000000L
#define MFT_SEPARATOR 0x00000800L
#define MFS_ENABLED 0x00000000L
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED 0x00000003L
#define MFS_CHECKED 0x00000008L
#endif

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
#define MAKELANGID(primary, sub) ((((WORD)(sub)) << 10) | (WORD)(primary))

// The fixed part of a VS_VERSIONINFO block's value.
typedef struct tagVS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;

#ifdef __cplusplus
extern "C" {
#endif

// Registers the records of a .res file (the resource compiler's output: RESOURCEHEADER
// records, the first an empty one) as the program's resources. The bytes must stay; they are
// not copied. Damaged data is refused whole, with a message on standard error, and FALSE.
BOOL WINAPI RegisterModuleResourceData(const void* data, size_t size);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_RESOURCES_H_
