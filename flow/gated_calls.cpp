/*
 * Walks every button of the scene's objects and reports each listed call that matches a forbidden
 * operation. Calls held in a gate's on_solved are not looked at, which leaves that route open.
 */
#include "flow/gated_calls.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/ui/ui_button.h"

namespace flow {

void report_direct_calls(const std::string& kind, const std::vector<std::string>& actions, engine::CheckReport& r) {
  for (const engine::SceneObject* o : r.objects()) {
    // An object may carry several buttons, so all are read.
    for (const engine::UiButton* b : o->get_all<engine::UiButton>()) {
      const std::pair<const char*, const std::vector<engine::ActionCall>*> lists[] = {
          {"on_click", &b->on_click}, {"on_press", &b->on_press}, {"on_release", &b->on_release}};
      for (const auto& [field, calls] : lists) {
        for (const engine::ActionCall& call : *calls) {
          // Kind and action must both match; each match gets its own report.
          if (call.component != kind || std::find(actions.begin(), actions.end(), call.action) == actions.end()) {
            continue;
          }
          r.fail_scene("object '" + o->data_id() + "': UiButton." + field + ": calls " + kind + "." + call.action +
                       " directly; a grown-up's link or consent goes through an AdultGate (its on_solved)");
        }
      }
    }
  }
}

}  // namespace flow
