// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive import over the shipped sample with draws entered onto it: a whole
// history replaces the sample as it replaces the sample alone, says so, and keeps the
// entered draws after its last draw when asked to (--keep-entered).
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;
using testing::sequentialDraws;
using testing::ToolTest;

std::vector<DrawRecord> shipped() { return readArchive(testing::shippedArchiveText()).draws; }

class EnteredOntoSample : public ToolTest {
protected:
    // The sample and two draws entered onto it, 663 and 664.
    void SetUp() override {
        ToolTest::SetUp();
        entered = shipped();
        entered.push_back(DrawRecord{{1, 2, 3, 4, 5}});
        entered.push_back(DrawRecord{{30, 31, 32, 33, 34}});
        writeUserArchive(writeArchive(entered));
    }
    std::vector<DrawRecord> entered;
};

TEST_F(EnteredOntoSample, AWholeHistoryReplacesTheSampleAndKeepsTheEnteredDrawsAfterItWhenAsked) {
    const struct {
        const char* what;
        int fileDraws;
        bool keep;
        std::string says;  // the line after the summary
        int after;         // draws in the archive after
        int enteredDraws = 2;
    } cases[] = {
        {"one entered draw, the file reaches past it", 700, false,
         "  the 1 draw entered onto the sample is replaced by the file's\n", 700, 1},
        {"one entered draw, the file ends before the sample", 600, true,
         "  the 1 draw entered onto the sample (663) is not kept: the file ends before the sample does\n", 600, 1},
        {"the file reaches past the entered draws", 700, false,
         "  the 2 draws entered onto the sample are replaced by the file's\n", 700},
        {"the file ends before the last entered draw", 664, false,
         "  the 1 draw entered onto the sample after the file's last draw (664) is not kept; --keep-entered keeps "
         "them\n",
         664},
        {"the same, kept", 664, true, "  keeps the 1 draw entered after the file's last draw: 664\n", 665},
        {"the file ends before the sample, kept asked for", 600, true,
         "  the 2 draws entered onto the sample (663..664) are not kept: the file ends before the sample does\n", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawRecord> onto(entered.begin(), entered.end() - (2 - c.enteredDraws));
        writeUserArchive(writeArchive(onto));
        const std::string against = "Against " + userArchivePath().toStdString() + " (" +
                                    std::to_string(onto.size()) + " draws: the sample shipped with Quorvane and " +
                                    (c.enteredDraws == 1 ? "1 draw" : "2 draws") + " entered onto it):\n";
        const std::vector<DrawRecord> real = sequentialDraws(c.fileDraws);
        std::vector<std::string> args{"import", scratchFile("real.txt", historyText(real))};
        if (c.keep) args.push_back("--keep-entered");
        const testing::ToolRun r = tool(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(against), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("  replaces the shipped sample with "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        std::vector<DrawRecord> want = real;
        if (c.after > c.fileDraws) want.push_back(entered.back());
        ASSERT_EQ(c.after, static_cast<int>(want.size()));
        EXPECT_TRUE(bytesOf(userArchivePath()) == writeArchive(want));
    }
}

// A file of the latest draws only is joined as to any archive of the user's: the entered
// draws are stored draws it must agree with.
TEST_F(EnteredOntoSample, TheLatestDrawsAloneAreJoinedAsToAnyArchive) {
    std::vector<DrawRecord> later = entered;
    later.push_back(DrawRecord{{7, 8, 9, 10, 11}});
    const std::vector<DrawRecord> tail(later.begin() + 660, later.end());
    const testing::ToolRun r = tool({"import", scratchFile("tail.txt", historyText(tail, 660))});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("  adds 1 draw: 665"), std::string::npos) << r.out;
    EXPECT_TRUE(bytesOf(userArchivePath()) == writeArchive(later));
}

}  // namespace
}  // namespace quorvane
