#pragma once
// Ordered lists filled from scene data, with checked access: an index past the
// end or an element that is gone stops the handler with a StepFailure that
// names the list and the index.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/object/ref.h"

namespace engine {

class ListLabel {
 public:
  void set_label(std::string label) { label_ = std::move(label); }
  const std::string& label() const { return label_; }

 protected:
  [[noreturn]] void fail_missing(std::size_t index) const {
    throw StepFailure((label_.empty() ? std::string("list") : label_) + "[" + std::to_string(index) +
                      "] is missing");
  }

 private:
  std::string label_;
};

class RefListBase : public ListLabel {
 public:
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  void push_entity(Entity* e) { items_.emplace_back(e); }
  Entity* entity_at(std::size_t i) const { return i < items_.size() ? items_[i].entity() : nullptr; }

 protected:
  std::vector<RefBase> items_;
};

template <class T>
class RefList : public RefListBase {
 public:
  void push_back(T* t) { push_entity(t); }
  // Checked access by index.
  T& at(std::size_t i) const {
    T* t = static_cast<T*>(entity_at(i));
    if (!t) fail_missing(i);
    return *t;
  }
  T& operator[](std::size_t i) const { return at(i); }
  // The element or null, for lists whose gaps are allowed.
  T* get(std::size_t i) const { return static_cast<T*>(entity_at(i)); }

  // Walks first to last; reaching a missing element stops the handler there.
  class Iterator {
   public:
    Iterator(const RefList* list, std::size_t i) : list_(list), i_(i) {}
    T& operator*() const { return list_->at(i_); }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    const RefList* list_;
    std::size_t i_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }
};

// A list of plain values (2D vectors, floats, strings) with checked access.
template <class T>
class ValueList : public ListLabel {
 public:
  ValueList() = default;
  ValueList(std::initializer_list<T> v) : items_(v) {}
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& at(std::size_t i) const {
    if (i >= items_.size()) fail_missing(i);
    return items_[i];
  }
  const T& operator[](std::size_t i) const { return at(i); }
  void push_back(T v) { items_.push_back(std::move(v)); }
  void clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& values() { return items_; }

 private:
  std::vector<T> items_;
};

// A checked index from a signed value: negative indices are missing too.
inline std::size_t list_index(long long i) {
  return i < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(i);
}

}  // namespace engine
