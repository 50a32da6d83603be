#pragma once
// A scene check: the operations a child must not reach with one tap (the
// links to pages and stores, the consent) are called by no button directly;
// a button asks an AdultGate, and the gate's `on_solved` calls them.

#include <string>
#include <vector>

#include "platform/object/check_report.h"
#include "platform/object/type_builder.h"

namespace flow {

// Reports every UiButton of the scene whose on_click, on_press or on_release
// calls one of `actions` of the component kind `kind`.
void report_direct_calls(const std::string& kind, const std::vector<std::string>& actions, engine::CheckReport& r);

// Registers the check with the kind that owns the operations.
template <class T>
void require_gated(engine::TypeBuilder<T>& t, std::string kind, std::vector<std::string> actions) {
  t.require([kind = std::move(kind), actions = std::move(actions)](const T&, engine::CheckReport& r) {
    report_direct_calls(kind, actions, r);
  });
}

}  // namespace flow
