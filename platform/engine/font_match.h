// Where the faces of a font request come from: the installed fonts as fontconfig sorts them
// (font_match_fontconfig.cpp), or in the browser build, which has no fontconfig, the font files
// packed with the page, found by file name (font_match_files.cpp). The build links one of them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FaceQuery {
    std::vector<std::string> families;  // in the order to prefer them (face_names.h)
    bool japanese = false;              // Japanese is asked for (lang=ja)
    bool bold = false;
    bool italic = false;
};

struct FaceFile {
    std::string path;  // empty when the candidate names no file
    int index = 0;     // the face's index within the file
};

// The candidates for a query, best first: the first that opens is the font's own face, the
// rest give the characters it lacks.
class FaceList {
public:
    virtual ~FaceList() = default;
    virtual size_t size() const = 0;
    virtual FaceFile face(size_t i) const = 0;
    // False when candidate i is known to lack the character, so that it need not be opened to
    // ask; true when it may have it.
    virtual bool mayHave(size_t i, char32_t c) const = 0;
};

// Null or empty when no font is to be had at all.
std::unique_ptr<FaceList> matchFaces(const FaceQuery& query);

// An installed family, as a font dialog lists it.
struct Family {
    std::string name;         // UTF-8, as the font names itself
    bool fixedPitch = false;  // every character as wide as the next
};
// The installed families with scalable outlines, each once, in no particular order.
std::vector<Family> installedFamilies();

}  // namespace engine
