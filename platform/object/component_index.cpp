#include "platform/object/component_index.h"

#include <algorithm>

namespace engine {

void ComponentIndex::add(Component& c, const void* kind, std::uint64_t object_serial, std::uint64_t serial) {
  List& list = kinds_[kind];
  const Entry e{&c, object_serial, serial};
  if (list.empty() || before(list.back(), e)) {
    list.push_back(e);  // the usual case: a new object's component
    return;
  }
  // Added later to an older object: its place in the walk order.
  list.insert(std::upper_bound(list.begin(), list.end(), e, before), e);
}

void ComponentIndex::drop_gone() {
  for (auto& [kind, list] : kinds_) {
    std::erase_if(list, [](const Entry& e) { return e.component->is_gone(); });
  }
}

const ComponentIndex::List& ComponentIndex::of(const void* kind) const {
  static const List kNone;
  const auto it = kinds_.find(kind);
  return it == kinds_.end() ? kNone : it->second;
}

}  // namespace engine
