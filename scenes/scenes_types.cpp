#include "scenes/scenes_types.h"

#include "platform/object/type_registry.h"
#include "scenes/bar_obj.h"
#include "scenes/car_wheel_handler.h"
#include "scenes/scale_script.h"

void register_scenes_types(engine::TypeRegistry& r) {
  r.add<Scale_script>("Scale_script");
  r.add<barObj>("barObj");
  r.add_shared_reset(&barObj::reset_shared);
  r.add<CarWheelHandler>("CarWheelHandler");
  r.add_shared_reset(&CarWheelHandler::reset_shared);
}
