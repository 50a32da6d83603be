/*
 * Runs one question at a time on a panel that shows and hides by switching its object on and off.
 * ask stores the asker and its callback, key_fun compares each tap with the next digit, and every
 * way out goes through close_fun, which clears that state. The callback runs only after the last
 * right digit.
 */
#include "flow/adult_check.h"

#include <array>

#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"

void AdultCheck::describe(engine::TypeBuilder<AdultCheck>& t) {
  t.field("question", &AdultCheck::question);
  t.field("entered", &AdultCheck::entered);
  t.action("key_fun", &AdultCheck::key_fun);
  t.action("close_fun", &AdultCheck::close_fun);
  t.require_set(&AdultCheck::question);
}

const char* digit_word(int digit) {
  static constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                         "five", "six", "seven", "eight", "nine"};
  return digit >= 0 && digit <= 9 ? kWords[static_cast<std::size_t>(digit)] : "?";
}

std::string question_for(const std::vector<int>& answer) {
  std::string out = "For grown-ups: tap";
  for (std::size_t i = 0; i < answer.size(); ++i) {
    out += i == 0 ? " " : ", then ";
    out += digit_word(answer[i]);
  }
  return out;
}

bool AdultCheck::is_open() const { return !is_gone() && object().is_active_in_hierarchy(); }

engine::Component* AdultCheck::asking() const { return asking_.get(); }

bool AdultCheck::took_back_key() const { return back_taken_at_ == engine().clock().frame(); }

// A call while the panel is open is dropped, so the first asker keeps its question and callback.
void AdultCheck::ask(engine::Component& asker, std::function<void()> on_solved) {
  if (is_open()) return;
  asking_ = &asker;
  on_solved_ = std::move(on_solved);
  tries_left_ = kTries;
  new_question();
  object().set_active(true);
}

// Leaves tries_left_ alone, so a wrong tap brings new digits but not new tries.
void AdultCheck::new_question() {
  answer_.clear();
  for (int i = 0; i < kDigits; ++i) answer_.push_back(run_state.adult_check.draws.range(1, 9));
  typed_ = 0;
  question->text = question_for(answer_);
  show_progress();
}

void AdultCheck::show_progress() {
  if (!entered) return;
  std::string marks;
  // With two of four digits tapped this gives "* * _ _".
  for (std::size_t i = 0; i < answer_.size(); ++i) marks += std::string(i ? " " : "") + (i < typed_ ? "*" : "_");
  entered->text = marks;
}

void AdultCheck::key_fun(int digit) {
  if (!is_open() || answer_.empty()) return;
  if (digit != answer_[typed_]) {
    if (--tries_left_ <= 0) {
      close_fun();
    } else {
      new_question();
    }
    return;
  }
  ++typed_;
  show_progress();
  if (typed_ < answer_.size()) return;
  // Closed first, so that what the gate opens finds the game as it was.
  const bool asker_here = asking_.is_set();
  // Moved out before close_fun clears it, or there would be nothing left to call.
  const std::function<void()> solved = std::move(on_solved_);
  close_fun();
  if (asker_here && solved) solved();
}

void AdultCheck::close_fun() {
  asking_ = nullptr;
  on_solved_ = nullptr;
  answer_.clear();
  typed_ = 0;
  object().set_active(false);
}

void AdultCheck::on_frame() {
  if (!is_open() || !engine::pointer(engine()).back_released()) return;
  // Outlasts the close, so took_back_key stays true for the rest of this frame although is_open is
  // already false.
  back_taken_at_ = engine().clock().frame();
  close_fun();
}
