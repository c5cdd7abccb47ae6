// The HTML export's images: their names, the check of a folder and the copy
// of the used ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "export/html/html_images.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

TEST(HtmlImages, NamesCheckAndCopy) {
    EXPECT_EQ(ImageFileNameR(0), "valdoran_R0.gif");
    EXPECT_EQ(ImageFileNameC(15), "valdoran_C15.gif");
    testing_support::TempFolder dir;
    const fs::path source = fs::path(dir.path()) / "src";
    fs::create_directories(source);
    // Each temporary stream closes at the end of its statement, so the file is on disk before the
    // check looks for it.
    for (int n = 0; n < kHtmlImages; ++n) std::ofstream(source / ImageFileNameR(n)) << "gif";
    // Just one C picture exists while the R pictures are complete, so the 15 misses below are C
    // names.
    std::ofstream(source / ImageFileNameC(3)) << "gif";
    std::vector<std::string> reported;
    EXPECT_EQ(CheckHtmlImages(WindowsPathOf(source.string()),
                              [&reported](const std::string& t) { reported.push_back(t); }),
              15);
    ASSERT_EQ(reported.size(), 15u);
    EXPECT_EQ(reported[0].rfind("Datei fehlt:", 0), 0u);
    THtmlImageUse use;
    use.rows[2] = true;
    use.columns[3] = true;
    use.columns[4] = true;  // missing in the source
    const fs::path target = fs::path(dir.path()) / "out";
    // R2 and C3 are copied and C4 is missing in the source, which gives 1. The target folder does
    // not exist before this call.
    EXPECT_EQ(CopyHtmlImages(false, use, WindowsPathOf(source.string()), WindowsPathOf(target.string())), 1);
    EXPECT_TRUE(fs::exists(target / "valdoran_R2.gif"));
    EXPECT_TRUE(fs::exists(target / "valdoran_C3.gif"));
    EXPECT_FALSE(fs::exists(target / "valdoran_R1.gif"));
    // With true the use marks no longer limit the copy, so the same 15 absent C pictures count,
    // not just C4.
    EXPECT_EQ(CopyHtmlImages(true, use, WindowsPathOf(source.string()), WindowsPathOf(target.string())), 15);
}

}  // namespace
}  // namespace valdoran
