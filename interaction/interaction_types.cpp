#include "interaction/interaction_types.h"

#include "interaction/event_fun.h"
#include "platform/object/type_registry.h"

void register_interaction_types(engine::TypeRegistry& r) {
  r.add<EventFun>("EventFun");
  r.add_shared_reset(&EventFun::reset_shared);
}
