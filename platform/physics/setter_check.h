#pragma once
// The physics looks at a component only when told it changed, so a field
// written directly instead of through its setter goes unseen. Debug builds
// (and tests that ask) keep a fingerprint of every field the scene data can
// set and name the field whose fingerprint moved without a change being told.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Component;

// One number per field of the component's kind (state fields are left out).
std::vector<std::uint64_t> field_prints(Component& c);

// The name of the first field whose print differs between the two, or empty.
std::string moved_field(const Component& c, const std::vector<std::uint64_t>& before,
                        const std::vector<std::uint64_t>& now);

}  // namespace engine
