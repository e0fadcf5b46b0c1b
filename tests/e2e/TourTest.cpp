// The default tour, as `corvane --testmode` finds and plays it beside the executable.
#include "RunProgram.h"

TEST(Tour, DefaultTourPassesInTestMode) {
    e2e::ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    e2e::Result r = e2e::run({"--testmode"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.output;
    const e2e::fs::path tour = e2e::fs::path(CORVANE_EXE).parent_path() / "demo" / "rundgang.demo";
    EXPECT_TRUE(e2e::contains(r.output, "Testmodus: Drehbuch " + tour.string())) << r.output;
    EXPECT_TRUE(e2e::contains(r.output, "Testmodus: bestanden")) << r.output;
}
