/*
 * On creation it asks for its object to outlive scene loads and records itself in a static
 * reference, replacing an earlier one.
 */
#include "flow/persistent_holder.h"

#include "platform/object/engine.h"
#include "platform/system/system_service.h"

void PersistentHolder::describe(engine::TypeBuilder<PersistentHolder>& /*t*/) {}

void PersistentHolder::on_created() {
  engine::system_service(engine()).keep_screen_awake(true);
  engine().keep_across_loads(object());
  instance = this;
}
