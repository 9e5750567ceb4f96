// The names a Win32 program writes, checked at compile time: each neutral name is its W form,
// each constant has the system's value, each record its layout. Built twice, with char16_t
// WCHAR and with the win32 target's 2-byte wchar_t; the program only runs to say it built.
#include <control/swipelist.h>
#include <platform/winapi.h>

#include <type_traits>

// Nearly all the checking is done by the compiler: static assertions compare types, function
// addresses and constant values, and one mismatch stops the build. Constants are gathered in a
// table that a constexpr search walks, so one assertion covers them all. What no constant
// expression can do, turning resource pointers into numbers and running the memory macros, is left
// to main, whose exit code tells which of the two parts failed.
template <typename A, typename B>
constexpr bool same = std::is_same_v<A, B>;

// Text: one 2-byte code unit type, and literals of it.
static_assert(sizeof(WCHAR) == 2 && sizeof(TCHAR) == 2);
static_assert(same<TCHAR, WCHAR> && same<LPTSTR, WCHAR*> && same<LPCTSTR, const WCHAR*>);
// A string literal is an lvalue, so decltype gives a reference to an array, and its size includes
// the terminator: "ab" has 3 elements.
static_assert(same<decltype(TEXT("x")), const WCHAR (&)[2]> && same<decltype(_T("ab")), const WCHAR (&)[3]>);
// Indexing gives a reference to a const element; both are stripped before comparing.
static_assert(same<std::remove_cvref_t<decltype(SWIPELIST_CLASSNAME[0])>, WCHAR>);
#if __SIZEOF_WCHAR_T__ == 2
// Where wchar_t has 2 bytes, WCHAR must be that very type, so that L"" literals fit calls taking
// WCHAR. A different type of the same size would pass the size check but fail here.
static_assert(same<WCHAR, wchar_t> && same<decltype(L"x"), const WCHAR (&)[2]>);
#else
// With a wider wchar_t, the u"" literals are the ones that match.
static_assert(same<WCHAR, char16_t> && same<decltype(u"x"), const WCHAR (&)[2]>);
#endif

// Records.
static_assert(same<WNDCLASS, WNDCLASSW> && same<WNDCLASSEX, WNDCLASSEXW> && same<CREATESTRUCT, CREATESTRUCTW>);
static_assert(same<LOGFONT, LOGFONTW> && same<TEXTMETRIC, TEXTMETRICW>);
// SYSTEMTIME is eight 16-bit fields, which makes 16 bytes with no padding.
static_assert(sizeof(LARGE_INTEGER) == 8 && sizeof(FILETIME) == 8 && sizeof(SYSTEMTIME) == 16);
// Programs pass pointers through message parameters and window data, so these types must be as
// wide as a pointer.
static_assert(sizeof(LONG_PTR) == sizeof(void*) && sizeof(WPARAM) == sizeof(void*));

// Each neutral call is the W call itself (the same function, so the same address).
#define SAME_CALL(neutral, wide) static_assert(&neutral == &wide, #neutral)
// An inline wrapper that only forwarded its arguments would fail, having an address of its own.
// The message shows the neutral name, because the # operator takes the argument before it is
// expanded.
SAME_CALL(RegisterClass, RegisterClassW);
SAME_CALL(RegisterClassEx, RegisterClassExW);
SAME_CALL(UnregisterClass, UnregisterClassW);
SAME_CALL(GetClassInfo, GetClassInfoW);
SAME_CALL(GetClassInfoEx, GetClassInfoExW);
SAME_CALL(CreateWindowEx, CreateWindowExW);
SAME_CALL(DefWindowProc, DefWindowProcW);
SAME_CALL(CallWindowProc, CallWindowProcW);
SAME_CALL(GetWindowLong, GetWindowLongW);
SAME_CALL(SetWindowLong, SetWindowLongW);
SAME_CALL(GetWindowLongPtr, GetWindowLongPtrW);
SAME_CALL(SetWindowLongPtr, SetWindowLongPtrW);
SAME_CALL(GetMessage, GetMessageW);
SAME_CALL(PeekMessage, PeekMessageW);
SAME_CALL(DispatchMessage, DispatchMessageW);
SAME_CALL(SendMessage, SendMessageW);
SAME_CALL(PostMessage, PostMessageW);
SAME_CALL(PostThreadMessage, PostThreadMessageW);
SAME_CALL(DrawText, DrawTextW);
SAME_CALL(ExtTextOut, ExtTextOutW);
SAME_CALL(GetTextExtentPoint32, GetTextExtentPoint32W);
SAME_CALL(GetTextMetrics, GetTextMetricsW);
SAME_CALL(CreateFontIndirect, CreateFontIndirectW);
// This one takes a variable argument list, which a forwarding function could not simply pass on;
// an alias for the W name avoids that.
SAME_CALL(wsprintf, wsprintfW);
SAME_CALL(lstrlen, lstrlenW);
SAME_CALL(lstrcpy, lstrcpyW);
SAME_CALL(lstrcpyn, lstrcpynW);
SAME_CALL(lstrcmp, lstrcmpW);
SAME_CALL(wvsprintf, wvsprintfW);
SAME_CALL(lstrcat, lstrcatW);
SAME_CALL(lstrcmpi, lstrcmpiW);
SAME_CALL(CharUpper, CharUpperW);
SAME_CALL(CharLower, CharLowerW);
SAME_CALL(CharUpperBuff, CharUpperBuffW);
SAME_CALL(CharLowerBuff, CharLowerBuffW);
SAME_CALL(CharNext, CharNextW);
SAME_CALL(CharPrev, CharPrevW);
SAME_CALL(IsCharAlpha, IsCharAlphaW);
SAME_CALL(IsCharAlphaNumeric, IsCharAlphaNumericW);
SAME_CALL(IsCharUpper, IsCharUpperW);
SAME_CALL(IsCharLower, IsCharLowerW);
SAME_CALL(MessageBox, MessageBoxW);
SAME_CALL(LoadString, LoadStringW);
SAME_CALL(LoadIcon, LoadIconW);
SAME_CALL(LoadCursor, LoadCursorW);
SAME_CALL(LoadMenu, LoadMenuW);
SAME_CALL(LoadAccelerators, LoadAcceleratorsW);
SAME_CALL(TranslateAccelerator, TranslateAcceleratorW);
SAME_CALL(FindResource, FindResourceW);
SAME_CALL(GetFileVersionInfoSize, GetFileVersionInfoSizeW);
SAME_CALL(GetFileVersionInfo, GetFileVersionInfoW);
SAME_CALL(VerQueryValue, VerQueryValueW);
SAME_CALL(AppendMenu, AppendMenuW);
SAME_CALL(DialogBoxIndirectParam, DialogBoxIndirectParamW);
SAME_CALL(SetDlgItemText, SetDlgItemTextW);
SAME_CALL(SetWindowText, SetWindowTextW);
SAME_CALL(GetWindowText, GetWindowTextW);
SAME_CALL(GetWindowTextLength, GetWindowTextLengthW);
SAME_CALL(GetClassName, GetClassNameW);
SAME_CALL(FindWindow, FindWindowW);
SAME_CALL(GetModuleHandle, GetModuleHandleW);
SAME_CALL(SystemParametersInfo, SystemParametersInfoW);
SAME_CALL(OutputDebugString, OutputDebugStringW);
SAME_CALL(DialogBoxParam, DialogBoxParamW);
SAME_CALL(CreateDialogParam, CreateDialogParamW);
SAME_CALL(CreateDialogIndirectParam, CreateDialogIndirectParamW);
SAME_CALL(DefDlgProc, DefDlgProcW);
SAME_CALL(IsDialogMessage, IsDialogMessageW);
SAME_CALL(GetDlgItemText, GetDlgItemTextW);
SAME_CALL(SendDlgItemMessage, SendDlgItemMessageW);

// CreateWindow is a macro over CreateWindowExW; it must expand to a call of the right type.
static_assert(same<decltype(CreateWindow(TEXT("c"), TEXT("t"), WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, nullptr, nullptr,
                                         nullptr, nullptr)),
                   HWND>);
// DialogBox and CreateDialog are macros over the Param calls.
static_assert(same<decltype(DialogBox(nullptr, MAKEINTRESOURCE(1), nullptr, nullptr)), INT_PTR>);
// The operand of decltype is never evaluated, so no dialog opens. The modeless call yields a
// window, while the modal one above yields the dialog's result as INT_PTR.
static_assert(same<decltype(CreateDialog(nullptr, MAKEINTRESOURCE(1), nullptr, nullptr)), HWND>);

// Values, as the system defines them.
struct Value {
    // 64 bits hold both the large unsigned values, such as 0x80880000, and the negative ones, such
    // as -4, so neither kind changes sign in the comparison.
    long long actual, expected;
};
// Each pair has the header's constant first and the literal expected value second. Some names are
// aliases and must share a value, like WS_THICKFRAME and WS_SIZEBOX. The macro entries also fix
// the argument order: MAKEWORD takes the low byte first, so 0x12 and 0x34 give 0x3412.
constexpr Value VALUES[] = {
    {WS_OVERLAPPEDWINDOW, 0x00CF0000}, {WS_TILEDWINDOW, 0x00CF0000}, {WS_POPUPWINDOW, 0x80880000},
    {WS_CHILDWINDOW, 0x40000000},      {WS_TILED, 0},                 {WS_MINIMIZEBOX, 0x00020000},
    {WS_MAXIMIZEBOX, 0x00010000},      {WS_THICKFRAME, 0x00040000},   {WS_SIZEBOX, 0x00040000},
    {WS_MINIMIZE, 0x20000000},         {WS_MAXIMIZE, 0x01000000},     {WS_EX_CLIENTEDGE, 0x200},
    {WS_EX_OVERLAPPEDWINDOW, 0x300},   {CS_OWNDC, 0x20},              {SW_SHOWDEFAULT, 10},
    {GWLP_WNDPROC, -4},                {GWLP_HINSTANCE, -6},          {GWLP_HWNDPARENT, -8},
    {GWLP_ID, -12},                    {GWLP_USERDATA, -21},          {DWLP_MSGRESULT, 0},
    {COLOR_SCROLLBAR, 0},              {COLOR_WINDOW, 5},             {COLOR_WINDOWTEXT, 8},
    {COLOR_HIGHLIGHT, 13},             {COLOR_BTNFACE, 15},           {COLOR_3DFACE, 15},
    {COLOR_BTNTEXT, 18},               {COLOR_GRAYTEXT, 17},          {COLOR_INFOBK, 24},
    {COLOR_HOTLIGHT, 26},              {COLOR_MENUBAR, 30},           {COLOR_BTNHIGHLIGHT, 20},
    {CP_ACP, 0},                       {CP_UTF8, 65001},              {MB_ERR_INVALID_CHARS, 8},
    {WC_NO_BEST_FIT_CHARS, 0x400},     {WC_ERR_INVALID_CHARS, 0x80},  {ERROR_INSUFFICIENT_BUFFER, 122},
    {ERROR_NO_UNICODE_TRANSLATION, 1113}, {ERROR_INVALID_PARAMETER, 87}, {ERROR_INVALID_WINDOW_HANDLE, 1400},
    {HIBYTE(0xABCD), 0xAB},            {LOBYTE(0xABCD), 0xCD},        {MAKEWORD(0x12, 0x34), 0x3412},
    {MAKELONG(0x1234, 0x5678), 0x56781234}, {LOWORD(0x56781234), 0x1234}, {HIWORD(0x56781234), 0x5678},
    {DLGC_WANTARROWS, 0x1},            {DLGC_WANTTAB, 0x2},           {DLGC_WANTALLKEYS, 0x4},
    {DLGC_WANTMESSAGE, 0x4},           {DLGC_HASSETSEL, 0x8},         {DLGC_DEFPUSHBUTTON, 0x10},
    {DLGC_UNDEFPUSHBUTTON, 0x20},      {DLGC_RADIOBUTTON, 0x40},      {DLGC_WANTCHARS, 0x80},
    {DLGC_STATIC, 0x100},              {DLGC_BUTTON, 0x2000},         {DM_GETDEFID, 0x400},
    {DM_SETDEFID, 0x401},              {DC_HASDEFID, 0x534B},         {WM_NEXTDLGCTL, 0x28},
    {DLGWINDOWEXTRA, 30},              {MB_ABORTRETRYIGNORE, 2},      {MB_YESNOCANCEL, 3},
    {MB_YESNO, 4},                     {MB_RETRYCANCEL, 5},           {MB_CANCELTRYCONTINUE, 6},
    {MB_ICONHAND, 0x10},               {MB_ICONERROR, 0x10},          {MB_ICONQUESTION, 0x20},
    {MB_ICONEXCLAMATION, 0x30},        {MB_ICONWARNING, 0x30},        {MB_ICONASTERISK, 0x40},
    {MB_ICONINFORMATION, 0x40},        {MB_DEFBUTTON2, 0x100},        {MB_DEFBUTTON4, 0x300},
    {MB_SYSTEMMODAL, 0x1000},          {MB_TASKMODAL, 0x2000},        {MB_SETFOREGROUND, 0x10000},
    {MB_TOPMOST, 0x40000},             {IDABORT, 3},                  {IDRETRY, 4},
    {IDIGNORE, 5},                     {IDYES, 6},                    {IDNO, 7},
    {IDTRYAGAIN, 10},                  {IDCONTINUE, 11},              {IDC_STATIC, -1},
    {ERROR_INVALID_MSGBOX_STYLE, 1438}, {VS_FFI_SIGNATURE, 0xFEEF04BD}, {VFT_APP, 1},
};

// Returns the zero-based place of the first wrong pair, or -1 when all agree. A result of 2, for
// example, means WS_POPUPWINDOW, the third pair in the table.
constexpr int firstMismatch() {
    int i = 0;
    for (const Value& v : VALUES) {
        if (v.actual != v.expected) return i;
        ++i;
    }
    return -1;
}
// Comparing the index itself, rather than a plain true or false, lets a compiler that prints the
// evaluated operands name the failing entry.
static_assert(firstMismatch() == -1, "a value differs from the system's; the index says which");

// ARRAYSIZE counts elements and refuses pointers (the second line would not compile).
constexpr int ARRAY[7] = {};
static_assert(ARRAYSIZE(ARRAY) == 7 && _countof(ARRAY) == 7);
// The macro gives a string pointer type, so a resource number can be passed wherever a resource
// name is expected.
static_assert(same<decltype(MAKEINTRESOURCE(1)), LPWSTR>);

// Nothing here calls it; it is compiled to show that the usual entry point's signature is
// accepted.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return 0; }

// Resource numbers are pointers, which no constant expression may make; and the memory macros
// expand to the C library's calls.
int main() {
    // Each row holds the pointer's numeric value and the expected number. A cursor and an icon may
    // share a number, as IDC_ARROW and IDI_APPLICATION do with 32512, because resources are
    // numbered separately for each type.
    const uintptr_t numbers[][2] = {
        {reinterpret_cast<uintptr_t>(IDC_ARROW), 32512},       {reinterpret_cast<uintptr_t>(IDC_IBEAM), 32513},
        {reinterpret_cast<uintptr_t>(IDC_WAIT), 32514},        {reinterpret_cast<uintptr_t>(IDC_HAND), 32649},
        {reinterpret_cast<uintptr_t>(IDI_APPLICATION), 32512}, {reinterpret_cast<uintptr_t>(IDI_ERROR), 32513},
        {reinterpret_cast<uintptr_t>(IDI_QUESTION), 32514},    {reinterpret_cast<uintptr_t>(IDI_WARNING), 32515},
        {reinterpret_cast<uintptr_t>(IDI_INFORMATION), 32516}, {reinterpret_cast<uintptr_t>(MAKEINTRESOURCE(7)), 7},
    };
    // Exit code 2 marks a wrong resource number, and 1 below a failure of the memory macros.
    for (const auto& n : numbers)
        if (n[0] != n[1]) return 2;
    char a[4];
    // The length comes before the value here, the reverse of memset: all four bytes become 7.
    FillMemory(a, sizeof a, 7);
    char b[4];
    CopyMemory(b, a, sizeof b);
    // Source bytes 0 and 1 and destination bytes 1 and 2 overlap at byte 1, which a move must
    // handle and a plain copy need not.
    MoveMemory(b + 1, b, 2);
    ZeroMemory(a, 2);
    // The first array is now 0, 0, 7, 7: byte 0 shows the zeroing happened and byte 2 that it
    // stopped after two bytes. Byte 3 of the second array, which the move doesn't touch, shows
    // that the copy reached the end.
    return a[0] == 0 && a[2] == 7 && b[3] == 7 ? 0 : 1;
}
