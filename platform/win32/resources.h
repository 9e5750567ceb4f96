// A program's resources as a resource compiler writes them: the .res data that
// swipelist_add_resources links into a program registers itself here before WinMain runs; the
// program's version information (VERSIONINFO) and the calls that read it; languages.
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
#define VOS_DOS 0x00010000L
#define VOS_OS216 0x00020000L
#define VOS_OS232 0x00030000L
#define VOS_NT 0x00040000L
#define VOS_WINCE 0x00050000L
#define VOS__BASE 0x00000000L
#define VOS__WINDOWS16 0x00000001L
#define VOS__PM16 0x00000002L
#define VOS__PM32 0x00000003L
#define VOS__WINDOWS32 0x00000004L
#define VOS_DOS_WINDOWS16 0x00010001L
#define VOS_DOS_WINDOWS32 0x00010004L
#define VOS_OS216_PM16 0x00020002L
#define VOS_OS232_PM32 0x00030003L
#define VOS_NT_WINDOWS32 0x00040004L
#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT_DRV 0x00000003L
#define VFT_FONT 0x00000004L
#define VFT_VXD 0x00000005L
#define VFT_STATIC_LIB 0x00000007L
#define VFT2_UNKNOWN 0x00000000L
#define VFT2_DRV_PRINTER 0x00000001L
#define VFT2_DRV_KEYBOARD 0x00000002L
#define VFT2_DRV_LANGUAGE 0x00000003L
#define VFT2_DRV_DISPLAY 0x00000004L
#define VFT2_DRV_MOUSE 0x00000005L
#define VFT2_DRV_NETWORK 0x00000006L
#define VFT2_DRV_SYSTEM 0x00000007L
#define VFT2_DRV_INSTALLABLE 0x00000008L
#define VFT2_DRV_SOUND 0x00000009L
#define VFT2_DRV_COMM 0x0000000AL
#define VFT2_DRV_VERSIONED_PRINTER 0x0000000CL
#define VFT2_FONT_RASTER 0x00000001L
#define VFT2_FONT_VECTOR 0x00000002L
#define VFT2_FONT_TRUETYPE 0x00000003L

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

// The program's version information (its RT_VERSION resource VS_VERSION_INFO): the device
// reads no other module, so a name other than the program's (GetModuleFileNameW's, in any
// letter case, or its file name alone) fails with ERROR_FILE_NOT_FOUND. A buffer shorter than
// the block gets its start, marked with the length copied, so that VerQueryValueW stays in it.
DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR name, LPDWORD handle);
BOOL WINAPI GetFileVersionInfoW(LPCWSTR name, DWORD handle, DWORD size, LPVOID data);
// A value of a version block: "\\" the VS_FIXEDFILEINFO, "\\VarFileInfo\\Translation" the
// language and code page pairs (length in bytes), "\\StringFileInfo\\040904B0\\Name" a string
// (length in characters, with its zero); names match in any letter case. A damaged block, or
// a name it does not hold, gives FALSE; nothing outside the block's length is read.
BOOL WINAPI VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_RESOURCES_H_
