// The contacts example, run as a user would run it: a gesture script through the built program,
// its frames compared exactly with reference images, and its message log showing that the
// list told the program of the tap and of its top row.
#include "tests/e2e/program_runner.h"
#include "tests/support/refimage.h"

#include <gtest/gtest.h>

namespace {

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(ContactsExample, TapHoldDeleteAndKeysAsTheScriptDrivesThem) {
    const std::string folder = e2e::freshFolder("contacts_example");
    const std::string script = std::string(SWIPELIST_SOURCE_DIR) + "/tests/e2e/scripts/contacts.txt";
    e2e::Run run = e2e::runProgramAt(CONTACTS_PATH, folder, {"--replay", script, "--spy", "contacts.log"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* snapshot : {"contacts_start.png", "contacts_rest.png", "contacts_detail.png",
                                 "contacts_menu.png", "contacts_deleted.png", "contacts_end.png"}) {
        SCOPED_TRACE(snapshot);
        engine::Surface image = e2e::loadPng(run.folder + "/" + snapshot);
        ASSERT_EQ(image.width, 240) << "missing or of the wrong size";
        ASSERT_EQ(image.height, 320);
        testsupport::expectMatchesReference(image, RECT{0, 0, 240, 320},
                                            std::string("tests/e2e/ref_imgs/") + snapshot);
    }
    const std::string log = e2e::readFile(run.folder + "/contacts.log");
    // Two taps reach the program (the person, then the box's OK is the box's own), the hold's
    // release is none, and the one chosen "Delete" removes one item.
    EXPECT_EQ(occurrences(log, "SLN_ITEMTAP wp="), 1u) << log.substr(0, 4000);
    EXPECT_GE(occurrences(log, "SLN_TOPCHANGED wp="), 2u);  // the glide's rest and End
    EXPECT_EQ(occurrences(log, "SLM_DELETEITEM wp="), 1u);
}
