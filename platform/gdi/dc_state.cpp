// A context's saved states and its modes: SaveDC and RestoreDC (by depth or counted back from
// the latest), text alignment, the polygon fill mode, the stretching mode, the foreground mix
// and the brush origin.
#include "platform/gdi/gdi_objects.h"

#include <utility>

using namespace gdi;

namespace {

// Handles the drawing state kept in a context, reading and changing it only under gdiMutex once
// findDc has resolved the handle. The simple modes share one pair of templates that take a pointer
// to the member, so a setter checks or masks its argument and the template swaps it in and answers
// the old value. SaveDC and RestoreDC treat the same fields as a stack held in the context, so a
// mode set after a save is undone by the matching restore.
template <typename T>
T setField(HDC h, T DeviceContext::*field, T value, T failure) {
    DcPtr dc = findDc(h);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    return std::exchange((*dc).*field, value);
}

// The caller picks the failure value so that it cannot pass for a setting: GDI_ERROR for text
// alignment, where 0 is valid (left and top), and 0 for the modes, whose values start at 1.
template <typename T>
T getField(HDC h, T DeviceContext::*field, T failure) {
    DcPtr dc = findDc(h);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    return (*dc).*field;
}

}  // namespace

extern "C" {

// The selected bitmap and the limits set by GetDCEx are not part of a saved state, so a restore
// leaves them, and the bitmap's selectedIn count, as they are.
int WINAPI SaveDC(HDC h) {
    DcPtr dc = findDc(h);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    // The values are matched to SavedDc's members by position, so the order here must follow the
    // order of their declaration.
    dc->saved.push_back(SavedDc{dc->brush, dc->pen, dc->font, dc->bkMode, dc->bkColor, dc->textColor,
                                dc->penPos, dc->textAlign, dc->polyFillMode, dc->stretchMode, dc->rop2,
                                dc->brushOrg, dc->charExtra, dc->map, dc->clipped, dc->clip});
    return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC h, int savedDc) {
    DcPtr dc = findDc(h);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    const int depth = static_cast<int>(dc->saved.size());
    // A positive number is a depth SaveDC answered; a negative one counts back from the latest.
    const int index = savedDc > 0 ? savedDc : depth + savedDc + 1;
    // With three saved states, -1 gives index 3 and -3 gives index 1, while -4 gives 0 and is
    // refused. A refused call changes nothing.
    if (savedDc == 0 || index < 1 || index > depth) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SavedDc s = std::move(dc->saved[static_cast<size_t>(index - 1)]);
    // Drops the restored state and every later one: restoring 1 of three leaves none. The entry
    // has to be moved out first, because this destroys it.
    dc->saved.resize(static_cast<size_t>(index - 1));
    dc->brush = std::move(s.brush);
    dc->pen = std::move(s.pen);
    dc->font = std::move(s.font);
    dc->bkMode = s.bkMode;
    dc->bkColor = s.bkColor;
    dc->textColor = s.textColor;
    dc->penPos = s.penPos;
    dc->textAlign = s.textAlign;
    dc->polyFillMode = s.polyFillMode;
    dc->stretchMode = s.stretchMode;
    dc->rop2 = s.rop2;
    dc->brushOrg = s.brushOrg;
    dc->charExtra = s.charExtra;
    dc->map = s.map;
    dc->clipped = s.clipped;
    dc->clip = std::move(s.clip);
    return TRUE;
}

UINT WINAPI SetTextAlign(HDC h, UINT align) {
    // TA_CENTER includes the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit, so the mask keeps
    // every alignment and drops other flags, such as TA_RTLREADING.
    return setField<UINT>(h, &DeviceContext::textAlign, align & (TA_UPDATECP | TA_CENTER | TA_BASELINE), GDI_ERROR);
}

UINT WINAPI GetTextAlign(HDC h) { return getField<UINT>(h, &DeviceContext::textAlign, GDI_ERROR); }

int WINAPI SetPolyFillMode(HDC h, int mode) {
    if (mode != ALTERNATE && mode != WINDING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return setField<int>(h, &DeviceContext::polyFillMode, mode, 0);
}

int WINAPI GetPolyFillMode(HDC h) { return getField<int>(h, &DeviceContext::polyFillMode, 0); }

// Every mode samples the nearest source pixel: the device has no halftoning.
int WINAPI SetStretchBltMode(HDC h, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return setField<int>(h, &DeviceContext::stretchMode, mode, 0);
}

int WINAPI GetStretchBltMode(HDC h) { return getField<int>(h, &DeviceContext::stretchMode, 0); }

int WINAPI SetROP2(HDC h, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return setField<int>(h, &DeviceContext::rop2, mode, 0);
}

int WINAPI GetROP2(HDC h) { return getField<int>(h, &DeviceContext::rop2, 0); }

BOOL WINAPI SetBrushOrgEx(HDC h, int x, int y, LPPOINT previous) {
    DcPtr dc = findDc(h);
    if (!dc) return FALSE;
    std::lock_guard<std::mutex> lock(gdiMutex());
    if (previous) *previous = dc->brushOrg;
    dc->brushOrg = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetBrushOrgEx(HDC h, LPPOINT origin) {
    DcPtr dc = findDc(h);
    if (!dc || !origin) {
        // findDc has already set the error for a bad handle, so only a missing pointer is reported
        // here.
        if (dc) SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    *origin = dc->brushOrg;
    return TRUE;
}

// Drawing is never batched here: every call has reached its surface when it returns.
BOOL WINAPI GdiFlush(void) { return TRUE; }

}  // extern "C"
