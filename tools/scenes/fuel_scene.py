"""The fuel station "Scene1" and its car prefab.

Scene data is authored here; run the script after a change (the tests compare its output with the shipped files).
Each car's filler comes from its "filler" entry in tools/car_layout.json; the nozzle's tip goes into it and a hose
runs from the pump to the nozzle (tools/nozzle_sheet.py draws the nine side by side)."""
import json, math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cars import LAYOUT, press_box, upright
from scene_helpers import ROOT, backdrop_edges, call, comp, open_curtain, r4, scenery_answer, trip_look_objects, trip_surprises, vec, with_hold_cue

CAR_X = -2.4
GROUND = -3.7  # where the tyres stand

PUMP = (3.6, -0.35)
# Points on the pictures, from their centres (world units, y up).
NOZZLE_TIP = (-1.0, 0.29)     # the spout's end, at the nozzle's left (fuel/nozzle.svg)
NOZZLE_INLET = (1.0, -0.7)    # where the hose leaves the nozzle's handle
PUMP_OUTLET = (-1.12, -1.4)   # the collar on the pump's left side (fuel/fuel_pump.svg)
HOSE_HALF = 1.88              # fuel/hose.svg's ends lie this far either side of its centre
# The nozzle is tipped up (degrees, anticlockwise): its spout slopes down into the filler and its handle rises over
# the body, clear of the wheels below.
NOZZLE_TURN = 50.0

def turned(p, degrees):
    a = math.radians(degrees)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))

def hose_between(a, b):
    """Position, rotation (degrees) and x scale that stretch the hose picture from point a to point b."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), length / (2 * HOSE_HALF)

cars, nozzles = [], []
for i in range(9):
    a = upright(i)
    body_y = GROUND - (a['front'][1] - a['r'])
    w, h = LAYOUT[i]['size']
    filler = ((LAYOUT[i]['filler'][0] - w / 2) / 100.0, -(LAYOUT[i]['filler'][1] - h / 2) / 100.0)  # body-local
    # The nozzle's spout goes into the car's filler; the hose runs from the nozzle's handle to the pump.
    tip, inlet = turned(NOZZLE_TIP, NOZZLE_TURN), turned(NOZZLE_INLET, NOZZLE_TURN)
    nozzle = (CAR_X + filler[0] - tip[0], body_y + filler[1] - tip[1])
    nozzles.append(vec(nozzle))
    mid, angle, stretch = hose_between((nozzle[0] + inlet[0], nozzle[1] + inlet[1]),
                                       (PUMP[0] + PUMP_OUTLET[0], PUMP[1] + PUMP_OUTLET[1]))
    center, size = press_box(i)
    cars.append({'prefab': 'fuel_car', 'id': 'car%d' % i, 'name': 'Car%d' % i, 'active': i == 0,
                 'position': vec((CAR_X, body_y)),
                 'overrides': {'fuel_car': {'BoxCollider': {'center': center, 'size': size}},
                               'body': {'SpriteRenderer': {'sprite': 'cars/body_%d' % i}},
                               'front': {'position': vec(a['front']), 'SpriteRenderer': {'sprite': 'cars/tyre_%d' % i}},
                               'rear': {'position': vec(a['rear']), 'SpriteRenderer': {'sprite': 'cars/tyre_%d' % i}},
                               'logo': {'position': vec(a['logo']), 'scale': [a['logo_scale'], a['logo_scale']]},
                               'shadow': {'position': vec(a['shadow']),
                                          'scale': [a['shadow_scale'], a['shadow_scale']]},
                               'filler': {'position': vec(filler)},
                               # The hose goes with the car shown, so it always meets that car's nozzle.
                               'hose': {'position': vec((mid[0] - CAR_X, mid[1] - body_y)), 'rotation': r4(angle),
                                        'scale': [r4(stretch), 1]}}})

PUMP_BUTTON = [760, -300]
# Over the car, under the canopy: clear of the pump, its button and the kiosk.
NEXT = [-60, 150]
# A guiding hand; a press on what it points at may hide it (its own obj_false).
hand = lambda oid, name, pos, active=True: {
    'id': oid, 'name': name, 'active': active, 'position': pos,
    'components': [comp('SpriteRenderer', sprite='ui/hand', sorting_layer='UI', order=20),
                   comp('Scale_script', scale_pos=[1.1, 1.1]), comp('EventFun', listofobj_false=[oid])]}

objects = [
    # The back key leaves for the map, as every service scene of the journey does.
    {'id': 'back_key', 'name': 'BackKey', 'components': [comp('BackKey', scene_name='GameSelection')]},
    {'id': 'camera', 'name': 'Main Camera', 'position': [0, 0, -10], 'components': [comp('Camera', size=5.4)]},
    {'id': 'background', 'name': 'Background',
     'components': [comp('SpriteRenderer', sprite='backgrounds/fuel_station', sorting_layer='Background')],
     'children': backdrop_edges('backgrounds/fuel_station', sorting_layer='Background')},
    *scenery_answer(),
    # The trip's weather over the backdrop, and on the taxi.
    *trip_look_objects('Scene1'),
    *trip_surprises('Scene1'),
    {'id': 'pump', 'name': 'FuelPump', 'position': list(PUMP),
     'components': [comp('SpriteRenderer', sprite='fuel/fuel_pump', sorting_layer='Default', order=-5),
                    comp('BoxCollider', size=[2.6, 4.6, 1]), comp('PressAnswer', sound='ding', squish=[1.06, 0.95])]},
    {'id': 'cars', 'name': 'Cars', 'children': cars},
    {'id': 'nozzle', 'name': 'Nozzle', 'position': nozzles[0], 'rotation': NOZZLE_TURN,
     'components': [comp('SpriteRenderer', sprite='fuel/nozzle', sorting_layer='Default', order=20),
                    comp('BoxCollider', size=[2.2, 1.6, 1]), comp('PressAnswer', sound='click', squish=[1.1, 0.9])]},
    {'id': 'place_nozzle', 'name': 'NozzlePlacement',
     'components': [comp('PositionControl', obj='nozzle', listofpos=nozzles)]},
    # The drop over the pump bobs while fuel flows; its clip also reveals the way on when the bar is full.
    {'id': 'fuel_show', 'name': 'FuelDrop', 'position': [3.6, 2.6],
     'components': [comp('SpriteRenderer', sprite='fuel/gauge_icon', sorting_layer='Default', order=-4),
                    comp('BoxCollider', size=[1.4, 1.4, 1]), comp('PressAnswer', sound='drop'),
                    comp('AnimController', default_state='idle', states={
                        'idle': {'loop': True, 'length': 1.0},
                        'maincam1': {'length': 0.6, 'tracks': [
                            {'property': 'scale', 'keys': [[0, [0.6, 0.6]], [0.3, [1.2, 1.2]], [0.6, [1, 1]]]}]},
                        'maincam3': {'length': 3.0, 'tracks': [
                            {'property': 'position', 'keys': [[k * 0.25, [3.6, 2.6 + (0.25 if k % 2 else 0)]] for k in range(13)]},
                            {'property': 'active', 'object': 'pump_hand', 'keys': [[0, False]]},
                            {'property': 'active', 'object': 'next_holder', 'keys': [[0, False], [3.0, True]]},
                            {'property': 'active', 'object': 'next_hand', 'keys': [[0, False], [3.0, True]]}],
                            'events': [{'time': 3.0, 'object': 'station_sounds', 'component': 'EventFun', 'action': 'sound_fun'}]}})]},
    {'id': 'pump_sound', 'name': 'PumpSound', 'components': [comp('AudioSource', clip='pump', loop=True)]},
    {'id': 'station_sounds', 'name': 'StationSounds',
     'components': [comp('AudioSource', clip='ding'), comp('EventFun', listofaudio=['station_sounds', 'full_tank_voice'])]},
    {'id': 'full_tank_voice', 'name': 'FullTankVoice', 'components': [comp('AudioSource', clip='voice_full_tank')]},
    {'id': 'station', 'name': 'FuelStation',
     'components': [comp('Scene1', listofcar=['car%d' % i for i in range(9)],
                         listofthings=['fuel_show', 'pump_sound', 'pump_button'], bar='bar_fill', waittime=3)]},
    # The pump fills while held: its hand presses and stays.
    with_hold_cue(hand('pump_hand', 'PumpHand', [r4(PUMP_BUTTON[0] / 100 + 0.17), r4(PUMP_BUTTON[1] / 100 - 1.25)])),
    hand('next_hand', 'NextHand', [r4(NEXT[0] / 100 + 0.17), r4(NEXT[1] / 100 - 1.25)], active=False),
    # A quiet spell of 20 s brings one prompt, unless one of the scene's own hands shows.
    {'id': 'idle', 'name': 'IdlePrompt',
     'components': [comp('IdlePrompt', hand='idle_hand', listoftargets=['next_holder/button', 'pump_button'],
                         listofhands=['pump_hand', 'next_hand'], hint='idle'),
                    comp('AudioSource', clip='hint_fuel')]},
    {'id': 'idle_hand', 'name': 'IdleHand', 'active': False,
     'components': [comp('SpriteRenderer', sprite='ui/hand', sorting_layer='UI', order=20),
                    comp('Scale_script', scale_pos=[1.1, 1.1])]},
    {'id': 'canvas', 'name': 'Canvas', 'components': [comp('Canvas')], 'children': [
        {'id': 'pump_button', 'name': 'PumpButton', 'position': PUMP_BUTTON,
         'components': [comp('UiRect', size=[240, 240]),
                        comp('UiButton', sprite='fuel/pump_button',
                             on_press=[call('station', 'Scene1', 'fueldown_fun')],
                             on_release=[call('station', 'Scene1', 'fuelup_fun')]),
                        comp('Scale_script', scale_pos=[1.08, 1.08])]},
        {'id': 'bar_frame', 'name': 'FuelBarFrame', 'position': [-760, 200],  # in the sky, off the kiosk
         'components': [comp('UiRect', size=[140, 480], anchor=[-1, 0]), comp('UiImage', sprite='fuel/gauge_frame'),
                        comp('CardAnswer'), comp('AudioSource', clip='pop')],
         'children': [{'id': 'bar_fill', 'name': 'FuelBarFill',
                       'components': [comp('UiRect', size=[80, 420]),
                                      comp('UiImage', sprite='fuel/gauge_fill', fill_method='vertical', fill_amount=0)]}]},
        {'prefab': 'road_next_button', 'id': 'next_holder', 'name': 'NextHolder', 'position': NEXT,
         'overrides': {'button': {'nxtbtn': {'scene_name': 'Reward', 'listofbtn_false': ['pump_button']},
                                  'UiButton': {'on_click': [{'component': 'nxtbtn', 'action': 'nxt_btn'},
                                                            call('next_hand', 'EventFun', 'obj_false'),
                                                            call('leave_curtain', 'EventFun', 'objtrue_fun'), call('leave_curtain', 'AudioSource', 'play')]}}}},
    ]},
]
# While the wait before the next scene runs, a curtain closes over this one.
objects.append({'prefab': 'leave_curtain', 'id': 'leave_curtain'})
objects.append(open_curtain())
json.dump({'objects': objects}, open(ROOT + '/scenes/Scene1.json', 'w'), indent=1)

# A press on the taxi honks; the box is set per car.
fuel_car = {'id': 'fuel_car', 'name': 'Car',
            'components': [comp('BoxCollider', size=[4.8, 2.7, 1]), comp('PressAnswer', sound='horn', look='logo', squish=[1.3, 0.75])], 'children': [
    {'id': 'shadow', 'name': 'Shadow', 'components': [comp('SpriteRenderer', sprite='cars/shadow', sorting_layer='Default', order=10)]},
    {'id': 'rear', 'name': 'RearTyre', 'components': [comp('SpriteRenderer', sprite='cars/tyre_0', sorting_layer='Default', order=11)]},
    {'id': 'front', 'name': 'FrontTyre', 'components': [comp('SpriteRenderer', sprite='cars/tyre_0', sorting_layer='Default', order=11)]},
    {'id': 'logo', 'name': 'TaxiLogo', 'components': [comp('SpriteRenderer', sprite='cars/taxi_logo', sorting_layer='Default', order=12)]},
    {'id': 'body', 'name': 'Body', 'components': [comp('SpriteRenderer', sprite='cars/body_0', sorting_layer='Default', order=13)]},
    {'id': 'filler', 'name': 'Filler', 'components': [comp('SpriteRenderer', sprite='fuel/filler', sorting_layer='Default', order=14)]},
    {'id': 'hose', 'name': 'Hose', 'components': [comp('SpriteRenderer', sprite='fuel/hose', sorting_layer='Default', order=19),
                # A poke flattens the hose a little; its length stays, so both ends stay joined.
                comp('BoxCollider', size=[3.8, 1.2, 1]), comp('PressAnswer', sound='pop', squish=[1.0, 0.8])]},
]}
json.dump(fuel_car, open(ROOT + '/prefabs/fuel_car.json', 'w'), indent=1)
