#pragma once
// Everything one run of the game keeps across its scenes: the step counter,
// the chosen car and customer, the bars, the menus' and the sound's states and
// the last-made instance of some components. Each value is one line here with
// its start value; the start of a run puts them all back in one call. The
// components carry them under their own names as static references bound to
// this one state (`TriggerScript::val` is `run_state.trigger_script.val`), so
// a new run value is one more line in its group.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/object/ref.h"
#include "platform/time/random.h"

class barObj;
class CarWheelHandler;
class CoinBar;
class GameManager;
class GameScene;
class GetMotorValue;
class PersistentHolder;
class PolicyControl;
class RacingScene;
class SelectionScene;
namespace engine {
class WheelJoint;
}

struct RunState {
  struct {
    std::int32_t val = 0;         // the step counter
    std::int32_t audiovalue = 7;  // index of the next praise sound
  } trigger_script;
  struct {
    bool barflaghandle = false;  // the first entry of the current bar step has been counted
  } trigger_script_extra;
  struct {
    std::int32_t count = 0;  // the sprites count_fun has revealed
  } event_fun;
  struct {
    std::shared_ptr<GameManager> instance;  // the drag origin record, made on first use
  } game_manager;

  // The wash.
  struct {
    int count = 0;  // the chosen car
  } scene3;
  struct {
    float waittime = 0.0f;  // seconds of contact for a full bar
    float count = 0.0f;     // fill limit
    bool barflag = false;   // the bar may grow
    engine::Ref<barObj> instance;
  } bar_obj;

  // The fuel station.
  struct {
    float count = 0.0f;   // fill limit
    bool barflag = false;  // fuelling
    int carcount = 0;
  } scene1;
  struct {
    float waittime = 0.0f;  // seconds of driving that empty a full gauge
    bool barflag = false;   // the car is being driven
  } petrol_bar_controller;

  // The repair.
  struct {
    int count = 0;  // the chosen car
  } scene2;

  // The car selection and the road.
  struct {
    int count = 0;     // the car on show
    int carvalue = 0;  // the chosen car
    engine::Ref<SelectionScene> instance;
  } selection_scene;
  struct {
    int count = 0;
    int charvalue = 0;  // the customer: 1, 2, 0, 1, ... per build-up
    engine::Ref<RacingScene> instance;
  } racing_scene;
  struct {
    int count = 0;  // the customer it showed last
  } random_char;
  struct {
    int place = -1;  // the map's place of this trip; -1: none (not chosen on the map)
  } place_choice;
  // The trip's weather and time of day, drawn at the map.
  struct {
    int look = 0;  // 0 sunny, 1 rain, 2 snow, 3 evening; sunny until the map draws one
  } trip_look;
  struct {
    // The trip's surprise, drawn on the map (PlaceChoice): a name of
    // kTripSurprises; empty: none (the run never passed the map).
    std::string name;
    bool shown = false;  // it has come on once this trip (logged then)
  } trip_surprise;
  struct {
    int place = -1;      // the place of the trip's customer, kept from the road to the goodbye
    bool named = false;  // the trip's customer has been logged
  } customer_cast;
  struct {
    engine::Ref<engine::WheelJoint> backweel;
    engine::Ref<engine::WheelJoint> frontweel;
    engine::Ref<GetMotorValue> instance;
  } get_motor_value;
  struct {
    engine::Ref<GameScene> instance;
  } game_scene;
  struct {
    engine::Ref<CarWheelHandler> instance;
  } car_wheel_handler;

  // The menus, the sound, the coins and the grown-ups' check.
  struct {
    std::int32_t val = 2;
  } sound_btn;
  struct {
    std::int32_t barvalue = 0;
  } main_menu;
  struct {
    std::int32_t baramount = 0;
    engine::Ref<CoinBar> instance;
  } coin_bar;
  struct {
    engine::Ref<PersistentHolder> instance;  // the newest; nothing reads it
  } persistent_holder;
  struct {
    engine::Ref<PolicyControl> instance;  // declared, never set
  } policy_control;
  struct {
    // The check's own stream of draws (AdultCheck::reseed).
    engine::Random draws{1};
  } adult_check;
};

inline RunState run_state;

// Every value back at its start value, as at the start of a run.
void reset_run_state();
