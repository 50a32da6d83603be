#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/object/engine.h"
#include "platform/object/json_errors.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

bool is_coordinate(const json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) &&
         std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

[[noreturn]] void bad(const std::string& label, std::size_t i, const std::string& what) {
  throw std::runtime_error(label + ": events[" + std::to_string(i) + "]: " + what);
}

InputScript parse(const json& root, const std::string& label) {
  if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
    throw std::runtime_error(label + ": the file must be an object with a list 'events'");
  }
  std::vector<ScriptEvent> events;
  const json& list = root["events"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    if (!e.is_object()) bad(label, i, "expected an object");
    ScriptEvent ev;
    if (!e.contains("time") || !e["time"].is_number() || e["time"].get<double>() < 0) {
      bad(label, i, "field 'time' must be a number of seconds, 0 or more");
    }
    ev.time = e["time"].get<double>();
    const int kinds = e.contains("call") + e.contains("pointer") + e.contains("key");
    if (kinds != 1) bad(label, i, "needs exactly one of 'call', 'pointer' or 'key'");
    if (e.contains("call")) {
      const json& c = e["call"];
      ev.kind = ScriptEvent::Kind::Call;
      for (const char* k : {"object", "component", "action"}) {
        if (!c.contains(k) || !c[k].is_string()) bad(label, i, std::string("call: field '") + k + "' must be a string");
      }
      ev.object = c["object"].get<std::string>();
      ev.component = c["component"].get<std::string>();
      ev.action = c["action"].get<std::string>();
      if (c.contains("arg")) {
        const json& arg = c["arg"];
        if (!arg.is_number_integer() || (arg.is_number_unsigned() && arg.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax)) ||
            (!arg.is_number_unsigned() && (arg.get<std::int64_t>() < kIntMin || arg.get<std::int64_t>() > kIntMax))) {
          bad(label, i, "call: field 'arg' must be a 32-bit integer");
        }
        ev.arg = static_cast<int>(arg.get<std::int64_t>());
      }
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
        bad(label, i, "field 'pointer' must be \"down\", \"move\" or \"up\"");
      }
      if (e.contains("world")) {
        const json& w = e["world"];
        if (!w.is_array() || w.size() != 2 || !is_coordinate(w[0]) || !is_coordinate(w[1])) {
          bad(label, i, "field 'world' must be [x, y], each a number within the range of a float");
        }
        ev.pointer.world = Vec2{w[0].get<float>(), w[1].get<float>()};
      } else if (e.contains("object")) {
        if (!e["object"].is_string()) bad(label, i, "field 'object' must be a string");
        ev.pointer.object_name = e["object"].get<std::string>();
      } else if (ev.pointer.kind != PointerEvent::Kind::Up) {
        bad(label, i, "a pointer down or move needs 'world' or 'object'");
      }
    } else {
      ev.kind = ScriptEvent::Kind::Back;
      if (e["key"] != "back") bad(label, i, "field 'key' must be \"back\"");
    }
    events.push_back(std::move(ev));
  }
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
        queue.push(e.pointer);
        break;
      case ScriptEvent::Kind::Back:
        queue.press_back();
        break;
    }
  }
}

}  // namespace engine
