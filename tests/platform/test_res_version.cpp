// The program's version information as a program reads it: GetFileVersionInfoSizeW and
// GetFileVersionInfoW on the platform tests' own VERSIONINFO, VerQueryValueW's values, and
// damaged or cut blocks in buffers of their exact size, which must fail without a stray read.
#include "tests/support/device_fixture.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VersionInfo = testsupport::DeviceTest;

// The table name spells the language and code page in hexadecimal: 0409 and 04B0, which is 1200.
// These are the same two numbers that the Translation value holds as words.
const WCHAR DESCRIPTION[] = u"\\StringFileInfo\\040904B0\\FileDescription";
const WCHAR TRANSLATION[] = u"\\VarFileInfo\\Translation";

// GetModuleFileNameW returns the length without the closing zero, so the string is built from
// exactly n characters and needs no search for the end.
std::u16string programPath() {
    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::u16string(path, n);
}

// The block at exactly the size asked for, so that a read past it is caught.
std::unique_ptr<uint8_t[]> programBlock(DWORD size) {
    // make_unique zeroes the bytes before the call fills them. A size below the full one is
    // allowed and gives a cut copy, which the cut test relies on.
    auto block = std::make_unique<uint8_t[]>(size);
    EXPECT_TRUE(GetFileVersionInfoW(programPath().c_str(), 0, size, block.get()));
    return block;
}

// The result of one query. The data pointer leads into the queried block and owns nothing, so the
// block must outlive it. The length is in characters for strings and in bytes for the fixed part
// and the translation.
struct Value {
    bool found = false;
    const uint8_t* data = nullptr;
    UINT length = 0;
};

Value query(const void* block, const WCHAR* subBlock) {
    Value v;
    LPVOID data = nullptr;
    v.found = VerQueryValueW(block, subBlock, &data, &v.length);
    v.data = static_cast<const uint8_t*>(data);
    return v;
}

// Copies a string value out with its closing zero, so callers compare against text that has a zero
// added. The length counts 16-bit characters, hence the doubling for bytes. Call it only on a
// value that was found and is text.
std::u16string text(const Value& v) {
    std::u16string s(v.length, u'\0');
    std::memcpy(s.data(), v.data, v.length * 2);
    return s;
}

TEST_F(VersionInfo, ProgramNamesAndTheirErrors) {
    const std::u16string path = programPath();
    // If the path had no backslash, rfind would give npos, and adding one wraps to 0, so the whole
    // path would serve as the file name.
    std::u16string upper = path, file = path.substr(path.rfind(u'\\') + 1);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    // A start value other than zero shows that the call itself writes the zero checked below.
    DWORD handle = 0xDEAD;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    EXPECT_GT(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(handle, 0u);
    // The program's own file must be recognised in any letter case and also by its bare name, with
    // the same size each time. The handle pointer may be null.
    EXPECT_EQ(GetFileVersionInfoSizeW(upper.c_str(), nullptr), size);
    EXPECT_EQ(GetFileVersionInfoSizeW(file.c_str(), nullptr), size);

    struct Case {
        const WCHAR* name;
        DWORD error;
    } cases[] = {
        {u"\\Windows\\other.exe", ERROR_FILE_NOT_FOUND},
        {u"", ERROR_FILE_NOT_FOUND},
        {nullptr, ERROR_INVALID_PARAMETER},
    };
    // Both calls must refuse each name with the same error: an empty name counts as a file that is
    // not there, a null one as a bad parameter.
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(GetFileVersionInfoSizeW(c.name, &handle), 0u);
        EXPECT_EQ(GetLastError(), c.error);
        uint8_t buffer[64];
        EXPECT_FALSE(GetFileVersionInfoW(c.name, 0, sizeof buffer, buffer));
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetLastError(0);
    EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, size, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A buffer that cannot hold the root's header.
    uint8_t small[5];
    // The header is three 16-bit words, 6 bytes in all, so 5 is the largest size that is still too
    // small. The cut test starts at 6 for the same reason.
    EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, sizeof small, small));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(VersionInfo, ValuesOfTheScriptsVersionInfo) {
    const DWORD size = GetFileVersionInfoSizeW(programPath().c_str(), nullptr);
    ASSERT_GT(size, 0u);
    auto block = programBlock(size);

    Value fixed = query(block.get(), u"\\");
    ASSERT_TRUE(fixed.found);
    ASSERT_EQ(fixed.length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO f;
    // The value is only known as bytes inside a larger block, so it is copied into a real
    // structure before its fields are read.
    std::memcpy(&f, fixed.data, sizeof f);
    EXPECT_EQ(f.dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE));
    EXPECT_EQ(f.dwStrucVersion, static_cast<DWORD>(VS_FFI_STRUCVERSION));
    EXPECT_EQ(f.dwFileVersionMS, static_cast<DWORD>(MAKELONG(2, 1)));
    EXPECT_EQ(f.dwFileVersionLS, static_cast<DWORD>(MAKELONG(4, 3)));
    EXPECT_EQ(f.dwProductVersionMS, static_cast<DWORD>(MAKELONG(2, 1)));
    EXPECT_EQ(f.dwProductVersionLS, 0u);
    EXPECT_EQ(f.dwFileFlagsMask, static_cast<DWORD>(VS_FFI_FILEFLAGSMASK));
    EXPECT_EQ(f.dwFileFlags, static_cast<DWORD>(VS_FF_PRERELEASE));
    EXPECT_EQ(f.dwFileOS, static_cast<DWORD>(VOS_WINCE | VOS__WINDOWS32));
    EXPECT_EQ(f.dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(f.dwFileSubtype, static_cast<DWORD>(VFT2_UNKNOWN));

    Value translation = query(block.get(), TRANSLATION);
    ASSERT_TRUE(translation.found);
    ASSERT_EQ(translation.length, 4u);  // bytes: one language and code page pair
    WORD pair[2];
    std::memcpy(pair, translation.data, sizeof pair);
    EXPECT_EQ(pair[0], 0x0409);
    EXPECT_EQ(pair[1], 1200);

    // Strings: their length in characters, with the zero; names in any letter case.
    struct Case {
        // The paths that must fail miss at different depths: a string absent from an existing
        // table, a table for another language, a step below a value that has no children, and an
        // unknown name directly under the root.
        const WCHAR* subBlock;
        const char16_t* expected;  // null: not found
    } cases[] = {
        {DESCRIPTION, u"resource probe"},
        {u"\\stringfileinfo\\040904b0\\PRODUCTNAME", u"テスト"},
        {u"\\StringFileInfo\\040904B0\\CompanyName", nullptr},
        {u"\\StringFileInfo\\041104B0\\FileDescription", nullptr},
        {u"\\VarFileInfo\\Translation\\More", nullptr},
        {u"\\NoSuchBlock", nullptr},
    };
    for (const Case& c : cases) {
        // The trace narrows each 16-bit character to a char, which keeps the text readable because
        // these paths are plain ASCII.
        SCOPED_TRACE(std::string(c.subBlock, c.subBlock + std::char_traits<char16_t>::length(c.subBlock)));
        Value v = query(block.get(), c.subBlock);
        // An assertion rather than an expectation, since the lines below read through the data
        // pointer and need it to be set.
        ASSERT_EQ(v.found, c.expected != nullptr);
        if (!c.expected) continue;
        std::u16string want = c.expected;
        // The zero is counted: "resource probe" has 14 characters, so the length is 15 and the
        // value takes 30 bytes.
        ASSERT_EQ(v.length, want.size() + 1);
        EXPECT_EQ(text(v), want + u'\0');
        EXPECT_GE(v.data, block.get());
        EXPECT_LE(v.data + v.length * 2, block.get() + size);
    }

    LPVOID out;
    UINT length;
    EXPECT_FALSE(VerQueryValueW(nullptr, u"\\", &out, &length));
    EXPECT_FALSE(VerQueryValueW(block.get(), nullptr, &out, &length));
    // A program may also read the resource itself, as the handheld's programs often do.
    HRSRC r = FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const void* inPlace = LockResource(LoadResource(nullptr, r));
    // The resource is queried where it lies, without a copy and without passing a size. The
    // expected zero is added as a separate one-character string because a literal converted to a
    // string would stop at it.
    EXPECT_EQ(text(query(inPlace, DESCRIPTION)), u"resource probe" + std::u16string(1, 0));
}

// Every cut of the block: the copy's own length is the cut, so a value is either whole and
// the same as in the whole block, or not found; nothing past the cut is read.
TEST_F(VersionInfo, CutBlocksStayInsideTheirBuffer) {
    const DWORD size = GetFileVersionInfoSizeW(programPath().c_str(), nullptr);
    ASSERT_GT(size, 0u);
    auto whole = programBlock(size);
    const WCHAR* subBlocks[] = {u"\\", DESCRIPTION, TRANSLATION, u"\\StringFileInfo\\040904B0\\ProductName"};
    // The loop runs from the bare header up to and including the full size, so the last round is
    // the undamaged block and must find every value. Shorter rounds may find a value or not.
    for (DWORD cut = 6; cut <= size; ++cut) {
        auto block = programBlock(cut);
        for (const WCHAR* subBlock : subBlocks) {
            Value v = query(block.get(), subBlock), full = query(whole.get(), subBlock);
            ASSERT_TRUE(full.found);
            if (cut == size) {
                EXPECT_TRUE(v.found);
            }
            if (!v.found) continue;
            // Comparing pointers is enough here, because the array holds the very pointers that
            // are compared, not copies of the text.
            const bool binary = subBlock == subBlocks[0] || subBlock == TRANSLATION;
            // Lengths are turned into bytes by kind: the translation's 4 stays 4, while the
            // description's 15 characters become 30.
            const size_t bytes = binary ? v.length : size_t{v.length} * 2;
            // This has to stop the test before memcmp runs, or a value reaching past the cut would
            // make the test itself read outside the buffer.
            ASSERT_LE(v.data + bytes, block.get() + cut) << "cut " << cut;
            EXPECT_EQ(v.length, full.length);
            EXPECT_EQ(std::memcmp(v.data, full.data, bytes), 0) << "cut " << cut;
        }
    }
}

// A version block written as the resource compiler writes one, each node's offset kept by key
// so that a case can damage it.
class BlockWriter {
public:
    // One node of the tree. The value holds raw bytes and valueLength is stored apart from it,
    // because the unit of that field depends on the type.
    struct Node {
        std::u16string key;
        WORD type;  // 1 text, 0 binary
        std::vector<uint8_t> value;
        WORD valueLength;  // characters of a text value, bytes of a binary one
        std::vector<Node> children;
    };
    std::vector<uint8_t> bytes;
    // The key alone is the index, so a key used twice would keep only the offset of the node
    // written last. The keys in probeBlock are all different.
    std::map<std::u16string, size_t> offsets;

    // Writes a node and then its children by recursion. Padding comes before the start is taken,
    // so the gap between two siblings counts in the parent's length but not in either sibling's.
    void write(const Node& n) {
        align();
        const size_t start = bytes.size();
        offsets[n.key] = start;
        // The total length is not known until the children are written, so a zero holds its place
        // and the last line fills it in.
        put16(0);
        put16(n.valueLength);
        put16(n.type);
        for (char16_t c : n.key) put16(c);
        put16(0);
        align();
        bytes.insert(bytes.end(), n.value.begin(), n.value.end());
        for (const Node& child : n.children) write(child);
        set16(start, static_cast<WORD>(bytes.size() - start));
    }
    // Overwrites two bytes that must already exist, low byte first, and never grows the block.
    // Damage cases use it to change a field without moving anything after it.
    void set16(size_t at, WORD v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    WORD get16(size_t at) const { return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8)); }

private:
    void put16(WORD v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    // Pads to a multiple of 4 counted from the start of the block, not from the node.
    void align() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
};

// The closing zero is part of both the bytes and the length: "probe" gives 12 bytes and a length
// of 6, and an empty string still gives 2 bytes and a length of 1.
BlockWriter::Node textValue(const std::u16string& key, const std::u16string& value) {
    std::vector<uint8_t> b;
    for (char16_t c : value + u'\0') {
        b.push_back(static_cast<uint8_t>(c));
        b.push_back(static_cast<uint8_t>(c >> 8));
    }
    return {key, 1, b, static_cast<WORD>(value.size() + 1), {}};
}

BlockWriter probeBlock() {
    VS_FIXEDFILEINFO f{};
    f.dwSignature = VS_FFI_SIGNATURE;
    f.dwStrucVersion = VS_FFI_STRUCVERSION;
    f.dwFileVersionMS = MAKELONG(0, 7);
    std::vector<uint8_t> fixed(sizeof f);
    std::memcpy(fixed.data(), &f, sizeof f);
    BlockWriter w;
    // With the 52-byte fixed part the nodes start at 0 (root), 92 (StringFileInfo), 128
    // (040904B0), 152 (Comments), 180 (FileDescription), 232 (VarFileInfo) and 264 (Translation),
    // and the block ends at 300. The translation bytes are the words 0x0409 and 0x04B0, low byte
    // first.
    w.write({u"VS_VERSION_INFO", 0, fixed, sizeof f, {
        {u"StringFileInfo", 1, {}, 0, {
            {u"040904B0", 1, {}, 0, {textValue(u"Comments", u""), textValue(u"FileDescription", u"probe")}}}},
        {u"VarFileInfo", 1, {}, 0, {{u"Translation", 0, {0x09, 0x04, 0xB0, 0x04}, 4, {}}}}}});
    return w;
}

TEST(VersionBlocks, DamagedBlocksFailInsideTheirBuffer) {
    // One bit for each query, so a case states exactly which of the three survive its damage.
    enum { FIXED = 1, DESC = 2, TRANS = 4, ALL = 7 };
    // The root key's 15 characters take 30 bytes. A root length of 6 + 30 = 36 therefore ends just
    // before the key's zero.
    const size_t keyBytes = 2 * std::u16string(u"VS_VERSION_INFO").size();
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and receive the key's
        // size as an argument.
        void (*damage)(BlockWriter&, size_t keyBytes);
        int found;  // which queries still succeed
    } cases[] = {
        {"whole", [](BlockWriter&, size_t) {}, ALL},
        {"a root shorter than its header", [](BlockWriter& w, size_t) { w.set16(0, 4); }, 0},
        {"an odd root length inside its key", [](BlockWriter& w, size_t) { w.set16(0, 9); }, 0},
        {"the root's key without its zero",
         [](BlockWriter& w, size_t k) { w.set16(0, static_cast<WORD>(6 + k)); }, 0},
        {"another root key", [](BlockWriter& w, size_t) { w.set16(6, u'X'); }, 0},
        {"the fixed part's signature", [](BlockWriter& w, size_t) { w.set16(40, 0); }, DESC | TRANS},
        {"a root value longer than the root", [](BlockWriter& w, size_t) { w.set16(2, 0xFFF0); }, 0},
        {"a table longer than its StringFileInfo",
         [](BlockWriter& w, size_t) {
             size_t at = w.offsets[u"040904B0"];
             // The table at 128 grows from 104 to 108 bytes and would end at 236, past its
             // parent's end at 232. The parent's own length is untouched, so the walk still
             // reaches VarFileInfo.
             w.set16(at, static_cast<WORD>(w.get16(at) + 4));
         },
         FIXED | TRANS},
        {"a StringFileInfo longer than the root",
         [](BlockWriter& w, size_t) { w.set16(w.offsets[u"StringFileInfo"], w.get16(0)); }, FIXED},
        {"a string's value past its end",
         [](BlockWriter& w, size_t) { w.set16(w.offsets[u"FileDescription"] + 2, 100); }, FIXED | TRANS},
        {"a string of an unknown type",
         [](BlockWriter& w, size_t) { w.set16(w.offsets[u"FileDescription"] + 4, 2); }, FIXED | TRANS},
        {"a child of length zero before the string",
         [](BlockWriter& w, size_t) { w.set16(w.offsets[u"Comments"], 0); }, FIXED | TRANS},
        {"an odd string length inside its value",
         [](BlockWriter& w, size_t) {
             size_t at = w.offsets[u"FileDescription"];
             // The length drops from 52 to 51. The value starts 40 bytes into the node and needs
             // 12, so its last byte now falls outside and the string is refused.
             w.set16(at, static_cast<WORD>(w.get16(at) - 1));
         },
         FIXED | TRANS},
        {"a key running to its node's end",
         [](BlockWriter& w, size_t) { w.set16(w.offsets[u"Translation"], static_cast<WORD>(6 + 2 * 11)); },
         FIXED | DESC},
        {"a block cut inside a string, its length the cut's",
         [](BlockWriter& w, size_t) { w.set16(0, static_cast<WORD>(w.offsets[u"FileDescription"] + 10)); },
         FIXED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh block, so no damage carries over to the next.
        BlockWriter w = probeBlock();
        c.damage(w, keyBytes);
        // The buffer is exactly as long as the root says (the one bound a bare block has).
        const size_t size = std::min<size_t>(w.get16(0), w.bytes.size());
        // The heap buffer has no spare bytes, even when the root claims only 4, so a memory
        // checker can see a read of one byte too many.
        auto block = std::make_unique<uint8_t[]>(size);
        std::memcpy(block.get(), w.bytes.data(), size);
        Value fixed = query(block.get(), u"\\"), desc = query(block.get(), DESCRIPTION),
              trans = query(block.get(), TRANSLATION);
        EXPECT_EQ(fixed.found, (c.found & FIXED) != 0);
        EXPECT_EQ(desc.found, (c.found & DESC) != 0);
        EXPECT_EQ(trans.found, (c.found & TRANS) != 0);
        if (desc.found) {
            EXPECT_EQ(text(desc), std::u16string(u"probe") + u'\0');
        }
        if (trans.found) {
            EXPECT_EQ(trans.length, 4u);
        }
        for (const Value* v : {&fixed, &desc, &trans}) {
            if (v->found) {
                EXPECT_LE(v->data + v->length, block.get() + size);
            }
        }
    }
}

// A block inside the program's resources is read no further than its resource, whatever its
// length says: one that claims more is damaged, and refused.
TEST_F(VersionInfo, ResourceBoundsABlockThatClaimsMore) {
    BlockWriter w = probeBlock();
    // The cut falls at 232, on the border between two children of the root, so everything before
    // it is whole and only the root's length is wrong.
    const size_t cut = w.offsets[u"VarFileInfo"];
    // The table and its bytes stay registered for the process's life, as a program's do.
    static std::vector<uint8_t> data;
    data.assign(w.bytes.begin(), w.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    data.shrink_to_fit();
    // The type is a name of its own, not RT_VERSION, so this entry does not stand in for the
    // program's real version resource.
    static RESOURCE_ENTRY table[1];
    table[0] = RESOURCE_ENTRY{u"PROBEVERSION", MAKEINTRESOURCEW(1), 0, data.data(),
                              static_cast<DWORD>(data.size())};
    RegisterModuleResources(table, 1);
    // The root still says 300 while the resource holds 232 bytes. All three queries must then
    // fail, even for values whose bytes are present.
    EXPECT_GT(w.get16(0), data.size());
    for (const WCHAR* subBlock : {u"\\", DESCRIPTION, TRANSLATION})
        EXPECT_FALSE(query(data.data(), subBlock).found);
    // The same bytes with their length made the resource's are read as far as they go.
    data[0] = static_cast<uint8_t>(cut);
    // The root's length is changed in place, low byte first: 232 is 0xE8 and 0. The registered
    // entry points at these same bytes, so the vector must not be reallocated after registration.
    data[1] = static_cast<uint8_t>(cut >> 8);
    EXPECT_TRUE(query(data.data(), u"\\").found);
    EXPECT_EQ(text(query(data.data(), DESCRIPTION)), std::u16string(u"probe") + u'\0');
    EXPECT_FALSE(query(data.data(), TRANSLATION).found);
}

}  // namespace
