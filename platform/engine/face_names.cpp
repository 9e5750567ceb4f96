// The system's face names and the installed families that stand in for them. This table is the
// one place to adjust what a name looks like: the dialog faces ("MS Shell Dlg", "MS Sans Serif",
// "Tahoma", "MS UI Gothic") give the dialog base units, so their stand-ins are chosen for an
// average character width and height close to the handheld's at the template's point size.
#include "platform/engine/face_names.h"

#include <cstring>

namespace engine {

namespace {

enum class Generic { Sans, Serif, Mono };

struct FaceName {
    const char* name;      // lower case, as compared
    const char* standIns;  // installed families to try after the name itself, comma-separated
    Generic generic;       // the kind of face, asked for last
    bool japanese;         // a Japanese face: its stand-ins need kana and kanji
};

// The proportional Japanese faces map to IPA's proportional gothic, the fixed ones to its
// fixed-pitch gothic; the Latin ones to DejaVu's faces of their kind.
constexpr FaceName FACE_NAMES[] = {
    {"ms ui gothic", "IPAPGothic", Generic::Sans, true},
    {"ms pgothic", "IPAPGothic", Generic::Sans, true},
    {"ms gothic", "IPAGothic", Generic::Mono, true},
    {"ｍｓ ｐゴシック", "IPAPGothic", Generic::Sans, true},
    {"ｍｓ ゴシック", "IPAGothic", Generic::Mono, true},
    {"ms mincho", "IPAMincho", Generic::Serif, true},
    {"ms pmincho", "IPAPMincho", Generic::Serif, true},
    {"ｍｓ 明朝", "IPAMincho", Generic::Serif, true},
    {"ｍｓ ｐ明朝", "IPAPMincho", Generic::Serif, true},
    {"meiryo", "IPAPGothic", Generic::Sans, true},
    {"ms shell dlg", "DejaVu Sans Condensed", Generic::Sans, false},
    {"ms shell dlg 2", "DejaVu Sans Condensed", Generic::Sans, false},
    {"ms sans serif", "DejaVu Sans Condensed", Generic::Sans, false},
    {"tahoma", "DejaVu Sans Condensed", Generic::Sans, false},
    {"arial", "DejaVu Sans", Generic::Sans, false},
    {"segoe ui", "DejaVu Sans", Generic::Sans, false},
    {"verdana", "DejaVu Sans", Generic::Sans, false},
    {"helvetica", "DejaVu Sans", Generic::Sans, false},
    {"system", "DejaVu Sans", Generic::Sans, false},
    {"sans", "", Generic::Sans, false},
    {"sans serif", "", Generic::Sans, false},
    {"sans-serif", "", Generic::Sans, false},
    {"courier new", "DejaVu Sans Mono", Generic::Mono, false},
    {"courier", "DejaVu Sans Mono", Generic::Mono, false},
    {"lucida console", "DejaVu Sans Mono", Generic::Mono, false},
    {"consolas", "DejaVu Sans Mono", Generic::Mono, false},
    {"fixedsys", "DejaVu Sans Mono", Generic::Mono, false},
    {"terminal", "DejaVu Sans Mono", Generic::Mono, false},
    {"monospace", "", Generic::Mono, false},
    {"times new roman", "DejaVu Serif", Generic::Serif, false},
    {"times", "DejaVu Serif", Generic::Serif, false},
    {"ms serif", "DejaVu Serif", Generic::Serif, false},
    {"georgia", "DejaVu Serif", Generic::Serif, false},
    {"serif", "", Generic::Serif, false},
};

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

const char* genericName(Generic g) {
    switch (g) {
    case Generic::Serif: return "serif";
    case Generic::Mono: return "monospace";
    default: return "sans-serif";
    }
}

}  // namespace

FaceLookup lookupFace(const std::string& name) {
    FaceLookup out;
    const std::string key = lower(name);
    if (!name.empty()) out.families.push_back(name);
    Generic generic = Generic::Sans;
    for (const FaceName& f : FACE_NAMES) {
        if (key != f.name) continue;
        generic = f.generic;
        out.japanese = f.japanese;
        for (const char* p = f.standIns; *p;) {
            const char* end = std::strchr(p, ',');
            const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
            if (n > 0) out.families.emplace_back(p, n);
            p += n + (end ? 1 : 0);
        }
        break;
    }
    out.families.emplace_back(genericName(generic));
    return out;
}

}  // namespace engine
