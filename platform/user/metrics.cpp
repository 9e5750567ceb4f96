// GetSystemMetrics from one table: every index of the system with the size or answer the
// device draws or behaves by, sizes given at 96 dpi and scaled with the device's dpi as its other
// sizes are. The window manager's own geometry (captions, scroll bars) asks this table too, so
// what a program reads is what it sees drawn.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

namespace {

// How an entry's answer is made.
enum class Rule {
    Scaled,        // n pixels at 96 dpi, scaled with the dpi
    Fixed,         // n, whatever the dpi (a count, a flag, a one-pixel line)
    ScreenWidth,   // the screen's size
    ScreenHeight,
    WorkWidth,     // the work area's size (below the top bar)
    WorkHeight,
    FullHeight,    // the work area's height less a caption: a full-screen window's client area
};

struct Metric {
    int index;
    Rule rule;
    int n;
};

// Sizes at 96 dpi. The device draws no sizing or dialog frame around its windows (only the
// caption strip), so the frame metrics are 0; its controls' edges are one pixel.
constexpr int SCROLL_BAR = 13;
constexpr int CAPTION = 24;
constexpr int MENU_STRIP = 20;        // a window menu's strip under its caption
constexpr int ICON = 32, SMALL_ICON = 16, CURSOR = 32;
constexpr int DRAG = 4;               // the distance a press moves before it counts as a drag

constexpr Metric METRICS[] = {
    {SM_CXSCREEN, Rule::ScreenWidth, 0},
    {SM_CYSCREEN, Rule::ScreenHeight, 0},
    {SM_CXVSCROLL, Rule::Scaled, SCROLL_BAR},
    {SM_CYHSCROLL, Rule::Scaled, SCROLL_BAR},
    {SM_CYVSCROLL, Rule::Scaled, SCROLL_BAR},
    {SM_CXHSCROLL, Rule::Scaled, SCROLL_BAR},
    {SM_CYVTHUMB, Rule::Scaled, SCROLL_BAR},
    {SM_CXHTHUMB, Rule::Scaled, SCROLL_BAR},
    {SM_CYCAPTION, Rule::Scaled, CAPTION},
    {SM_CXSIZE, Rule::Scaled, CAPTION},
    {SM_CYSIZE, Rule::Scaled, CAPTION},
    {SM_CYSMCAPTION, Rule::Scaled, CAPTION},
    {SM_CXSMSIZE, Rule::Scaled, CAPTION},
    {SM_CYSMSIZE, Rule::Scaled, CAPTION},
    {SM_CXBORDER, Rule::Fixed, 1},
    {SM_CYBORDER, Rule::Fixed, 1},
    {SM_CXEDGE, Rule::Fixed, 1},
    {SM_CYEDGE, Rule::Fixed, 1},
    {SM_CXFOCUSBORDER, Rule::Fixed, 1},
    {SM_CYFOCUSBORDER, Rule::Fixed, 1},
    {SM_CXDLGFRAME, Rule::Fixed, 0},
    {SM_CYDLGFRAME, Rule::Fixed, 0},
    {SM_CXFRAME, Rule::Fixed, 0},
    {SM_CYFRAME, Rule::Fixed, 0},
    {SM_CXPADDEDBORDER, Rule::Fixed, 0},
    {SM_CYMENU, Rule::Scaled, MENU_STRIP},
    {SM_CXMENUSIZE, Rule::Scaled, MENU_STRIP},
    {SM_CYMENUSIZE, Rule::Scaled, MENU_STRIP},
    {SM_CXMENUCHECK, Rule::Scaled, SCROLL_BAR},
    {SM_CYMENUCHECK, Rule::Scaled, SCROLL_BAR},
    {SM_MENUDROPALIGNMENT, Rule::Fixed, 0},
    {SM_CXICON, Rule::Scaled, ICON},
    {SM_CYICON, Rule::Scaled, ICON},
    {SM_CXSMICON, Rule::Scaled, SMALL_ICON},
    {SM_CYSMICON, Rule::Scaled, SMALL_ICON},
    {SM_CXICONSPACING, Rule::Scaled, 75},
    {SM_CYICONSPACING, Rule::Scaled, 75},
    {SM_CXCURSOR, Rule::Scaled, CURSOR},
    {SM_CYCURSOR, Rule::Scaled, CURSOR},
    {SM_CXFULLSCREEN, Rule::WorkWidth, 0},
    {SM_CYFULLSCREEN, Rule::FullHeight, 0},
    {SM_CXMAXIMIZED, Rule::WorkWidth, 0},
    {SM_CYMAXIMIZED, Rule::WorkHeight, 0},
    {SM_CXMAXTRACK, Rule::ScreenWidth, 0},
    {SM_CYMAXTRACK, Rule::ScreenHeight, 0},
    {SM_CXMIN, Rule::Scaled, 112},
    {SM_CYMIN, Rule::Scaled, CAPTION},
    {SM_CXMINTRACK, Rule::Scaled, 112},
    {SM_CYMINTRACK, Rule::Scaled, CAPTION},
    {SM_CXMINIMIZED, Rule::Scaled, 160},
    {SM_CYMINIMIZED, Rule::Scaled, CAPTION},
    {SM_CXMINSPACING, Rule::Scaled, 160},
    {SM_CYMINSPACING, Rule::Scaled, CAPTION},
    {SM_ARRANGE, Rule::Fixed, ARW_HIDE},
    {SM_CXDOUBLECLK, Rule::Fixed, wm::DOUBLE_CLICK_BOX_PX},
    {SM_CYDOUBLECLK, Rule::Fixed, wm::DOUBLE_CLICK_BOX_PX},
    {SM_CXDRAG, Rule::Scaled, DRAG},
    {SM_CYDRAG, Rule::Scaled, DRAG},
    // The stylus is the left button; a desktop's mouse also gives the right one and the wheel.
    {SM_MOUSEPRESENT, Rule::Fixed, 1},
    {SM_CMOUSEBUTTONS, Rule::Fixed, 2},
    {SM_MOUSEWHEELPRESENT, Rule::Fixed, 1},
    {SM_DIGITIZER, Rule::Fixed, NID_INTEGRATED_PEN | NID_READY},
    // Code page 932 is the device's: double-byte text is enabled.
    {SM_DBCSENABLED, Rule::Fixed, 1},
    {SM_CARETBLINKINGENABLED, Rule::Fixed, 1},
    {SM_XVIRTUALSCREEN, Rule::Fixed, 0},
    {SM_YVIRTUALSCREEN, Rule::Fixed, 0},
    {SM_CXVIRTUALSCREEN, Rule::ScreenWidth, 0},
    {SM_CYVIRTUALSCREEN, Rule::ScreenHeight, 0},
    {SM_CMONITORS, Rule::Fixed, 1},
    {SM_SAMEDISPLAYFORMAT, Rule::Fixed, 1},
};

}  // namespace

extern "C" {

// Every index not in the table (the debug build, swapped buttons, pen windows, a network, a
// remote session, the reserved ones...) and every unknown index is 0, as the system answers.
int WINAPI GetSystemMetrics(int index) {
    const dev::Config& c = wm::device().config;
    for (const Metric& m : METRICS) {
        if (m.index != index) continue;
        const RECT work = wm::workArea();
        switch (m.rule) {
        case Rule::Scaled: return (m.n * c.dpi + 48) / 96;
        case Rule::Fixed: return m.n;
        case Rule::ScreenWidth: return c.screenWidth;
        case Rule::ScreenHeight: return c.screenHeight;
        case Rule::WorkWidth: return work.right - work.left;
        case Rule::WorkHeight: return work.bottom - work.top;
        case Rule::FullHeight: return work.bottom - work.top - (CAPTION * c.dpi + 48) / 96;
        }
    }
    return 0;
}

}  // extern "C"
