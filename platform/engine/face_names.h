// How a face name a program asks for becomes a fontconfig request: the name itself first (an
// installed face of that name, or fontconfig's own aliases of it, wins), then the installed
// families that stand in for the system's faces, then a generic family.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct FaceLookup {
    std::vector<std::string> families;  // in the order fontconfig is to prefer them
    bool japanese = false;              // the name is a Japanese face's (lang=ja)
};

// The families to ask fontconfig for, for a face name as a program gives it (UTF-8, any case,
// possibly empty).
FaceLookup lookupFace(const std::string& name);

}  // namespace engine
