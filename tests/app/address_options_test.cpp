// The page's address options (`?autoplay=1&car=4`) go through the command
// line's own rules: each address beside the arguments that say the same.

#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"

namespace taxi_test {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(AddressOptions, FollowTheCommandLinesRules) {
  struct Case {
    std::string address;
    std::string args;          // the same options on the command line
    std::string page_error;    // empty: the address is good
    std::string command_error; // what the command line says of the same mistake
  };
  const Case cases[] = {
      {"?autoplay=1&car=4", "--autoplay --car 4", "", ""},
      {"?autoplay=1&car=8&taps=1&seed=7", "--autoplay --car 8 --taps --seed 7", "", ""},
      // The scene's name is the runner's to check, on both sides ("unknown scene 'Nowhere'").
      {"?scene=Nowhere", "--scene Nowhere", "", ""},
      {"?scene=Scene3&frames=30", "--scene Scene3 --frames 30", "", ""},
      // Frames need no scene: the picture holds in the first one.
      {"?frames=5184000", "--frames 5184000", "", ""},
      {"?autoplay=1&car=9", "--autoplay --car 9", "car needs a car number from 0 to 8",
       "--car needs a car number from 0 to 8"},
      {"?autoplay=1&car=-1", "--autoplay --car -1", "car needs a car number from 0 to 8",
       "--car needs a car number from 0 to 8"},
      {"?autoplay=1&car=four", "--autoplay --car four", "car needs a car number from 0 to 8",
       "--car needs a car number from 0 to 8"},
      {"?car=4", "--car 4", "car chooses the autoplay's taxi: give it with autoplay=1",
       "--car chooses the autoplay's taxi: give it with --autoplay"},
      {"?taps=1", "--taps", "taps=1 plays the autoplay by taps alone: give it with autoplay=1",
       "--taps plays the autoplay by taps alone: give it with --autoplay"},
      {"?scene=Scene3&frames=5184001", "--scene Scene3 --frames 5184001",
       "frames needs a whole number from 0 to 5184000 (24 hours of 1/60 s frames)",
       "--frames needs a whole number from 0 to 5184000 (24 hours of 1/60 s frames)"},
      {"?frames=soon", "--frames soon", "frames needs a whole number from 0 to 5184000",
       "--frames needs a whole number from 0 to 5184000"},
      {"?seed=x", "--seed x", "seed needs a whole number", "--seed needs a whole number"},
  };
  for (const Case& c : cases) {
    std::string page_error, command_error;
    const auto page = taxi::parse_address(taxi::query_pairs(c.address), page_error);
    const auto command = taxi::parse_command_line(words(c.args), command_error);
    if (c.page_error.empty()) {
      ASSERT_TRUE(page) << c.address << ": " << page_error;
      ASSERT_TRUE(command) << c.args << ": " << command_error;
      EXPECT_EQ(page->scene, command->scene) << c.address;
      EXPECT_EQ(page->autoplay, command->autoplay) << c.address;
      EXPECT_EQ(page->car, command->car) << c.address;
      EXPECT_EQ(page->taps, command->taps) << c.address;
      EXPECT_EQ(page->seed, command->seed) << c.address;
      // The page's frames hold the picture; the window never closes by itself.
      EXPECT_EQ(page->fixed_frames, command->frames.value_or(0)) << c.address;
      EXPECT_FALSE(page->frames) << c.address;
    } else {
      EXPECT_FALSE(page) << c.address;
      EXPECT_EQ(page_error.substr(0, c.page_error.size()), c.page_error) << c.address << ": " << page_error;
      EXPECT_FALSE(command) << c.args;
      EXPECT_EQ(command_error.substr(0, c.command_error.size()), c.command_error) << c.args << ": " << command_error;
    }
  }
}

// What is the page's alone: a switch is 1 or 0, an empty value is no value,
// names the page does not take are left alone (another site's, the desktop's).
TEST(AddressOptions, TheAddressesOwnWays) {
  struct Case {
    std::string address;
    std::string error;  // empty: good
    std::string scene = "";
    bool autoplay = false;
  };
  const Case cases[] = {
      {"", ""},
      {"?autoplay=0&car=0", "car chooses the autoplay's taxi: give it with autoplay=1"},
      {"?autoplay", "autoplay needs 1 (on) or 0 (off)"},
      {"?autoplay=yes", "autoplay needs 1 (on) or 0 (off)"},
      {"?scene=", "scene needs a value, not an empty one"},
      {"?utm_source=mail&headless=1&settings=/x&scene=Reward", "", "Reward"},
      // Decoded as the browser encodes them; the last of a name counts.
      {"?scene=Car%20Wash+2&autoplay=1", "", "Car Wash 2", true},
      {"?scene=100%&scene=Scene%3", "", "Scene%3"},
      {"?autoplay=1&autoplay=0", "", "", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto page = taxi::parse_address(taxi::query_pairs(c.address), error);
    EXPECT_EQ(error, c.error) << c.address;
    EXPECT_EQ(page.has_value(), c.error.empty()) << c.address;
    if (!page) continue;
    EXPECT_EQ(page->scene, c.scene) << c.address;
    EXPECT_EQ(page->autoplay, c.autoplay) << c.address;
    EXPECT_TRUE(page->settings_file.empty()) << c.address;
    EXPECT_EQ(page->mode, taxi::Options::Mode::Window) << c.address;
  }
}

}  // namespace
}  // namespace taxi_test
