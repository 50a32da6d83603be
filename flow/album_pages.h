#pragma once
// The sticker album: the stickers kept in the settings store, the newest
// first, eight to a page. Each frame shows its sticker's place, with the taxi
// and the customer over it and its trip's weather in a corner; the arrows turn the pages, and so does a swipe
// across the album. An arrow shows only when there is a page that way.

#include <string>
#include <vector>

#include "flow/sticker_book.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"

namespace engine {
class AudioSource;
}

class AlbumPages : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<AlbumPages>& t);

  // Per frame of a page: the frame (its AudioSource plays at a press) and its three pictures (the taxi a ChosenTaxi).
  engine::RefList<engine::SceneObject> listofframe;
  engine::RefList<engine::SceneObject> listofplacepic;
  engine::RefList<engine::SceneObject> listoftaxipic;
  engine::RefList<engine::SceneObject> listofcustomerpic;
  engine::ValueList<std::string> listofplace;     // no place, then the map's six places
  // The three figures of no place and their greeting, as the scene lists them; what a sticker
  // draws and says comes from the customer cast (scenes/customer_cast.h), which has the same three.
  engine::ValueList<std::string> listofcustomer;  // three
  engine::ValueList<std::string> listofgreeting;  // three
  // Per frame, the badge of its trip's weather, and the four badges (sunny, rain, snow, evening).
  engine::RefList<engine::SceneObject> listofweatherpic;
  engine::ValueList<std::string> listofweather;
  std::string empty_sound = "pop";
  engine::Ref<engine::SceneObject> previous;  // the arrows
  engine::Ref<engine::SceneObject> next;
  engine::Ref<engine::AudioSource> turn_sound;
  float swipe = 1.5f;  // world units a finger travels sideways to turn a page

  void on_first_frame() override;  // after the stickers' taxis have dressed as the chosen one
  void on_pointer_pressed() override;
  void on_pointer_released() override;

  void next_page();
  void previous_page();
  int page() const { return page_; }
  int pages() const;

 private:
  void show_page();
  void turn(int by);
  std::vector<flow::Sticker> shown_;
  int stickers_ = 0;
  int page_ = 0;
  engine::Vec2 pressed_at_;
};
