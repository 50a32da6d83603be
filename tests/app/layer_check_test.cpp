// tools/check_layers.py over small source trees that each break one rule of
// the layers (or keep them): it must fail naming the file, the line and the
// include, and pass what the layers allow. Relative includes are read as the
// compiler reads them, libraries stay in the folders that wrap them, and the
// game's components include each other in no circle.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// TAXI_SOURCE_DIR locates the script itself, while the tree it judges is a temporary one, so the
// cases never depend on the project's own includes.
const std::string kTool = std::string(TAXI_SOURCE_DIR) + "/tools/check_layers.py";

using Files = std::vector<std::pair<const char*, const char*>>;  // path, text

// Turns a case into a real tree on disk and runs the script with that tree's root as its one
// argument. A pair such as flow/splash.cpp lands at that path below the root, which is why the
// expected messages name files relative to it. Just the listed files are written: most included
// headers, scenes/bar_obj.h for one, do not exist, so their layer has to follow from the path. A
// bare include such as "log.h" comes with its neighbour in the list.
ProcessResult check(const Files& files) {
  // The folder has to last until the script has read it. The returned result is built before
  // locals are destroyed, so dir is still there during the run.
  TempDir dir;
  for (const auto& [path, text] : files) {
    const std::filesystem::path p = dir.path() / path;
    // An ofstream does not create missing folders. Folders that already exist are accepted, so
    // several files of a case can share one.
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the script starts.
    std::ofstream(p) << text;
  }
  return run_tool_output({"python3", kTool, dir.path().string()});
}

// One table holds both trees that must pass and trees that must fail, so loosening a rule and
// tightening it too far both show up here. The expected strings are the script's messages word for
// word: a change of wording, of a layer's place or of the folders that may wrap a library has to
// be made in the script and in this table together.
TEST(LayerCheck, UpwardIncludesCirclesAndTheWindowCodeAreCaught) {
  const struct {
    const char* name;
    Files files;
    // The members of a circle are expected in alphabetical order, not in the order of the files:
    // physics, render and audio are written in that order, but the message lists platform/audio/,
    // platform/physics/, platform/render/. The lines that begin with two spaces are the includes
    // that close the circle, printed below its headline.
    std::vector<const char*> lines;  // each must be in the output; none: the tree passes
  } cases[] = {
      {"down, within a folder, across one layer, system headers, tests and sdl from app",
       {{"platform/object/engine.cpp", "#include <vector>\n#include \"platform/object/log.h\"\n#include \"platform/time/clock.h\"\n"},
        {"platform/render/camera.cpp", "#include \"platform/ui/canvas.h\"\n"},
        {"interaction/drag.cpp", "#include \"shared/run_values.h\"\n#include \"platform/input/pointer_system.h\"\n"},
        {"app/main.cpp", "#include \"platform/sdl/game_window.h\"\n#include \"flow/splash.h\"\n"},
        {"platform/sdl/game_window.cpp", "#include \"platform/ui/canvas.h\"\n"},
        {"tests/any_test.cpp", "#include \"app/main.h\"\n#include \"platform/sdl/game_window.h\"\n#include <box2d/box2d.h>\n"},
        {"platform/physics/physics_service.cpp", "#include <box2d/box2d.h>\n#include \"body_sync.h\"\n#include <unistd.h>\n"},
        {"platform/physics/body_sync.h", "#include \"../object/engine.h\"\n"},
        {"platform/sdl/sdl_video.cpp", "#include <SDL.h>\n#include <X11/Xlib.h>\n"},
        {"scenes/game_scene.cpp", "#include \"scenes/car_hold.h\"\n#include \"scenes/game_scene.h\"\n"},
        {"scenes/boarding_hold.cpp", "#include \"scenes/game_scene.h\"\n#include \"scenes/car_hold.h\"\n"}},
       {}},
      {"a relative include that climbs a layer up",
       {{"interaction/trigger_script.cpp", "#include \"../scenes/bar_obj.h\"\n"},
        {"platform/time/routine.cpp", "#include \"./clock.h\"\n#include \"../object/engine.h\"\n"}},
       {"interaction/trigger_script.cpp:1: includes ../scenes/bar_obj.h (scenes/bar_obj.h): interaction/ is below scenes/ and must not include it",
        "platform/time/routine.cpp:2: includes ../object/engine.h (platform/object/engine.h): platform/time/ is below platform/object/ and must not include it"}},
      {"a bare include of a file beside it in a higher folder's name",
       {{"platform/object/engine.cpp", "#include \"log.h\"\n#include \"platform/view/camera.h\"\n"},
        {"platform/object/log.h", "\n"}},
       {"platform/object/engine.cpp:2: includes platform/view/camera.h: platform/object/ is below platform/view/ and must not include it"}},
      {"an include that climbs out of the tree",
       {{"flow/splash.cpp", "#include \"../../outside/x.h\"\n"}},
       {"flow/splash.cpp:1: includes ../../outside/x.h, which lies outside the source tree"}},
      {"a library outside the folders that wrap it, and one no rule places",
       {{"scenes/game_scene.cpp", "#include <vector>\n#include <box2d/box2d.h>\n"},
        {"flow/sound_btn.cpp", "#include <SDL_mixer.h>\n"},
        {"platform/object/engine.cpp", "#include <sqlite3.h>\n#include <tweeny/tweeny.h>\n"},
        {"interaction/drag.cpp", "#include <glm/vec2.hpp>\n"}},
       {"scenes/game_scene.cpp:2: includes <box2d/box2d.h>: only platform/physics/ include box2d/",
        "flow/sound_btn.cpp:1: includes <SDL_mixer.h>: only platform/sdl/, web/ include SDL",
        "platform/object/engine.cpp:1: includes <sqlite3.h>: only platform/settings/ include sqlite3.h",
        "platform/object/engine.cpp:2: includes <tweeny/tweeny.h>: only platform/tween/ include tweeny/",
        "interaction/drag.cpp:1: includes <glm/vec2.hpp>, a library that no rule of check_layers.py places"}},
      {"two components of the game include each other through their sources",
       {{"flow/adult_check.h", "#pragma once\n"},
        {"flow/adult_check.cpp", "#include \"flow/adult_check.h\"\n#include \"flow/adult_gate.h\"\n"},
        {"flow/adult_gate.h", "#pragma once\n"},
        {"flow/adult_gate.cpp", "#include \"flow/adult_gate.h\"\n#include \"adult_check.h\"\n"}},
       {"these components include each other in a circle: flow/adult_check, flow/adult_gate",
        "  flow/adult_check.cpp:2: includes flow/adult_gate.h",
        "  flow/adult_gate.cpp:2: includes adult_check.h (flow/adult_check.h)"}},
      {"a circle of three components in one folder",
       {{"scenes/game_scene.cpp", "#include \"scenes/boarding_hold.h\"\n"},
        {"scenes/boarding_hold.cpp", "#include \"scenes/car_trigger_scene.h\"\n"},
        {"scenes/car_trigger_scene.cpp", "#include \"scenes/game_scene.h\"\n"}},
       {"these components include each other in a circle: scenes/boarding_hold, scenes/car_trigger_scene, scenes/game_scene"}},
      {"a lower layer includes a higher one",
       {{"platform/time/routine.cpp", "#include \"platform/time/clock.h\"\n\n#include \"platform/object/component.h\"\n"}},
       {"platform/time/routine.cpp:3: includes platform/object/component.h: platform/time/ is below platform/object/ and must not include it"}},
      {"the game's components include each other upward",
       {{"interaction/trigger_script.cpp", "#include \"scenes/bar_obj.h\"\n"}},
       {"interaction/trigger_script.cpp:1: includes scenes/bar_obj.h: interaction/ is below scenes/ and must not include it"}},
      {"two folders of one layer include each other",
       {{"platform/render/draw_order.cpp", "#include \"platform/ui/canvas.h\"\n"},
        {"platform/ui/ui_image.cpp", "#include \"platform/render/sprite_check.h\"\n"}},
       {"these folders include each other in a circle: platform/render/, platform/ui/",
        "  platform/render/draw_order.cpp:1: includes platform/ui/canvas.h",
        "  platform/ui/ui_image.cpp:1: includes platform/render/sprite_check.h"}},
      {"a circle of three folders",
       {{"platform/physics/a.cpp", "#include \"platform/render/b.h\"\n"},
        {"platform/render/b.cpp", "#include \"platform/audio/c.h\"\n"},
        {"platform/audio/c.cpp", "#include \"platform/physics/a.h\"\n"}},
       {"these folders include each other in a circle: platform/audio/, platform/physics/, platform/render/"}},
      {"a folder no layer names",
       {{"platform/newthing/a.cpp", "#include \"platform/object/log.h\"\n"},
        {"platform/ui/b.cpp", "#include \"platform/newthing/a.h\"\n"}},
       {"platform/newthing/a.cpp: lies in a folder that no layer of check_layers.py names",
        "platform/ui/b.cpp:1: includes platform/newthing/a.h, which lies in a folder that no layer of check_layers.py names"}},
      {"the back ends: the seam and the headless one in the engine, SDL's beside it, the page's in web",
       {{"platform/backend.h", "#include \"platform/compat/jobs.h\"\n"},
        {"platform/headless_backend.cpp", "#include \"platform/backend.h\"\n#include \"platform/render/frame_list.h\"\n"},
        {"platform/sdl/sdl_backend.cpp", "#include <SDL.h>\n#include \"platform/backend.h\"\n"},
        {"platform/sdl/raster_workers.cpp", "#include \"platform/compat/jobs.h\"\n"},
        {"web/web_backend.cpp", "#include <emscripten.h>\n#include \"platform/sdl/platform_pieces.h\"\n"}},
       {}},
      {"SDL in the headless back end, and a page's file standing in for a window one",
       {{"platform/headless_backend.cpp", "#include <SDL_mixer.h>\n"},
        {"platform/sdl/raster_workers.cpp", "#include \"platform/compat/jobs.h\"\n"},
        {"web/raster_workers.cpp", "#include \"platform/sdl/raster_workers.h\"\n"}},
       {"platform/headless_backend.cpp:1: includes <SDL_mixer.h>: only platform/sdl/, web/ include SDL",
        "web/raster_workers.cpp: stands in for platform/sdl/raster_workers.cpp: the page's own ways go in web/web_backend.cpp"}},
      {"the window code outside app and web",
       {{"flow/splash.cpp", "#include \"platform/sdl/game_window.h\"\n"}},
       {"flow/splash.cpp:1: includes platform/sdl/game_window.h: only app/ and web/ include platform/sdl/"}},
  };
  for (const auto& c : cases) {
    // All cases share the expectations below, so without the name a failure would not tell which
    // tree it came from.
    SCOPED_TRACE(c.name);
    const ProcessResult r = check(c.files);
    // A case without lines is a tree the layers allow. It ends here, since the checks after this
    // block demand a failing status.
    if (c.lines.empty()) {
      EXPECT_EQ(r.status, 0) << r.output;
      continue;
    }
    // Python also exits with 1 on an uncaught exception, so the status alone does not prove that a
    // rule was reported; the message lines checked next do.
    EXPECT_EQ(r.status, 1) << r.output;
    // The added newline pins the end of each message: a circle of three components would not match
    // if a fourth name followed. The start is not pinned, and further output does not fail the
    // case. EXPECT keeps the loop going, so one run shows every line that is absent.
    for (const char* line : c.lines) EXPECT_NE(r.output.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << r.output;
  }
}

}  // namespace
}  // namespace taxi_test
