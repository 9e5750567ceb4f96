// The faces of a font request from a folder of font files and a table of what each stands for,
// for the browser build, which has no fontconfig: the page writes the fonts packed with it into
// the folder before the program starts. The order is the one fontconfig gives these faces (the
// families asked for, in their order, then the language, then weight and slant), so that a
// page draws the text a desktop device with the same faces draws.
#include "platform/engine/font_match.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

namespace engine {

namespace {

constexpr const char* FONT_DIR = "/fonts";
constexpr const char* FACE_TABLE = "/fonts/faces.txt";

// One line of the table: FILE, FAMILY, then 0 or 1 for Japanese, bold and italic, tab-separated.
struct TableFace {
    std::string file;
    std::string name;    // the family as the table writes it
    std::string family;  // lower case
    bool japanese = false, bold = false, italic = false;
};

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::vector<TableFace> readTable() {
    std::vector<TableFace> faces;
    std::ifstream in(FACE_TABLE);
    if (!in) {
        std::fprintf(stderr, "device: no font table at %s\n", FACE_TABLE);
        return faces;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        TableFace f;
        std::string japanese, bold, italic;
        if (!std::getline(fields, f.file, '\t') || !std::getline(fields, f.family, '\t') ||
            !std::getline(fields, japanese, '\t') || !std::getline(fields, bold, '\t') ||
            !std::getline(fields, italic))
            continue;
        f.name = f.family;
        f.family = lower(f.family);
        f.japanese = japanese == "1";
        f.bold = bold == "1";
        f.italic = italic == "1";
        faces.push_back(std::move(f));
    }
    return faces;
}

const std::vector<TableFace>& table() {
    static const std::vector<TableFace> faces = readTable();
    return faces;
}

class FileFaces final : public FaceList {
public:
    explicit FileFaces(std::vector<const TableFace*> order) : order_(std::move(order)) {}
    size_t size() const override { return order_.size(); }
    FaceFile face(size_t i) const override {
        return FaceFile{std::string(FONT_DIR) + "/" + order_[i]->file, 0};
    }
    // The table keeps no character sets: the caller opens the face and asks it.
    bool mayHave(size_t, char32_t) const override { return true; }

private:
    std::vector<const TableFace*> order_;
};

}  // namespace

std::unique_ptr<FaceList> matchFaces(const FaceQuery& q) {
    std::vector<std::string> families;
    for (const std::string& f : q.families) families.push_back(lower(f));
    std::vector<const TableFace*> order;
    for (const TableFace& f : table()) order.push_back(&f);
    // The first family of the query that a face stands for ranks it; a face standing for none
    // comes after all that do.
    auto rank = [&](const TableFace* f) {
        size_t family = std::find(families.begin(), families.end(), f->family) - families.begin();
        return std::make_tuple(family, f->japanese != q.japanese, f->bold != q.bold,
                               f->italic != q.italic);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const TableFace* a, const TableFace* b) { return rank(a) < rank(b); });
    return std::make_unique<FileFaces>(std::move(order));
}

// The table keeps no spacing: a family is fixed-pitch when its name says so.
std::vector<Family> installedFamilies() {
    std::vector<Family> out;
    for (const TableFace& f : table()) {
        bool seen = false;
        for (const Family& known : out) seen = seen || lower(known.name) == f.family;
        if (!seen) out.push_back(Family{f.name, f.family.find("mono") != std::string::npos});
    }
    return out;
}

}  // namespace engine
