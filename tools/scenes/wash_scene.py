"""The wash \"Scene3\": cars, tools, every counting target and the bar, wired step by step.

Scene data is authored here; run the script after a change (the tests compare its output with the shipped files)."""
import os
import json, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cars import press_box
from scene_helpers import ROOT, backdrop_edges, open_curtain, trip_surprises, with_hold_cue

def fmt(v, ind=0):
    c = json.dumps(v, separators=(", ", ": "))
    if len(c) + ind <= 116 or not isinstance(v, (dict, list)) or not v:
        return c
    pad = " " * (ind + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + fmt(x, ind + 2) for x in v) + "\n" + " " * ind + "]"
    return "{" + ", ".join(("\n" + pad if isinstance(x, (dict, list)) and len(json.dumps(x)) > 40 else "") + json.dumps(k) + ": " + fmt(x, ind + 2) for k, x in v.items()) + "}"

def sr(sprite, order=0, layer=None, **kw):
    c = {"type": "SpriteRenderer", "sprite": sprite, "order": order}
    if layer: c["sorting_layer"] = layer
    c.update(kw)
    return c

def audio(clip, **kw):
    c = {"type": "AudioSource", "clip": clip}
    c.update(kw)
    return c

CAR_Y = -1.0
cars = [  # front, rear, logo, logo scale, shadow, shadow scale (docs/art.md)
    ((1.25, -0.69), (-1.25, -0.69), (-0.05, 1.18), 0.9, (0.00, -1.26), 1.1),
    ((1.00, -1.00), (-1.00, -1.00), (0.00, 1.25), 0.8, (0.00, -1.51), 0.95),
    ((1.70, -0.53), (-1.70, -0.53), (-0.05, 0.99), 0.8, (0.00, -1.01), 1.25),
    ((1.15, -1.20), (-1.15, -1.20), (-0.40, 1.67), 0.9, (0.00, -1.75), 1.0),
    ((1.10, -0.71), (-1.05, -0.71), (-0.18, 1.31), 0.7, (0.05, -1.31), 0.95),
    ((1.35, -0.80), (-1.35, -0.80), (0.48, 1.26), 0.75, (0.00, -1.42), 1.15),
    ((1.55, -1.10), (-1.50, -1.10), (0.00, 1.56), 0.9, (0.00, -1.62), 1.2),
    ((1.45, -0.43), (-1.40, -0.43), (-0.14, 0.95), 0.7, (0.00, -0.91), 1.15),
    ((1.35, -0.78), (-1.05, -0.78), (-0.30, 1.51), 0.8, (0.15, -1.41), 1.1),
]

objs = []
# The back key leaves for the map, as every service scene of the journey does.
objs.append({"id": "back_key", "name": "BackKey", "components": [{"type": "BackKey", "scene_name": "GameSelection"}]})
objs.append({"id": "camera", "name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]})
objs.append({"id": "background", "name": "Background", "components": [sr("backgrounds/wash_bay", 0, "Background")],
             "children": backdrop_edges("backgrounds/wash_bay", sorting_layer="Background", order=0)})
# The tiled wall answers a press where nothing in front takes it, on every screen shape: sparkles at the finger.
objs.append({"id": "scenery", "name": "Scenery",
             "components": [{"type": "BoxCollider", "size": [25.2, 14.4, 1]}, audio("pop"),
                            {"type": "SceneryTap", "sparkle": "scenery_sparkle"}]})
objs.append({"id": "scenery_sparkle", "name": "ScenerySparkle",
             "components": [{"type": "ParticleEmitter", "burst": 10, "rate": 0, "duration": 0.1, "lifetime": 0.6,
                             "speed": 2.5, "size": 0.4, "loop": False, "sprite": "wash/sparkle", "sorting_layer": "UI"}]})
# The wet floor of the bay splashes under a finger; behind the car, the mud and every tool.
objs.append({"id": "floor", "name": "Floor", "position": [0, -4.0],
             "components": [{"type": "BoxCollider", "size": [19.2, 2.8, 1]}, audio("splash"),
                            {"type": "SceneryTap", "sparkle": "floor_splash"}]})
objs.append({"id": "floor_splash", "name": "FloorSplash",
             "components": [{"type": "ParticleEmitter", "burst": 8, "rate": 0, "duration": 0.1, "lifetime": 0.5,
                             "speed": 3, "angle": 90, "spread": 60, "size": 0.3, "loop": False,
                             "sprite": "wash/water_drop", "sorting_layer": "UI"}]})

# The nine taxis; Scene3 shows the chosen one.
car_list = []
for i, (f, r, l, ls, s, ss) in enumerate(cars):
    car_list.append({"prefab": "wash_car", "id": f"car{i}", "name": f"Car{i}", "position": [0, CAR_Y],
                     "overrides": {
                         "wash_car": {"BoxCollider": dict(zip(("center", "size"), press_box(i))),
                                      # The honk wiggles the roof sign; the spots on the body stay put.
                                      "PressAnswer": {"look": f"car{i}/logo", "squish": [1.3, 0.75]}},
                         "body": {"SpriteRenderer": {"sprite": f"cars/body_{i}"}},
                         "front": {"position": list(f), "SpriteRenderer": {"sprite": f"cars/tyre_{i}"}},
                         "rear": {"position": list(r), "SpriteRenderer": {"sprite": f"cars/tyre_{i}"}},
                         "logo": {"position": list(l), "scale": [ls, ls]},
                         "shadow": {"position": list(s), "scale": [ss, ss]}}})
objs.append({"id": "cars", "name": "Cars", "children": car_list})

# Floor mud: it stays until the hose, the sponge or the shower washes it off.
def puddle(iid, name, pos, scale):
    return {"id": iid, "name": name, "position": pos,
            "components": [{"type": "BoxCollider", "size": [round(2.6 * scale[0], 3), round(1.8 * scale[1], 3), 1]},
                           {"type": "PressAnswer", "sound": "splash", "squish": [1.1, 0.85], "look": f"{iid}_look"}] +
                          [{"type": "TriggerScript", "parent_name": name, "child_name": t, "count": 0,
                            "listofbc_false": [iid], "obj_false": [f"{iid}_look"]} for t in ("Hose", "Sponge", "Shower")],
            "children": [{"id": f"{iid}_look", "scale": scale, "components": [sr("wash/mud_patch", 1)]}]}
objs.append(puddle("puddle_a", "MudPuddleA", [-4.4, -3.7], [0.8, 0.35]))
objs.append(puddle("puddle_b", "MudPuddleB", [4.2, -3.9], [0.7, 0.3]))

praise = [{"id": f"praise{i}", "name": f"Praise{i}", "components": [audio(f"praise_{i}")]} for i in range(10)]
objs.append({"id": "praise", "name": "Praise", "children": praise})

def spot(prefab, iid, name, pos, extra=None):
    o = {"prefab": prefab, "id": iid, "name": name, "position": [round(pos[0], 3), round(pos[1], 3)],
         "overrides": {prefab: {"TriggerScript": {"parent_name": name}}}}
    if extra:
        o["overrides"][prefab]["TriggerScript"].update(extra)
    return o

# 0 to 2: two mud patches for the hose.
mud = [(-1.2, CAR_Y + 0.2), (1.3, CAR_Y - 0.25)]
objs.append({"id": "mud", "name": "MudPatches",
             "children": [spot("wash_mud_patch", f"mud{i}", f"Mud{i}", p) for i, p in enumerate(mud)]})

# 3 to 16: thirteen dirt spots for the sponge.
dirt = [(x, CAR_Y + 0.6) for x in (-1.8, -0.6, 0.6, 1.8)] + \
       [(x, CAR_Y) for x in (-2.4, -1.2, 0.0, 1.2, 2.4)] + \
       [(x, CAR_Y - 0.6) for x in (-1.8, -0.6, 0.6, 1.8)]
assert len(dirt) == 13
# Mud splashed all over the body from the start, so that the hose and then the
# sponge only ever take dirt away; each splash lies a little askew.
def splash(i, p):
    o = spot("wash_dirt_spot", f"dirt{i}", f"Dirt{i}", p)
    o["overrides"]["look"] = {"position": [round(0.09 * ((i * 7) % 5 - 2), 3), round(0.06 * ((i * 3) % 5 - 2), 3)],
                              "rotation": (i * 47) % 360 - 180, "scale": [0.7 + 0.1 * (i % 4), 0.7 + 0.1 * (i % 4)]}
    return o
objs.append({"id": "dirt", "name": "DirtSpots", "children": [splash(i, p) for i, p in enumerate(dirt)]})

# 18 to 56: 38 foam spots in 26 columns; 58 to 84: one water spot per column
# rinses that column's foam.
cols = [-2.75 + 0.22 * i for i in range(26)]
foam, water = [], []
for i, x in enumerate(cols):
    ys = [CAR_Y + 0.55, CAR_Y - 0.55] if (i % 2 == 1 and i < 24) else [CAR_Y]
    ids = []
    for y in ys:
        k = len(foam)
        foam.append(spot("wash_foam_spot", f"foam{k}", f"Foam{k}", (x, y)))
        ids.append(f"foam{k}/blob")
    water.append(spot("wash_water_spot", f"water{i}", f"Water{i}", (x, CAR_Y), {"obj_false": ids}))
assert len(foam) == 38 and len(water) == 26
objs.append({"id": "foam", "name": "FoamSpots", "children": foam})
# Foam the soap bottle leaves where it is rubbed on the taxi, and the shower and the slider rinse off where they rain.
SOAP_FOAM = [(round(-2.6 + 0.52 * i, 2), CAR_Y + (0.45 if i % 2 else -0.35)) for i in range(11)] + \
            [(round(-2.35 + 0.52 * i, 2), CAR_Y + (-0.35 if i % 2 else 0.45)) for i in range(10)]
soap_foam = [{"id": f"soap_foam{i}", "position": [x, y - CAR_Y], "scale": [0.7, 0.7],
              "components": [sr("wash/foam_blob", 6, enabled=False)]} for i, (x, y) in enumerate(SOAP_FOAM)]
objs.append({"id": "soap_foam", "name": "SoapFoam", "position": [0, CAR_Y], "children": soap_foam,
             "components": [{"type": "ToolMarks", "tool": "soap", "reach": 0.9, "lay": True,
                             "marks": [o["id"] for o in soap_foam]}]})
objs.append({"id": "shower_rinse", "name": "ShowerRinse",
             "components": [{"type": "ToolMarks", "tool": "shower", "reach": 1.0, "lay": False,
                             "marks": [o["id"] for o in soap_foam] + [f"foam{k}/blob" for k in range(38)]},
                            # The slider rides along the top; its rain reaches the taxi 4 units below.
                            {"type": "ToolMarks", "tool": "slider", "offset": [0, -4.0], "reach": 0.9, "lay": False,
                             "marks": [o["id"] for o in soap_foam]}]})
objs.append({"id": "water", "name": "WaterSpots", "children": water})

LEFT = [-7.4, 0.2]
RIGHT = [7.4, 0.2]
PULSE = {"type": "Scale_script", "scale_pos": [1.08, 1.08]}

def hand(iid, name):
    return {"prefab": "wash_hand", "id": iid, "name": name}

# The held tools' hands press the tool and stay pressed while a ring fills: they are held, not tapped.
def hold_hand(iid, name):
    return with_hold_cue({"id": iid, "name": name, "position": [0.35, -1.7],
                          "components": [sr("ui/hand", 12)]}, layer="Default", order=12, lift=(0, -0.3))

def tool(iid, name, sprite, pos, box, drag, active=True, children=(), extra=()):
    o = {"id": iid, "name": name, "position": pos}
    if not active: o["active"] = False
    d = {"type": "Drag", "listofSortingOrder": [iid]}
    d.update(drag)
    o["components"] = [sr(sprite, 10), {"type": "BoxCollider", "size": box + [1]}, d, PULSE] + list(extra)
    o["children"] = list(children)
    return o

# The tools. Their hands point at them and hide while they are held.
objs.append(tool("hose", "Hose", "wash/hose", LEFT, [2.0, 1.8],
                 {"listofhand_false": ["hose_hand"], "listofaudio_false": ["hose"], "listofparticle": ["hose_spray"]},
                 children=[hand("hose_hand", "HoseHand"),
                           {"id": "hose_spray", "name": "HoseSpray", "position": [0.9, 0.5],
                            "components": [{"type": "ParticleEmitter", "rate": 30, "loop": True, "lifetime": 0.6,
                                            "speed": 5, "angle": 0, "spread": 25, "size": 0.25,
                                            "sprite": "wash/water_drop"}]}],
                 extra=[audio("spray", loop=True)]))
objs.append(tool("sponge", "Sponge", "wash/sponge", LEFT, [1.9, 1.5],
                 {"listofhand_false": ["sponge_hand"], "listofaudio_false": ["sponge"]}, active=False,
                 children=[{"prefab": "wash_hand", "id": "sponge_hand", "name": "SpongeHand",
                            "overrides": {"wash_hand": {"AnimController": {"enabled": False}}}}],
                 extra=[audio("scrub", loop=True)]))
objs.append(tool("brush", "FoamBrush", "wash/foam_brush", LEFT, [1.8, 2.0],
                 {"listofhand_false": ["brush_hand"], "listofaudio": ["foam_sound"],
                  "box_center": [0, 0], "box_size": [1.8, 2.0], "box_center2": [0, 0.5], "box_size2": [1.6, 1.0]},
                 active=False, children=[hand("brush_hand", "FoamBrushHand")]))
objs.append({"id": "foam_sound", "name": "FoamSound", "components": [audio("foam")]})

# The slider's hand rides on the slider, so it never points at the empty place the slider left.
objs.append({"id": "slider_group", "name": "WaterSliderPlace", "active": False, "children": [
    {"id": "slider", "name": "WaterSlider", "position": [-7.0, 3.0],
     "components": [sr("wash/water_slider", 10), {"type": "BoxCollider", "size": [2.0, 1.8, 1]},
                    {"type": "DragScript2", "box_center": [0, 0], "box_size": [2.0, 1.8],
                     "box_center2": [0, -4.0], "box_size2": [1.0, 2.0],
                     "listofScale_Stop": ["slider"], "listofaudio_false": ["slider"],
                     "listofparticle_false": ["slider_rain"]},
                    PULSE, audio("spray", loop=True)],
     "children": [{"id": "slider_rain", "name": "SliderRain", "position": [0, -0.8],
                   "components": [{"type": "ParticleEmitter", "rate": 60, "loop": True, "lifetime": 0.7,
                                   "speed": 6, "angle": -90, "spread": 45, "size": 0.25,
                                   "sprite": "wash/water_drop"}]},
                  {"prefab": "wash_hand", "id": "slider_hand", "name": "WaterSliderHand", "position": [0.5, -1.7],
                   "overrides": {"wash_hand": {"AnimController": {"states": {"mainanime0": {"loop": True, "length": 1.0, "tracks": [
                       {"property": "position", "keys": [[0, [0.5, -1.7]], [0.5, [0.5, -1.45]], [1.0, [0.5, -1.7]]]}]}}}}}}]}]})

# P: the shelf of held tools; Scene3 shows it at 16, 56, 84 and 92.
shelf = [
    tool("soap", "SoapBottle", "wash/soap_bottle", [0, 0], [1.5, 2.1],
         {"listofhand_false": ["soap_hand"], "listofaudio_false": ["soap"]},
         children=[hold_hand("soap_hand", "SoapBottleHand")], extra=[audio("bubbles")]),
    tool("shower", "Shower", "wash/shower", [0, 0], [1.8, 2.1],
         {"listofhand_false": ["shower_hand"], "listofaudio_false": ["shower"]}, active=False,
         children=[hold_hand("shower_hand", "ShowerHand")], extra=[audio("splash")]),
    tool("dryer", "Dryer", "wash/dryer", [0, 0], [2.0, 1.9],
         {"listofhand_false": ["dryer_hand"], "listofaudio_false": ["dryer"]}, active=False,
         children=[hold_hand("dryer_hand", "DryerHand")], extra=[audio("whoosh")]),
]
# While the shelf is shown these hands stay down: their tools may linger on
# screen during a held step, but are not the next tool. Every completion's
# rebind of WashShow brings them back.
LINGERING = ["sponge_hand", "slider_hand", "cloth_hand"]
DONE_BEFORE_SHELF = ["sponge", "brush", "slider_group", "cloth"]
objs.append({"id": "shelf", "name": "ToolShelf", "position": RIGHT, "active": False, "children": shelf,
             "components": [{"type": "AnimController", "default_state": "shown", "states": {
                 "shown": {"loop": True, "length": 0.5, "tracks": [
                     {"property": "sprite_enabled", "object": h, "keys": [[0, False]]} for h in LINGERING] +
                     # Each showing follows a finished step: its tool (sponge, brush, slider, cloth) leaves.
                     [{"property": "active", "object": t, "keys": [[0, False]]} for t in DONE_BEFORE_SHELF]}}}]})

# 86 to 92: six sparkles for the cloth; 93: the shine spot for the dryer.
sparkles = [(-2.3, CAR_Y + 0.4), (-1.2, CAR_Y - 0.5), (-0.3, CAR_Y + 0.6), (0.6, CAR_Y - 0.6),
            (1.5, CAR_Y + 0.5), (2.4, CAR_Y - 0.4)]
polish = [tool("cloth", "PolishCloth", "wash/polish_cloth", LEFT, [1.8, 1.6],
               {"listofhand_false": ["cloth_hand"], "listofaudio_false": ["cloth"]},
               children=[hand("cloth_hand", "PolishClothHand")], extra=[audio("sparkle")])]
polish += [spot("wash_sparkle", f"sparkle{i}", f"Sparkle{i}", p) for i, p in enumerate(sparkles)]
polish.append({"id": "shine", "name": "ShineSpot", "position": [0.15, CAR_Y],
               "components": [{"type": "BoxCollider", "size": [0.9, 0.9, 1]},
                              {"type": "PressAnswer", "sound": "sparkle", "squish": [1.2, 1.2], "look": "shine_look"},
                              {"type": "ParticleEmitter", "burst": 16, "rate": 0, "duration": 0.2, "lifetime": 0.9,
                               "speed": 3, "size": 0.35, "sprite": "wash/sparkle"},
                              {"type": "TriggerScript", "parent_name": "ShineSpot", "child_name": "Dryer", "count": 1,
                               "listofbc_false": ["shine"], "listofalpha_sp": ["shine_look"], "listofpart": ["shine"],
                               "listofaudio_appre": [f"praise{i}" for i in range(10)]}],
               "children": [{"id": "shine_look", "name": "ShineLook",
                             "components": [sr("wash/shine_spot", 7, color=[1, 1, 1, 0.4])]}]})
objs.append({"id": "polish", "name": "PolishPhase", "active": False, "children": polish})

# The held steps: one area on the taxi, one target per held tool.
def hold(tool_name, fx, sound):
    return {"type": "TriggerScriptExtra", "parent_name": "CarHold", "child_name": tool_name, "barflag": True,
            "waittime": 2.0, "listofparticle_false": [fx], "listofaudio": [sound]}
def fx(iid, name, sprite, pos, sound, **kw):
    e = {"type": "ParticleEmitter", "rate": 25, "loop": True, "lifetime": 1.0, "speed": 1.5, "size": 0.4,
         "sprite": sprite}
    e.update(kw)
    return {"id": iid, "name": name, "position": pos, "components": [e, audio(sound, loop=True)]}
objs.append(fx("soap_fx", "SoapBubbles", "wash/bubbles", [0, CAR_Y + 0.5], "bubbles", loop=True))
objs.append(fx("shower_fx", "ShowerRain", "wash/water_drop", [0, CAR_Y + 2.0], "spray", angle=-90, spread=40, speed=4))
objs.append(fx("dryer_fx", "DryerAir", "wash/sparkle", [0, CAR_Y], "whoosh", size=0.3))
objs[-3]["components"][1]["loop"] = False
objs[-1]["components"][1]["loop"] = False
# Listed right after the cars, so that it lies behind the mud and the spots for a press.
objs.insert(next(i for i, o in enumerate(objs) if o["id"] == "cars") + 1,
            {"id": "car_hold", "name": "CarHold", "position": [0, CAR_Y],
             "components": [{"type": "BoxCollider", "size": [6.0, 2.6, 1]},
                            hold("SoapBottle", "soap_fx", "soap_fx"),
                            hold("Shower", "shower_fx", "shower_fx"),
                            hold("Dryer", "dryer_fx", "dryer_fx"),
                            # The hold volume lies over the taxi and takes the presses there: it honks, with sparkles.
                            audio("horn"), {"type": "SceneryTap", "sparkle": "scenery_sparkle"}]})

# The finale: the taxi gleams, stars fly, cheers; then on to the repair.
gleam = [{"id": f"gleam{i}", "position": p, "components": [sr("wash/shine_spot", 8), {"type": "Scale_script", "scale_pos": [1.3, 1.3]}]}
         for i, p in enumerate([(-2.2, 0.5), (-0.6, -0.4), (1.0, 0.6), (2.3, -0.3), (0.2, -1.2)])]
objs.append({"id": "gleam", "name": "Gleam", "position": [0, CAR_Y], "active": False, "children": gleam})
objs.append({"id": "finale_stars", "name": "FinaleStars", "position": [0, 1.0],
             "components": [{"type": "ParticleEmitter", "burst": 40, "rate": 10, "duration": 1.5, "lifetime": 1.6,
                             "speed": 5, "size": 0.5, "sprite": "ui/star", "sorting_layer": "UI"},
                            audio("cheer")]})
objs.append({"id": "finale_sparkle", "name": "FinaleSparkle", "position": [0, CAR_Y],
             "components": [{"type": "ParticleEmitter", "burst": 20, "rate": 20, "duration": 2.0, "lifetime": 1.0,
                             "speed": 2, "size": 0.4, "sprite": "wash/sparkle"},
                            audio("fanfare")]})
# A star pops at the end of the bar when a held step is done. Its rebind also
# puts the dryer back on its shelf with its hand, should it have been hidden
# while held.
objs.append({"id": "show", "name": "WashShow", "position": [3.7, 4.5],
             "components": [
                 sr("ui/star", 2, "UI", enabled=False), audio("ding"),
                 {"type": "EventFun", "scene_name": "Scene2"},
                 {"type": "AnimController", "enabled": False, "states": {
                     "mainanime0": {"length": 1.0,
                                    "tracks": [{"property": "sprite_enabled", "keys": [[0, True], [0.9, False]]},
                                               {"property": "scale", "keys": [[0, [0.3, 0.3]], [0.25, [1.3, 1.3]], [0.5, [1, 1]]]},
                                               {"property": "position", "object": "dryer", "keys": [[0, [0, 0]]]},
                                               {"property": "sprite_enabled", "object": "dryer_hand", "keys": [[0, True]]},
                                               # The shelf sends the cloth off with the other finished tools;
                                               # it comes back with its own phase (its group hides it until then).
                                               {"property": "active", "object": "cloth", "keys": [[0, True]]}] +
                                              [{"property": "sprite_enabled", "object": h, "keys": [[0, True]]} for h in LINGERING],
                                    "events": [{"time": 0, "component": "AudioSource", "action": "play"}]},
                     "mainanime1": {"length": 2.0,
                                    "tracks": [{"property": "sprite_enabled", "keys": [[0, True]]},
                                               {"property": "position", "keys": [[0, [3.7, 4.5]], [0.6, [0, 2.6]]]},
                                               {"property": "scale", "keys": [[0, [0.3, 0.3]], [0.6, [2.2, 2.2]], [1.0, [1.8, 1.8]]]},
                                               {"property": "active", "object": "gleam", "keys": [[0, True]]}],
                                    "events": [{"time": 1.5, "component": "EventFun", "action": "nxt_fun"}]}}}]})

# The wash bar, at the top of the screen.
objs.append({"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "bar_frame", "name": "BarFrame", "position": [0, 450],
     "components": [{"type": "UiRect", "size": [640, 100], "anchor": [0, 1]}, {"type": "UiImage", "sprite": "wash/bar_frame"},
                    {"type": "CardAnswer"}, audio("pop")],
     "children": [{"id": "bar_fill", "name": "BarFill",
                   "components": [{"type": "UiRect", "size": [596, 52]},
                                  {"type": "UiImage", "sprite": "wash/bar_fill", "fill_method": "horizontal",
                                   "fill_amount": 0}]}]}]})
objs.append({"id": "bar", "name": "WashBar", "components": [{
    "type": "barObj", "bar": "bar_fill",
    "listofsoap": [f"foam{k}" for k in range(38)],
    "listofwater": [f"water{i}" for i in range(26)],
    "listofthings": ["shelf", "shower", "brush", "soap", "slider_group", "dryer", "polish", "bar_frame", "sponge",
                     "show", "finale_stars", "finale_sparkle"]}]})
objs.append({"id": "wash", "name": "Wash", "components": [{
    "type": "Scene3",
    "listofcar": [f"car{i}" for i in range(9)],
    "listoftool": ["hose", "sponge"],
    "listofdirtObj": ["mud", "dirt"],
    "listofdirt3": ["brush_hand"],
    # At 3 the hose's hand and mud go with the hose; the floor's mud waits to be washed.
    "listofthings": ["shelf", "hose_hand", "mud0/look", "background", "sponge_hand", "mud", "foam_sound"]}]})

# A quiet spell of 20 s brings one prompt to the tool of the phase, unless its own hand shows.
TOOLS = ["hose", "sponge", "soap", "brush", "shower", "slider", "dryer", "cloth"]
objs.append({"id": "idle", "name": "IdlePrompt",
             "components": [{"type": "IdlePrompt", "hand": "idle_hand", "listoftargets": TOOLS,
                             "listofhands": [t + "_hand" for t in TOOLS], "hint": "idle"},
                            {"type": "AudioSource", "clip": "hint_wash"}]})
objs.append({"id": "idle_hand", "name": "IdleHand", "active": False,
             "components": [sr("ui/hand", 20, "UI"), {"type": "Scale_script", "scale_pos": [1.1, 1.1]}]})

# A tool its step hides while still held leaves its picture under the finger until the finger lifts.
objs.append({"id": "stand_in", "name": "HeldToolStandIn",
             "components": [sr("wash/soap_bottle", 10, "layer1", enabled=False), audio("pop"),
                            {"type": "HeldToolStandIn", "tools": TOOLS}]})

# Eight stars under the bar, one for each tool's step: each lights with a pop as its step ends.
STEP_ENDS = [3, 17, 18, 57, 58, 85, 86, 93]  # hose, sponge, soap, brush, shower, slider, dryer, cloth
stars = [{"id": f"step_star{i}", "name": f"StepStar{i}", "position": [round(-2.8 + 0.8 * i, 2), 0], "scale": [0.5, 0.5],
          "components": [sr("ui/star_empty", 1), {"type": "BoxCollider", "size": [1.4, 1.4, 1]},
                         {"type": "PressAnswer", "sound": "sparkle", "squish": [1.2, 1.2]}]} for i in range(8)]
objs.append({"id": "step_stars", "name": "StepStars", "position": [0, 3.72], "children": stars,
             "components": [audio("sparkle"),
                            {"type": "StepStars", "stars": [s["id"] for s in stars], "steps": STEP_ENDS,
                             "lit_sprite": "ui/star"}]})
objs += trip_surprises('Scene3')
objs.append(open_curtain())

out = "{\"objects\": [\n" + ",\n".join("  " + fmt(o, 2) for o in objs) + "\n]}\n"
open(os.path.join(ROOT, "scenes", "Scene3.json"), "w").write(out.replace(", \n", ",\n"))
