// A street's lists give one entry for each of the map's six places, and each
// street's picture exists: the scene check tells a list of another length or
// a missing picture, naming the object and the field, before a child could
// reach the street that would show nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/object/scene_checker.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

const char* const kSix = R"(["streets/house", "streets/school", "streets/park", "streets/shop", "streets/zoo", "streets/beach"])";

std::string backdrop(const std::string& look) {
  return R"({"objects": [{"id": "backdrop", "name": "Backdrop", "components": [
    {"type": "SpriteRenderer", "sprite": "backgrounds/road"}, {"type": "StreetLook", )" + look + R"(}]},
    {"id": "one", "name": "One", "active": false}]})";
}

TEST(StreetLook, ListsOfAnotherLengthAndMissingPicturesAreToldByTheCheck) {
  struct Case {
    std::string look;
    const char* problem;  // empty: none
  };
  const Case cases[] = {
      {std::string(R"("listofsprites": )") + kSix, ""},
      {R"("listofsprites": ["streets/house", "streets/zoo"])", "StreetLook.listofsprites: needs one entry for each"},
      {R"("listofstreets": ["one"])", "StreetLook.listofstreets: needs one entry for each"},
      {R"("listofsprites": ["streets/house", "streets/school", "streets/park", "streets/shop", "streets/zoo", "streets/moon"])",
       "StreetLook.listofsprites[5]: no sprite 'streets/moon'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    TestWorld w;
    w.link_shipped_sprites();
    w.add_scene("Street", backdrop(c.look));
    const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Street");
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], ::testing::HasSubstr("object 'backdrop'"));
    EXPECT_THAT(problems[0], ::testing::HasSubstr(c.problem));
  }
}

}  // namespace
}  // namespace taxi_test
