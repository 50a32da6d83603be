// The `taxi` executable's headless runs and checker, run as a child would
// never see them: exit statuses and the printed log.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Makes the parent folders and replaces a file already there, which lets a test lay down a good
// project and then spoil one file of it.
void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Runs a shell command line (standard output and error together) in a folder,
// with a time limit, so a run that would hang fails instead.
ProcessResult run_shell(const std::string& command, const std::filesystem::path& folder = ".") {
  // Status -1 stands for a shell that could not be started or did not exit by itself, so it cannot
  // be mistaken for an exit status.
  ProcessResult r{-1, {}};
  // popen reads standard output alone, hence the 2>&1. timeout starts a program and not shell
  // syntax, so callers wrap variables in env and limits in sh -c. A run past 60 seconds ends with
  // timeout's own status 124.
  FILE* p = popen(("cd '" + folder.string() + "' && timeout 60 " + command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A project of three scenes: one that logs, one with bad data, one with links.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    write(dir.path() / "project.json", R"({"first_scene": "Pulse", "scenes": ["Pulse", "Broken", "Links", "Consent"],
      "sorting_layers": ["Default", "layer1"],
      "settings": {"home_rate_us_url": "https://a.org/x\ny", "home_more_games_url": "https://a.org/\u001b]0;owned\u0007",
                   "home_privacy_url": "docs/privacy.html"}})");
    write(dir.path() / "scenes/Pulse.json", R"({"objects": [
      {"id": "camera", "name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
      {"id": "sponge", "name": "Sponge", "components": [{"type": "Scale_script", "scale_pos": [1.2, 1.2]}]},
      {"id": "car", "name": "Car", "components": [{"type": "CarWheelHandler", "motorspeed": 90}]}]})");
    write(dir.path() / "scenes/Consent.json",
          R"({"objects": [{"id": "policy", "name": "Policy", "components": [{"type": "PolicyControl"}]}]})");
    write(dir.path() / "scenes/Broken.json",
          R"({"objects": [{"id": "car", "components": [{"type": "CarWheelHandler", "motorspeed": "fast"}]}]})");
    write(dir.path() / "scenes/Links.json", R"({"objects": [
      {"id": "exit", "name": "ExitPanel"},
      {"id": "home", "name": "Home", "components": [{"type": "HomeScene", "ExistPanel": "exit"}]}]})");
    write(
        dir.path() / "press.json",
        R"({"events": [{"time": 0.5, "call": {"object": "Car", "component": "CarWheelHandler", "action": "Reset"}}]})");
    assets = "--assets " + dir.path().string() + " ";
    base = assets + "--settings " + (dir.path() / "settings.db").string() + " ";
  }
  TempDir dir;
  std::string assets;
  std::string base;
};

TEST_F(CommandLine, HeadlessRunPrintsTheLogOneLinePerMessage) {
  const ProcessResult r = run_taxi(base + "--headless --seconds 1 --input " + (dir.path() / "press.json").string());
  // The run logged an engine error: it did not go well.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_EQ(r.output,
            "i m in rotation0\n"
            "Car Wheel Hzandle\n"
            "in Reset Fun\n"
            "[engine error] CarWheelHandler on 'Car' (action Reset): reference 'frontwheel' is empty\n"
            "taxi: the run logged 1 engine error(s) (the [engine error] lines above)\n");
}

TEST_F(CommandLine, MistakesExitWithStatusTwoAndAClearMessage) {
  struct Case {
    std::string args;
    std::string says;
  };
  write(dir.path() / "bad_input.json", R"({"events": [{"time": -1, "key": "back"}]})");
  write(dir.path() / "huge.json", R"({"events": [{"time": 1e400, "key": "back"}]})");
  const std::filesystem::path fifo = dir.path() / "events.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Case cases[] = {
      {"--headless --scene Nowhere", "unknown scene 'Nowhere'"},
      {"--headless --scene Broken", "Broken.json: object 'car': CarWheelHandler.motorspeed: expected a number"},
      {"--headless --input " + (dir.path() / "bad_input.json").string(), "events[0]: field 'time'"},
      {"--headless --input " + (dir.path() / "none.json").string(), "none.json: cannot be read"},
      {"--headless --input " + (dir.path() / "huge.json").string(), "huge.json:1:22: number out of range: 1e400"},
      {"--headless --seconds soon", "--seconds needs a number"},
      {"--bogus", "unknown argument '--bogus'"},
      // One bound for every mode: 24 hours of game time.
      {"--headless --frames 9223372036854775807", "--frames needs a whole number from 0 to 5184000"},
      {"--headless --frames 5184001", "--frames needs a whole number from 0 to 5184000"},
      {"--headless --seconds 10000000", "--seconds needs a number of seconds from 0 to 86400"},
      {"--autoplay --headless --seconds 86400.5", "--seconds needs a number of seconds from 0 to 86400"},
      {"--seconds inf", "--seconds needs a number of seconds from 0 to 86400"},
      // An option is never taken as the value of the one before it.
      {"--screenshot --headless", "--screenshot needs a value, not the option '--headless'"},
      {"--headless --scene --frames 3", "--scene needs a value, not the option '--frames'"},
      {"--headless --settings --seed 3", "--settings needs a value, not the option '--seed'"},
      {"--headless --input --headless", "--input needs a value, not the option '--headless'"},
      // Only regular files are read or written: a FIFO would block the run for ever.
      {"--headless --input " + fifo.string(), "events.fifo: not a regular file"},
      {"--headless --input " + dir.path().string(), "not a regular file"},
      {"--screenshot /dev/full", "--screenshot /dev/full: not a regular file"},
      {"--screenshot " + fifo.string(), "events.fifo: not a regular file"},
      // A screen size is W x H whole pixels, and only for the runs without a window.
      {"--screenshot shot.png --screen 1440", "--screen needs a size WxH, each from 16 to 8192 pixels"},
      {"--headless --screen 1440x0", "--screen needs a size WxH, each from 16 to 8192 pixels"},
      {"--headless --screen 9000x1080", "--screen needs a size WxH, each from 16 to 8192 pixels"},
      {"--screen 1440x1080", "--screen sizes the runs without a window"},
      // Outside text in a message keeps to its line, and never reaches the terminal as a control sequence.
      {"--headless --scene \"$(printf 'Now\\nhere')\"", "unknown scene 'Now\\nhere'"},
      {"\"$(printf 'x\\033]0;owned\\007')\"", "unknown argument 'x\\x1b]0;owned\\x07'"},
      // One way of running at a time, and no empty value standing for the default.
      {"--check --headless", "give one of --headless, --screenshot and --check, not --check and --headless"},
      {"--headless --screenshot x.png", "not --headless and --screenshot"},
      {"--screenshot x.png --check", "not --screenshot and --check"},
      {"--headless --scene ''", "--scene needs a value, not an empty one"},
      {"--headless --settings ''", "--settings needs a value, not an empty one"},
      {"--headless --input ''", "--input needs a value, not an empty one"},
      {"--screenshot ''", "--screenshot needs a value, not an empty one"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = run_shell(TAXI_BINARY " " + base + c.args, dir.path());
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_THAT(r.output, HasSubstr(c.says)) << c.args;
    EXPECT_THAT(r.output, Not(HasSubstr("\x1b"))) << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "--headless"));
}

TEST_F(CommandLine, RunLengthsUpToTheBoundAreAccepted) {
  for (const char* length : {"--frames 0", "--frames 5184000", "--seconds 0", "--seconds 86400", "--seconds 0.5"}) {
    // --help stands in for playing, so a 24 hour bound can be tried at once and status 0 shows
    // that the length was accepted.
    const ProcessResult r = run_shell(TAXI_BINARY " " + base + "--help " + length);
    EXPECT_EQ(r.status, 0) << length << "\n" << r.output;
  }
}

TEST_F(CommandLine, AScreenshotCutShortIsAFailureAndLeavesNoFile) {
  const std::filesystem::path png = dir.path() / "shot.png";
  // A file size limit of one block: the writes past it fail, as on a full disk,
  // and SIGXFSZ does not end the game before it can say so and clean up.
  const ProcessResult cut = run_shell("sh -c \"ulimit -f 1; exec " + std::string(TAXI_BINARY) + " " + base +
                                      "--screenshot " + png.string() + "\"");
  EXPECT_EQ(cut.status, 2) << cut.output;
  EXPECT_THAT(cut.output, HasSubstr("cannot write " + png.string()));
  EXPECT_FALSE(std::filesystem::exists(png));

  const ProcessResult whole = run_shell(TAXI_BINARY " " + base + "--screenshot " + png.string());
  EXPECT_EQ(whole.status, 0) << whole.output;
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// A run whose frames logged an engine error ends with status 1, the picture
// still written; the same run without the failing call ends with 0.
TEST_F(CommandLine, ARunThatLoggedAnEngineErrorEndsNonZero) {
  const std::filesystem::path png = dir.path() / "shot.png";
  const std::string press = " --input " + (dir.path() / "press.json").string();
  for (const std::string& mode : {std::string("--headless --seconds 1"), "--screenshot " + png.string() + " --seconds 1"}) {
    const ProcessResult failing = run_taxi(base + mode + press);
    EXPECT_EQ(failing.status, 1) << mode << "\n" << failing.output;
    EXPECT_THAT(failing.output, HasSubstr("taxi: the run logged 1 engine error(s)")) << mode;
    const ProcessResult sound = run_taxi(base + mode);
    EXPECT_EQ(sound.status, 0) << mode << "\n" << sound.output;
  }
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// Under a file-size limit a store write fails as on a full disk: it is
// reported and the run goes on, instead of SIGXFSZ ending the game.
TEST_F(CommandLine, AStoreWriteUnderAFileSizeLimitIsReportedAndTheGameGoesOn) {
  write(dir.path() / "accept.json",
        R"({"events": [{"time": 0.1, "call": {"object": "Policy", "component": "PolicyControl", "action": "btn_accept"}}]})");
  const ProcessResult r =
      run_shell("sh -c \"ulimit -f 0; exec " + std::string(TAXI_BINARY) + " " + assets + "--settings " +
                (dir.path() / "new.db").string() + " --headless --scene Consent --frames 30 --input " +
                (dir.path() / "accept.json").string() + "\"");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("[engine error] could not store setting 'coinvalue'"));
}

TEST_F(CommandLine, AScreenshotTakesTheScreensSize) {
  const std::filesystem::path png = dir.path() / "four_by_three.png";
  const ProcessResult r = run_shell(TAXI_BINARY " " + base + "--screenshot " + png.string() + " --screen 480x360");
  ASSERT_EQ(r.status, 0) << r.output;
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 480);
  EXPECT_EQ(shot->h, 360);
  SDL_FreeSurface(shot);
}

TEST_F(CommandLine, OutsideTextInTheLogStaysOnOneLine) {
  write(dir.path() / "links.json", R"({"events": [
    {"time": 0.1, "call": {"object": "Home", "component": "HomeScene", "action": "RateUsLink"}},
    {"time": 0.2, "call": {"object": "Home", "component": "HomeScene", "action": "MoreGames"}},
    {"time": 0.3, "call": {"object": "Home", "component": "HomeScene", "action": "PrivacyPolicyLink"}}]})");
  const ProcessResult r = run_shell(TAXI_BINARY " " + base + "--headless --scene Links --seconds 0.5 --input " +
                                    (dir.path() / "links.json").string());
  EXPECT_EQ(r.status, 1) << r.output;  // the two refused links are engine errors
  EXPECT_THAT(r.output, Not(HasSubstr("\x1b")));
  EXPECT_THAT(r.output, Not(HasSubstr("\x07")));
  EXPECT_THAT(r.output, HasSubstr("settings.home_rate_us_url: 'https://a.org/x\\ny' holds characters"));
  EXPECT_THAT(r.output, HasSubstr("settings.home_more_games_url: 'https://a.org/\\x1b]0;owned\\x07' holds characters"));
  const std::string page =
      "file://" + std::filesystem::absolute(dir.path()).lexically_normal().generic_string() + "/docs/privacy.html";
  EXPECT_THAT(r.output, HasSubstr("\n[system] open address: " + page + "\n"));
  std::istringstream lines(r.output);
  int errors = 0;
  for (std::string line; std::getline(lines, line);) errors += line.rfind("[engine error] ", 0) == 0;
  EXPECT_EQ(errors, 2) << r.output;
}

// Runs without a window are tests and tools: they never touch the player's store.
TEST_F(CommandLine, RunsWithoutAWindowKeepSettingsInMemoryUnlessGivenAFile) {
  // Both variables that could lead to a per-user store point at folders that do not exist, so a
  // write there would leave a folder to find. base is not used, since it names a settings file.
  const std::string home = "env HOME=" + (dir.path() / "home").string() +
                           " XDG_DATA_HOME=" + (dir.path() / "data").string() + " " + TAXI_BINARY + " ";
  const std::string shot = (dir.path() / "shot.png").string();
  for (const std::string& mode : {std::string("--headless --frames 3"), "--screenshot " + shot,
                                  std::string("--autoplay --headless --frames 3")}) {
    const ProcessResult r = run_shell(home + assets + mode);
    // Status 2 would mean the arguments were refused and the store never tried. 0 is not demanded,
    // because an autoplay cut off after 3 frames has not finished and ends with 1.
    EXPECT_NE(r.status, 2) << mode << "\n" << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data")) << mode;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "home")) << mode;
  }
  const std::filesystem::path given = dir.path() / "given.db";
  const ProcessResult r = run_shell(home + assets + "--headless --frames 3 --settings " + given.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(given));
}

// The window under SDL's offscreen driver: no display is needed. SDL's own
// software drawing keeps OpenGL out: Mesa's software GL leaks under the sanitizer.
const std::string kOffscreen =
    "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ";

TEST_F(CommandLine, AWindowRunEndsByItselfAtItsBound) {
  for (const char* bound : {"--frames 0", "--frames 5", "--seconds 0.5"}) {
    const ProcessResult r = run_shell(kOffscreen + TAXI_BINARY + " " + base + bound);
    EXPECT_EQ(r.status, 0) << bound << "\n" << r.output;
    // The window's own last line: its loop ended as it does on quit.
    EXPECT_THAT(r.output, HasSubstr("longest frame: ")) << bound;
  }
  // The autoplay in the window too, with the game's own scenes: it stops unfinished.
  const ProcessResult r = run_shell(kOffscreen + TAXI_BINARY + " --autoplay --frames 20 --settings " +
                                    (dir.path() / "autoplay.db").string());
  // 1 means the run was sound but unfinished; 2 is what mistakes in arguments or data give.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("autoplay did not finish"));
}

// A killed game leaves its log up to its last line: every line reaches the
// file as it is written, not when the game quits.
TEST_F(CommandLine, TheLogReachesItsFileLineByLine) {
  const std::filesystem::path log = dir.path() / "taxi.log";
  // Spawned directly and not through a shell, so that pid is the game itself and the kill below
  // hits it.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Descriptor 1 goes to a file, where C streams are buffered in blocks unless flushed; a terminal
  // would hide a late flush.
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = {
      TAXI_BINARY, "--assets", dir.path().string(), "--settings", (dir.path() / "settings.db").string(),
      "--seconds", "60"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string video = "SDL_VIDEODRIVER=offscreen", audio = "SDL_AUDIODRIVER=dummy",
              renderer = "SDL_RENDER_DRIVER=software", framebuffer = "SDL_FRAMEBUFFER_ACCELERATION=0";
  // These four replace the whole environment: the game inherits no variable from the test.
  char* envp[] = {video.data(), audio.data(), renderer.data(), framebuffer.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp), 0);
  posix_spawn_file_actions_destroy(&files);

  const std::string expected = "i m in rotation0\nCar Wheel Hzandle\n";
  auto read_log = [&] {
    std::ifstream in(log);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  bool running = true;
  // Polls for up to 300 * 100 ms = 30 seconds, half of the game's own 60, so the text has to
  // arrive while the game still plays.
  for (int i = 0; i < 300 && running && read_log().find(expected) == std::string::npos; ++i) {
    running = waitpid(pid, nullptr, WNOHANG) == 0;
    usleep(100 * 1000);
  }
  EXPECT_TRUE(running) << "the window run ended before its log was seen";
  // SIGKILL cannot be caught, so nothing gets flushed on the way out; what the file holds was
  // written earlier.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  const std::string text = read_log();
  EXPECT_THAT(text, HasSubstr(expected));
  EXPECT_TRUE(!text.empty() && text.back() == '\n') << text;
}

TEST_F(CommandLine, CheckReportsEveryBrokenScene) {
  const ProcessResult r = run_taxi(base + "--check");
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.output, HasSubstr("scenes/Broken.json: object 'car': CarWheelHandler.motorspeed"));
  EXPECT_THAT(r.output, ::testing::Not(HasSubstr("Pulse.json")));
  // The links with control characters would open nothing: the check names them as the run would.
  EXPECT_THAT(r.output, HasSubstr("project.json: settings.home_rate_us_url: 'https://a.org/x\\ny' holds characters"));
  EXPECT_THAT(r.output, HasSubstr("project.json: settings.home_more_games_url: 'https://a.org/\\x1b]0;owned\\x07' holds"));
  EXPECT_THAT(r.output, ::testing::Not(HasSubstr("home_privacy_url")));
}

// Each bad file of a one-scene project: `--check` names the file and the
// field and exits 2; the game itself reports it and never aborts.
TEST(CheckCommand, NamesTheFileAndFieldOfEveryBadInput) {
  struct Case {
    std::string file;  // under the assets folder
    std::string text;
    std::string says;
    bool scene_refused = false;  // a headless run of the scene stops with status 2 too
  };
  // The closing brace is left off and added where the file is written.
  const std::string project = R"({"first_scene": "Only", "scenes": ["Only"], "sorting_layers": ["Default", "layer1"])";
  // Each object adds two levels, itself and its children list, on top of the outer two: c0 to c126
  // reach 2 + 127 * 2 = 256. The brace of c127 is the first too deep, at column 13 + 127 * 25 +
  // 271 + 1 = 3460, where 271 counts the digits in the ids.
  const std::string deep = R"({"objects": [)" + [] {
    std::string s;
    for (int i = 0; i < 10000; ++i) s += R"({"id": "c)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < 10000; ++i) s += "]}";
    return s;
  }() + "]}";
  // Cases that leave out the fourth value get false: a missing or unreadable sprite leaves the
  // scene playable, and project faults are told apart by file name below. The sprite bytes are
  // given with their length, 16, because they end in a zero byte that a plain literal would lose.
  const Case cases[] = {
      {"scenes/Only.json", R"({"objects": [{"id": "a", "position": [1e400, 0]}]})",
       "scenes/Only.json:1:39: number out of range: 1e400", true},
      {"scenes/Only.json", deep, "scenes/Only.json:1:3460: lists and objects nest deeper than 256 levels", true},
      {"scenes/Only.json", R"({"objects": [{"prefab": "odd", "id": "o", "overrides": {"odd": {"UiRect": {"size": [1, 1]}}}}]})",
       "prefabs/odd.json: object 'odd': components[0]: field 'type' is missing or not a string (instance 'o' in ", true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
       "scenes/Only.json: object 'b': field 'parent': 'a' is already inside 'b' (the parents form a cycle)", true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "scale": [-2147483648, 1]}]})",
       "scenes/Only.json: object 'a': field 'scale': each part must be from -1000 to 1000", true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "components": [{"type": "AnimController", "states":
         {"spin": {"loop": true, "length": 1e-7}}}]}]})",
       "scenes/Only.json: object 'a': AnimController.states: state 'spin': a looping state needs a length of one frame",
       true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "components": [{"type": "SpriteRenderer", "sprite": "ghost"}]}]})",
       "scenes/Only.json: object 'a': SpriteRenderer.sprite: no sprite 'ghost'"},
      {"sprites/bad.svg", std::string("\x13\x9f random bytes\x00", 16),
       "scenes/Only.json: object 'a': SpriteRenderer.sprite: "},
      {"project.json", R"({"first_scene": "Only", "scenes": ["Only"], "settings": "docs/privacy.html"})",
       "project.json: field 'settings': expected an object of named texts, got a string"},
      {"project.json", R"({"first_scene": "Only", "scenes": ["Only"], "physics_step": 1e-300})",
       "project.json: field 'physics_step' must be from 0.0025 to 0.1 seconds"},
      {"project.json", R"({"first_scene": "Only", "scenes": ["Only"], "physics_step": 1e400})",
       "project.json:1:61: number out of range: 1e400"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write(dir.path() / "project.json", project + "}");
    write(dir.path() / "scenes/Only.json", R"({"objects": [{"id": "a", "components": [{"type": "SpriteRenderer", "sprite": "bad"}]}]})");
    write(dir.path() / "prefabs/odd.json", R"({"id": "odd", "components": [7]})");
    write(dir.path() / "sprites/bad.svg", R"(<svg width="4" height="4"></svg>)");
    // Written last, so the case's text replaces the starting file of the same name.
    write(dir.path() / c.file, c.text);
    const std::string base = "--assets " + dir.path().string() + " --settings " + (dir.path() / "s.db").string() + " ";
    const ProcessResult check = run_taxi(base + "--check");
    EXPECT_EQ(check.status, 2) << c.says << "\n" << check.output;
    EXPECT_THAT(check.output, HasSubstr(c.says)) << check.output.substr(0, 2000);
    if (c.file == "sprites/bad.svg") {
      EXPECT_THAT(check.output, HasSubstr("sprites/bad.svg: not an SVG image"));
    }
    const ProcessResult run = run_taxi(base + "--headless --frames 3");
    // The condition binds before the question mark: 2 for a refused scene or a bad project file, 0
    // for the two sprite cases, which play on.
    EXPECT_EQ(run.status, c.scene_refused || c.file == "project.json" ? 2 : 0) << c.says << "\n" << run.output;
    if (c.scene_refused) {
      EXPECT_THAT(run.output, HasSubstr("scene 'Only' has bad data"));
    }
  }
}

}  // namespace
}  // namespace taxi_test
