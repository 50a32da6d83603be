#include "interaction/interaction_types.h"

#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "interaction/event_fun.h"
#include "interaction/game_manager.h"
#include "interaction/press_answer.h"
#include "interaction/release_answer.h"
#include "interaction/scale_script.h"
#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "platform/object/type_registry.h"

void register_interaction_types(engine::TypeRegistry& r) {
  r.add<Drag>("Drag");
  r.add<DragScript2>("DragScript2");
  // The step counter, the praise index and the wash bar's values.
  r.add<TriggerScript>("TriggerScript");
  r.add<TriggerScriptExtra>("TriggerScriptExtra");
  // The drag origin record is not a component; only a new run forgets it.
  r.add<EventFun>("EventFun");
  r.add<ReleaseAnswer>("ReleaseAnswer");
  r.add<Scale_script>("Scale_script");
  r.add<PressAnswer>("PressAnswer");
}
