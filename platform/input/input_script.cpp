/*
 * Turns JSON text into a time-ordered list of events and plays it back against the engine's clock.
 * Both loaders go through parse, which reads the whole list before it builds a script, so one bad
 * event refuses the entire script. feed then moves a cursor through the list and never goes back.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/object/engine.h"
#include "platform/object/json_errors.h"
#include "platform/object/json_read.h"

namespace engine {

namespace {

using nlohmann::json;

[[noreturn]] void bad(const std::string& label, std::size_t i, const std::string& what) {
  throw std::runtime_error(label + ": events[" + std::to_string(i) + "]: " + what);
}

// An object is found by its name: an empty one names nothing, and the event
// would quietly do nothing.
std::string named(std::string name, const char* field) {
  if (name.empty()) throw DataError(std::string(field) + ": needs an object's name, not an empty one");
  return name;
}

ScriptEvent read_event(const json& e) {
  if (!e.is_object()) expected("an object", e);
  ScriptEvent ev;
  // A missing or non-numeric time becomes -1, which the next check refuses. That check is written
  // as a negation so that NaN fails it too.
  ev.time = e.contains("time") && e["time"].is_number() ? read_double(e["time"]) : -1.0;
  if (!(ev.time >= 0.0)) throw DataError("field 'time' must be a number of seconds, 0 or more");
  // Each contains counts as 0 or 1, so an event with both 'call' and 'key' gives 2 and is refused,
  // as is one with none.
  const int kinds = e.contains("call") + e.contains("pointer") + e.contains("key");
  if (kinds != 1) throw DataError("needs exactly one of 'call', 'pointer' or 'key'");
  if (e.contains("call")) {
    // The call's object is found by name when the event is due.
    const json& c = e["call"];
    if (!c.is_object()) throw DataError("field 'call': expected an object, got " + kind_of(c));
    ev.kind = ScriptEvent::Kind::Call;
    auto text = [&](const char* key) {
      // An absent key is read as a JSON null, so it is treated just like a null written in the
      // script.
      return read_as(std::string("call: field '") + key + "'", [&] { return read_string(c.value(key, json())); });
    };
    ev.object = named(text("object"), "call: field 'object'");
    ev.component = text("component");
    ev.action = text("action");
    if (c.contains("arg")) ev.arg = read_as("call: field 'arg'", [&] { return read_int(c["arg"]); });
  } else if (e.contains("pointer")) {
    ev.kind = ScriptEvent::Kind::Pointer;
    const std::string k = e["pointer"].is_string() ? e["pointer"].get<std::string>() : "";
    if (k == "down") {
      ev.pointer.kind = PointerEvent::Kind::Down;
    } else if (k == "move") {
      ev.pointer.kind = PointerEvent::Kind::Move;
    } else if (k == "up") {
      ev.pointer.kind = PointerEvent::Kind::Up;
    } else {
      throw DataError("field 'pointer' must be \"down\", \"move\" or \"up\"");
    }
    // When both are given, 'world' wins and 'object' is not read. An up may have neither: the
    // pointer then lifts where it last was.
    if (e.contains("world")) {
      ev.pointer.world = read_as("field 'world'", [&] { return read_vec2(e["world"]); });
    } else if (e.contains("object")) {
      ev.pointer.object_name =
          named(read_as("field 'object'", [&] { return read_string(e["object"]); }), "field 'object'");
    } else if (ev.pointer.kind != PointerEvent::Kind::Up) {
      throw DataError("a pointer down or move needs 'world' or 'object'");
    }
  } else {
    ev.kind = ScriptEvent::Kind::Back;
    if (e["key"] != "back") throw DataError("field 'key' must be \"back\"");
  }
  return ev;
}

InputScript parse(const json& root, const std::string& label) {
  if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
    throw std::runtime_error(label + ": the file must be an object with a list 'events'");
  }
  std::vector<ScriptEvent> events;
  const json& list = root["events"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      events.push_back(read_guarded([&] { return read_event(list[i]); }));
    } catch (const DataError& e) {
      bad(label, i, e.what());
    }
  }
  // feed stops at the first event not yet due, so order matters. Being stable, the sort keeps a
  // down and an up that share a time in their written order. It runs after reading, so error
  // messages carry the index from the file.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return InputScript(std::move(events));
}

}  // namespace

InputScript InputScript::from_file(const std::filesystem::path& file) {
  return parse(parse_json_file(file), file.string());
}

InputScript InputScript::from_text(std::string_view text, const std::string& label) {
  return parse(parse_json_text(text, label), label);
}

void InputScript::feed(Engine& engine, InputQueue& queue) {
  while (next_ < events_.size() && engine.clock().reached(events_[next_].time)) {
    // The cursor moves on before the event acts, so a call that throws is not repeated by a later
    // feed. With events at 0.5, 0.6 and 2, a clock that has just reached 1 runs the first two and
    // waits at the third.
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::Call: {
        ActionCall call;
        call.find_name = e.object;
        call.component = e.component;
        call.action = e.action;
        call.arg = e.arg;
        engine.invoke(call, nullptr);
        break;
      }
      case ScriptEvent::Kind::Pointer:
        // This only queues the event, so a call listed after it and due in the same feed runs
        // before the pointer reacts.
        queue.push(e.pointer);
        break;
      case ScriptEvent::Kind::Back:
        queue.press_back();
        break;
    }
  }
}

}  // namespace engine
