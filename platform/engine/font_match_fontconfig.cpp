// The faces of a font request as fontconfig sorts the installed fonts: the machine's own
// choice of the nearest family, and each candidate's character set for the fallbacks.
#include "platform/engine/font_match.h"

#include <fontconfig/fontconfig.h>

namespace engine {

namespace {

class FontconfigFaces final : public FaceList {
public:
    explicit FontconfigFaces(FcFontSet* sorted) : sorted_(sorted) {}
    ~FontconfigFaces() override { FcFontSetDestroy(sorted_); }
    FontconfigFaces(const FontconfigFaces&) = delete;
    FontconfigFaces& operator=(const FontconfigFaces&) = delete;

    size_t size() const override { return static_cast<size_t>(sorted_->nfont); }
    FaceFile face(size_t i) const override {
        FaceFile f;
        FcPattern* p = sorted_->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return f;
        f.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(p, FC_INDEX, 0, &f.index);
        return f;
    }
    bool mayHave(size_t i, char32_t c) const override {
        FcCharSet* cs = nullptr;
        return FcPatternGetCharSet(sorted_->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch &&
               FcCharSetHasChar(cs, c);
    }

private:
    FcFontSet* sorted_;
};

}  // namespace

std::unique_ptr<FaceList> matchFaces(const FaceQuery& q) {
    if (!FcInit()) return nullptr;
    FcPattern* pat = FcPatternCreate();
    for (const std::string& family : q.families)
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (q.japanese) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pat, FC_WEIGHT, q.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, q.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcCharSet* covered = nullptr;
    FcFontSet* sorted = FcFontSort(nullptr, pat, FcTrue, &covered, &result);
    if (covered) FcCharSetDestroy(covered);
    FcPatternDestroy(pat);
    if (!sorted) return nullptr;
    return std::make_unique<FontconfigFaces>(sorted);
}

std::vector<Family> installedFamilies() {
    std::vector<Family> out;
    if (!FcInit()) return out;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pat, wanted);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pat);
    if (!fonts) return out;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
        std::string name = reinterpret_cast<const char*>(family);
        bool fixed = spacing == FC_MONO || spacing == FC_CHARCELL;
        bool seen = false;
        for (Family& f : out)
            if (f.name == name) {
                f.fixedPitch = f.fixedPitch && fixed;  // fixed only when every face of it is
                seen = true;
            }
        if (!seen) out.push_back(Family{name, fixed});
    }
    FcFontSetDestroy(fonts);
    return out;
}

}  // namespace engine

// In sanitizer builds: fontconfig keeps a few hundred bytes of its parsed configuration
// unreferenced for the life of the process; that leak is the library's, not the device's.
// (Defined here, beside the use of fontconfig, so that every program linking fonts has it.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
