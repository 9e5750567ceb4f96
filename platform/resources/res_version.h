// The reader of version blocks (VS_VERSIONINFO, a resource script's VERSIONINFO): a tree of
// nodes, each a length, a value length, a type and a key, its value and then its children on
// DWORD boundaries. Every length is checked against its parent's, so damage is refused.
#pragma once

#include "platform/winapi.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace res {

struct VersionNode {
    size_t offset = 0;       // from the block's start, a multiple of 4
    size_t end = 0;          // offset + wLength, no further than the parent's end
    bool text = false;       // wType 1: the value is UTF-16, its length in characters
    std::u16string key;
    size_t valueOffset = 0;  // from the block's start
    UINT valueLength = 0;    // wValueLength: characters when text, else bytes
    size_t childrenOffset = 0;  // the first child's offset; end when there is none
};

// The root of a block as far as it can be read: its own length, and no further than its
// resource when the block lies in the program's resources. False when it is not a version
// block (too short, damaged, or its key is not VS_VERSION_INFO).
bool readVersionRoot(const void* block, VersionNode* root);

// The child after *at (start with parent.childrenOffset) and *at moved past it. False at the
// parent's end, or with *damaged set when the next child does not fit in the parent.
bool nextVersionChild(const void* block, const VersionNode& parent, size_t* at,
                      VersionNode* child, bool* damaged);

// The first child whose key is name in any ASCII letter case; false when there is none
// before the parent's end or a damaged child.
bool findVersionChild(const void* block, const VersionNode& parent, const std::u16string& name,
                      VersionNode* child);

}  // namespace res
