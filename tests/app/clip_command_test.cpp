// rimrider_clip, the maker of our clips, run as a designer would: bad runs are refused before
// anything is played, with the reason and the status, and leave no file behind; a short fight
// clip and a picture of it come out.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/RimriderRunKit.h"
#include "platform/video/VideoClip.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

class ClipCommandTest : public test::RimriderRun {
 protected:
  ClipCommandTest() : RimriderRun("rimrider_clip_") {}
  // `text` with "DIR" spelt out as the test's folder.
  std::string Expand(std::string text) const {
    for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir.string());
    return text;
  }
  test::RunOutcome Clip(const std::string& args) { return Run(Expand(args), "", {}, "", RIMRIDER_CLIP_BIN); }
};

TEST_F(ClipCommandTest, RefusesBadRunsBeforeTheyStart) {
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"", 2, "usage: rimrider_clip fight --level ID --out FILE"},
           {"fight --level 1", 2, "rimrider_clip: fight needs --level and --out"},
           {"fight --level 1 --out DIR/x.webm --loop", 2, "rimrider_clip: unknown option '--loop'\nusage: "},
           {"fight --level 998 --out DIR/x.webm", 1, "rimrider_clip: --level 998: no such level in the level table"},
           {"fight --level 1 --out DIR/x.webm --attack Laser", 1, "rimrider_clip: --attack: 'Laser' is not an attack module"},
           {"fight --level 1 --out DIR/x.webm --movement Hop", 1, "rimrider_clip: --movement: 'Hop' is not a movement module"},
           {"fight --level 1 --out DIR/x.webm --length 20", 1,
            "rimrider_clip: --length needs a number from 0.0333333 to 10, got '20'"},
           {"fight --level 1 --out DIR/x.webm --length 2 --fade 3", 1, "rimrider_clip: --fade cannot be longer than --length"},
           {"fight --level 1 --out DIR/x.webm --input DIR/none.txt", 1,
            "rimrider_clip: cannot read input script DIR/none.txt: no such file"},
           {"fight --level 1 --out DIR/no/x.webm", 1, "rimrider_clip: cannot write DIR/no/x.webm: no folder DIR/no"},
           {"intro --out DIR", 1, "rimrider_clip: cannot write DIR: it is a folder"},
           {"frame DIR/none.webm 1 DIR/x.png", 1, "rimrider_clip: cannot play video DIR/none.webm: "},
       }) {
    SCOPED_TRACE(c.args);
    test::RunOutcome r = Clip(c.args);
    const std::string message = Expand(c.message);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "x.webm"));
    EXPECT_FALSE(fs::exists(dir / "x.png"));
  }
}

TEST_F(ClipCommandTest, MakesALoopingFightClipAndAPictureOfIt) {
  test::RunOutcome r = Clip("fight --level 101 --god --start 6 --length 1 --fade 0.2 --out DIR/x.webm");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("rimrider_clip: wrote " + (dir / "x.webm").string() + " (30 frames, 1.000 s, "), std::string::npos)
      << r.output;
  std::string error;
  auto clip = VideoClip::Open((dir / "x.webm").string(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->width(), 480);
  EXPECT_EQ(clip->height(), 270);
  r = Clip("frame DIR/x.webm 0.5 DIR/x.png");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir / "x.png"));
}

}  // namespace
}  // namespace rr
