#include "interaction/interaction_types.h"

#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "interaction/event_fun.h"
#include "interaction/game_manager.h"
#include "interaction/press_answer.h"
#include "interaction/release_answer.h"
#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "platform/object/type_registry.h"

void register_interaction_types(engine::TypeRegistry& r) {
  r.add<Drag>("Drag");
  r.add<DragScript2>("DragScript2");
  r.add<TriggerScript>("TriggerScript");
  r.add_shared_reset(&TriggerScript::reset_shared);
  r.add<TriggerScriptExtra>("TriggerScriptExtra");
  r.add_shared_reset(&TriggerScriptExtra::reset_shared);
  // The drag origin record is not a component; only a new run forgets it.
  r.add_shared_reset(&GameManager::reset_shared);
  r.add<EventFun>("EventFun");
  r.add<ReleaseAnswer>("ReleaseAnswer");
  r.add<PressAnswer>("PressAnswer");
  r.add_shared_reset(&EventFun::reset_shared);
}
