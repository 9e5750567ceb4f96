// Reads DLGTEMPLATE / DLGTEMPLATEEX bytes with the bounds-checked reader: the header, the
// menu, class and title fields, the font when DS_SETFONT is set, then each DWORD-aligned item
// with its class, title and creation data.
#include "platform/dialogs/dialog_template.h"
#include "platform/resources/res_reader.h"

namespace {

constexpr WORD ORDINAL_MARK = 0xFFFF;
constexpr WORD EXTENDED_SIGNATURE = 0xFFFF;
// The smallest item; a count that the remaining bytes cannot hold is refused before anything
// is reserved for it.
constexpr size_t MIN_ITEM_BYTES = 18;

bool readField(res::ByteReader& r, dlg::NameOrOrdinal* out) {
    WORD first;
    if (!r.u16(&first)) return false;
    out->present = first != 0;
    if (first == 0) return true;
    if (first == ORDINAL_MARK) {
        out->isOrdinal = true;
        return r.u16(&out->ordinal);
    }
    out->name.push_back(static_cast<char16_t>(first));
    std::u16string rest;
    if (!r.string(&rest)) return false;
    out->name += rest;
    return true;
}

bool readItem(res::ByteReader& r, bool extended, dlg::ItemTemplate* item) {
    if (!r.alignTo4()) return false;
    if (extended) {
        DWORD helpId;
        if (!r.u32(&helpId) || !r.u32(&item->exStyle) || !r.u32(&item->style)) return false;
    } else {
        if (!r.u32(&item->style) || !r.u32(&item->exStyle)) return false;
    }
    if (!r.i16(&item->x) || !r.i16(&item->y) || !r.i16(&item->cx) || !r.i16(&item->cy))
        return false;
    if (extended) {
        if (!r.u32(&item->id)) return false;
    } else {
        WORD id;
        if (!r.u16(&id)) return false;
        item->id = id;
    }
    if (!readField(r, &item->windowClass) || !readField(r, &item->title)) return false;
    WORD extra;
    if (!r.u16(&extra)) return false;
    // The classic layout counts the size word itself in its creation data.
    size_t bytes = extra;
    if (!extended && bytes >= 2) bytes -= 2;
    if (r.remaining() < bytes) return false;
    item->creationData.assign(r.here(), r.here() + bytes);
    return r.skip(bytes);
}

}  // namespace

namespace dlg {

LPCWSTR predefinedClassName(WORD ordinal) {
    switch (ordinal) {
    case 0x0080: return u"BUTTON";
    case 0x0081: return u"EDIT";
    case 0x0082: return u"STATIC";
    case 0x0083: return u"LISTBOX";
    case 0x0084: return u"SCROLLBAR";
    case 0x0085: return u"COMBOBOX";
    default: return nullptr;
    }
}

bool readDialogTemplate(const void* data, size_t size, DialogTemplate* out, bool inMemory) {
    *out = DialogTemplate{};
    res::ByteReader r(data, size, inMemory);
    WORD version, signature;
    if (!r.u16(&version) || !r.u16(&signature)) return false;
    WORD count;
    if (version == 1 && signature == EXTENDED_SIGNATURE) {
        out->extended = true;
        DWORD helpId;
        if (!r.u32(&helpId) || !r.u32(&out->exStyle) || !r.u32(&out->style)) return false;
    } else {
        r.seek(0);
        if (!r.u32(&out->style) || !r.u32(&out->exStyle)) return false;
    }
    if (!r.u16(&count) || !r.i16(&out->x) || !r.i16(&out->y) || !r.i16(&out->cx) ||
        !r.i16(&out->cy))
        return false;
    if (!readField(r, &out->menu) || !readField(r, &out->windowClass) || !r.string(&out->title))
        return false;
    if (out->style & DS_SETFONT) {
        out->hasFont = true;
        if (!r.u16(&out->pointSize)) return false;
        if (out->extended &&
            (!r.u16(&out->weight) || !r.u8(&out->italic) || !r.u8(&out->charset)))
            return false;
        if (!r.string(&out->face)) return false;
    }
    if (count > r.remaining() / MIN_ITEM_BYTES) return false;
    out->items.resize(count);
    for (ItemTemplate& item : out->items)
        if (!readItem(r, out->extended, &item)) return false;
    return true;
}

}  // namespace dlg
