// How the window's renderer is chosen before any OpenGL context is made: the
// render-node check, the setting that overrides it, SDL's own driver name, and
// a browser page's WebGL.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/renderer_choice.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::sdl::RendererPlan;

// Checks how the drawing method is picked, with no window opened. The first test runs a table of
// facts through plan_renderer and compares both results, the plan it returns and the note it
// writes for the log. The second fills small temporary folders and asks has_render_node about
// them, so what counts as a GPU driver is judged by file names alone.
TEST(RendererChoice, PlanFollowsTheRenderNodeUnlessASettingSaysOtherwise) {
  struct Case {
    const char* why;
    engine::sdl::RendererFacts facts;
    RendererPlan plan;
    const char* note_part;  // empty: no note
  };
  // An unknown setting leaves the plan as it would be without one: "fast" gives Software with no
  // render node and Tried with one, and a note is expected both times.
  const Case cases[] = {
      {"a GPU driver: accelerated, given up only for a software OpenGL", {true, "", false}, RendererPlan::Tried, ""},
      {"no render node: software at once", {false, "", false}, RendererPlan::Software, "No GPU render node"},
      {"the setting forces software", {true, "software", false}, RendererPlan::Software, "TINYTAXI_RENDERER=software"},
      {"the setting forces accelerated", {false, "accelerated", false}, RendererPlan::Accelerated, ""},
      {"SDL_RENDER_DRIVER leaves it to SDL", {false, "", true}, RendererPlan::Accelerated, ""},
      {"the setting wins over SDL_RENDER_DRIVER", {true, "software", true}, RendererPlan::Software, "software"},
      {"an unknown setting is named and ignored", {false, "fast", false}, RendererPlan::Software, "'fast'"},
      {"an unknown setting with a GPU", {true, "fast", false}, RendererPlan::Tried, "ignored"},
      {"a page: WebGL, whatever rasterises it", {false, "", false, true}, RendererPlan::WebGl, ""},
      {"a page told to draw in software", {false, "software", false, true}, RendererPlan::Software, "software"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string note;
    EXPECT_EQ(engine::sdl::plan_renderer(c.facts, note), c.plan);
    // The empty case needs its own check, because find("") succeeds on any string and would let an
    // unwanted note pass.
    if (*c.note_part == '\0') {
      EXPECT_EQ(note, "");
    } else {
      EXPECT_NE(note.find(c.note_part), std::string::npos) << note;
    }
  }
}

TEST(RendererChoice, ARenderNodeIsWhatCountsAsAGpuDriver) {
  struct Case {
    const char* why;
    std::vector<const char*> entries;
    bool node;
  };
  const Case cases[] = {
      {"a render node", {"card0", "renderD128"}, true},
      {"a display card without a render node", {"card0"}, false},
      {"an empty folder", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new folder for each case keeps the entries of one out of the next.
    TempDir dir;
    for (const char* e : c.entries) std::ofstream(dir.path() / e) << "";
    EXPECT_EQ(engine::sdl::has_render_node(dir.path()), c.node);
  }
  // A folder that does not exist must give false, just as an empty one does.
  TempDir dir;
  EXPECT_FALSE(engine::sdl::has_render_node(dir.path() / "no-such-folder"));
}

}  // namespace
}  // namespace taxi_test
