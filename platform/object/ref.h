#pragma once
// Weak handles to scene objects and components. A handle whose target was
// destroyed or removed reads as empty; dereferencing an empty handle is a
// StepFailure, which stops the current handler.

#include <memory>
#include <string>

#include "platform/object/entity.h"
#include "platform/object/step_failure.h"

namespace engine {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Entity* e) { reset(e); }
  void reset(Entity* e = nullptr) {
    if (e) {
      target_ = e->weak_from_this();
    } else {
      target_.reset();
    }
  }
  Entity* entity() const {
    Entity* e = target_.lock().get();  // owner keeps it alive beyond this line
    return (e && !e->is_gone()) ? e : nullptr;
  }
  bool is_set() const { return entity() != nullptr; }
  explicit operator bool() const { return is_set(); }

  // Field name used in failure messages.
  void set_label(std::string label) { label_ = std::move(label); }
  const std::string& label() const { return label_; }

 protected:
  [[noreturn]] void fail_empty() const {
    throw StepFailure("reference '" + (label_.empty() ? std::string("?") : label_) + "' is empty");
  }

 private:
  std::weak_ptr<Entity> target_;
  std::string label_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* t) : RefBase(t) {}  // NOLINT: implicit from a target is the natural use
  T* get() const { return static_cast<T*>(entity()); }
  // Checked access: an empty handle stops the handler.
  T& operator*() const {
    T* t = get();
    if (!t) fail_empty();
    return *t;
  }
  T* operator->() const { return &**this; }
  Ref& operator=(T* t) {
    reset(t);
    return *this;
  }
};

}  // namespace engine
