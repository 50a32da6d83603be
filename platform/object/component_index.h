#pragma once
// The components of the scene by kind, so that a service looking for its few
// cameras, canvases or colliders does not walk every object every frame.
// Entries keep the order a walk over the objects and their components would
// give (object creation order, then the order on the object). The pointers own
// nothing: a gone component stays listed (callers check is_live()) until the
// engine drops it at the end of the frame, before freeing it.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/object/component.h"

namespace engine {

class ComponentIndex {
 public:
  struct Entry {
    Component* component;
    std::uint64_t object_serial;
    std::uint64_t serial;
  };
  using List = std::vector<Entry>;

  void add(Component& c, const void* kind, std::uint64_t object_serial, std::uint64_t serial);
  // Drops the components that are gone; the engine calls it before freeing them.
  void drop_gone();
  const List& of(const void* kind) const;

  // Whether `a` comes before `b` in the walk over objects and their components.
  static bool before(const Entry& a, const Entry& b) {
    return a.object_serial != b.object_serial ? a.object_serial < b.object_serial : a.serial < b.serial;
  }

 private:
  std::unordered_map<const void*, List> kinds_;
};

// The components of one kind as T*, for range-for.
template <class T>
class KindView {
 public:
  explicit KindView(const ComponentIndex::List& list) : list_(&list) {}
  class iterator {
   public:
    explicit iterator(ComponentIndex::List::const_iterator it) : it_(it) {}
    T* operator*() const { return static_cast<T*>(it_->component); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const iterator&) const = default;

   private:
    ComponentIndex::List::const_iterator it_;
  };
  iterator begin() const { return iterator(list_->begin()); }
  iterator end() const { return iterator(list_->end()); }
  std::size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }

 private:
  const ComponentIndex::List* list_;
};

}  // namespace engine
