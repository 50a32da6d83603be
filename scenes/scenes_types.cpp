/*
 * Fills the engine's type registry with the scenes' component classes, pairing each C++ type with
 * the string it is registered under. Its one function creates no component and keeps no state: the
 * result lives wholly in the registry passed in. That registry knows these names from here only
 * once the call has been made, so it has to come before any lookup that relies on them.
 */
#include "scenes/scenes_types.h"

#include "platform/object/type_registry.h"
#include "scenes/bar_obj.h"
#include "scenes/boarding_hold.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/car_wheel_handler.h"
#include "scenes/char_handle.h"
#include "scenes/chosen_taxi.h"
#include "scenes/game_scene.h"
#include "scenes/get_motor_value.h"
#include "scenes/glide_scale_helper.h"
#include "scenes/held_tool_stand_in.h"
#include "scenes/petrol_bar_controller.h"
#include "scenes/position_control.h"
#include "scenes/racing_scene.h"
#include "scenes/random_char.h"
#include "scenes/scene1.h"
#include "scenes/scene2.h"
#include "scenes/scene3.h"
#include "scenes/scenery_tap.h"
#include "scenes/scoller_pos_set.h"
#include "scenes/selection_scene.h"
#include "scenes/stage_landing.h"
#include "scenes/step_stars.h"
#include "scenes/stop_hand.h"
#include "scenes/passenger_hello.h"
#include "scenes/street_look.h"
#include "scenes/hold_cue.h"
#include "scenes/tool_marks.h"
#include "scenes/trip_look.h"
#include "scenes/trip_surprise.h"

// A string is not checked against its class by the compiler, so a typo still builds. Keep the odd
// spellings, such as "ScollerPosSet" and the small b of "barObj", letter for letter. A new
// component needs its header included above as well as its own line here.
void register_scenes_types(engine::TypeRegistry& r) {
  r.add<Scene3>("Scene3");
  r.add<barObj>("barObj");
  r.add<Scene1>("Scene1");
  r.add<Scene2>("Scene2");
  r.add<CarWheelHandler>("CarWheelHandler");
  r.add<PetrolBarController>("PetrolBarController");
  r.add<ScollerPosSet>("ScollerPosSet");
  r.add<SelectionScene>("SelectionScene");
  r.add<GetMotorValue>("GetMotorValue");
  r.add<RacingScene>("RacingScene");
  r.add<RandomChar>("RandomChar");
  r.add<CharHandle>("CharHandle");
  r.add<GameScene>("GameScene");
  r.add<CarTriggerScene>("CarTriggerScene");
  r.add<BoardingHold>("BoardingHold");
  r.add<StopHand>("StopHand");
  r.add<PositionControl>("PositionControl");
  r.add<GlideScaleHelper>("GlideScaleHelper");
  r.add<HeldToolStandIn>("HeldToolStandIn");
  r.add<ToolMarks>("ToolMarks");
  r.add<HoldCue>("HoldCue");
  r.add<StepStars>("StepStars");
  r.add<StageLanding>("StageLanding");
  r.add<SceneryTap>("SceneryTap");
  r.add<ChosenTaxi>("ChosenTaxi");
  r.add<TripLook>("TripLook");
  r.add<TripSurprise>("TripSurprise");
  r.add<StreetLook>("StreetLook");
  r.add<PassengerHello>("PassengerHello");
}
