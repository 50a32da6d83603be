#pragma once
// The grown-ups' check in front of every link and of the consent: a
// full-screen panel that asks, in words only, for four digits to be tapped
// on its keys ("tap seven, then two, then nine, then four"). A right answer
// hides the panel and lets the asking gate run its calls; a wrong digit
// costs one of three tries and asks again; after the third the panel closes.
// The close key and the back key close it too; nothing else changes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/ui/ui_text.h"
#include "shared/run_state.h"

class AdultCheck : public engine::Component {
 public:
  static constexpr int kDigits = 4;
  static constexpr int kTries = 3;

  static void describe(engine::TypeBuilder<AdultCheck>& t);
  // The check's own stream of draws, so that the game's one random source
  // and everything drawn from it stay as they are. The window seeds it from
  // the clock, a headless run from its seed.
  static void reseed(std::uint64_t seed) { run_state.adult_check.draws.reseed(seed); }

  engine::Ref<engine::UiText> question;  // the instruction, in words
  engine::Ref<engine::UiText> entered;   // may be unset: one mark per digit tapped

  // Shows the panel with a new question for the asking component (a gate);
  // solving it runs `on_solved`, unless the asker is gone by then.
  void ask(engine::Component& asker, std::function<void()> on_solved);
  bool is_open() const;
  // The back key was taken by this check in the current frame.
  bool took_back_key() const;
  // The component that asked, while the check is up.
  engine::Component* asking() const;
  const std::vector<int>& answer() const { return answer_; }
  int tries_left() const { return tries_left_; }

  void key_fun(int digit);
  void close_fun();

  void on_frame() override;

 private:
  void new_question();
  void show_progress();

  engine::Ref<engine::Component> asking_;
  std::function<void()> on_solved_;
  std::vector<int> answer_;
  std::size_t typed_ = 0;
  int tries_left_ = 0;
  std::int64_t back_taken_at_ = -1;
};

// The digit's word as the question writes it: 1 "one" to 9 "nine".
const char* digit_word(int digit);
// The question for an answer: "tap seven, then two, then nine, then four".
std::string question_for(const std::vector<int>& answer);
