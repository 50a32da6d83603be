"""The driving scene "RacingScene" and its prefabs: the nine cars' build-up lists, the road, its stops and probes.

Scene data is authored here; run the script after a change (the tests compare its output with the shipped files)."""
import json, os, re, sys, math
ENV = lambda k, d: float(os.environ.get(k, d))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cars import upright, TURNED
from scene_helpers import GAME, ROOT, backdrop_parts, backdrop_edges, lit_windows, call, comp, open_curtain, r4, scenery_answer, trip_look_objects, trip_surprises, vec, with_hold_cue

DRIVE_READY = 1.8              # the drive buttons come once the greeting has been said
S = 0.55                       # frame scale: the car's size on the one-screen road
Y_ROAD = -4.2                  # top of the road surface
X_START = -6.4                 # where the body's centre starts
BOX_C = (4.299012, -1.484314)  # the frame box the build-up adds, frame-local
BOX_HALF = (1.23193 / 2, 2.259418 / 2)
BODY_CLEAR = 0.15              # art units between the body's outline and the road
BOX_CLEAR = 0.3
WAITING = [-2.9, -2.35]         # where the passenger waits on the pavement
# Where the passenger is gone into the taxi: behind the body of every car once it has rolled to a stand at the
# first stop (about a unit past its trigger), smaller; the walk takes BOARDING seconds.
BOARDED, BOARDED_SCALE, BOARDING = [-1.8, -3.5], 0.4, 1.0
STOPS = [  # trigger x, name, probe, sign sprite, sound, spoken line
    (-2.6, 'Stop1', 'Probe1', 'road/stop_customer', 'horn', 'voice_hello'),
    (1.5, 'Stop2', 'Probe2', 'road/stop_coin', 'coins', 'voice_shiny_coins'),
    (5.6, 'Stop3', 'Probe3', 'road/stop_fuel', 'fanfare', 'voice_fuel_time'),
]

def T(i, u):  # upright offset -> frame-local axes
    return (-u[1], u[0]) if i in TURNED else u

def R(i, l):  # frame-local -> world axes (the build-up's turn)
    return (l[1], -l[0]) if i in TURNED else l

def car_numbers(i):
    a = upright(i)
    r = a['r']
    fy = a['front'][1]
    drop = max(0.0, (fy - r) - (-a['h'] / 2 - BODY_CLEAR))
    front = (a['front'][0], fy - drop)
    rear = (a['rear'][0], a['rear'][1] - drop)
    tyre_bottom = front[1] - r
    box_half_up = BOX_HALF[1] if i not in TURNED else BOX_HALF[0]
    D = (0.0, tyre_bottom + BOX_CLEAR + box_half_up)
    Dl = T(i, D)
    B = (BOX_C[0] - Dl[0], BOX_C[1] - Dl[1])
    at = lambda u: (B[0] + T(i, u)[0], B[1] + T(i, u)[1])
    ss = a['shadow_scale']
    if i in TURNED:
        shadow_scale = (0.7 / 4.4 * ss, 4.4 / 0.7 * ss)
        logo, logo_scale, logo_turned = B, (0.3, 0.3), at(a['logo'])
    else:
        shadow_scale = (ss, ss)
        logo, logo_scale, logo_turned = at(a['logo']), (a['logo_scale'], a['logo_scale']), B
    body_world = (X_START, Y_ROAD - S * tyre_bottom + 0.02)
    Bw = R(i, B)
    frame_pos = (body_world[0] - S * Bw[0], body_world[1] - S * Bw[1])
    return dict(body=B, front=at(front), rear=at(rear), logo=logo, logo_scale=logo_scale,
                logo_turned=logo_turned, shadow=at(a['shadow']), shadow_scale=shadow_scale,
                frame_pos=frame_pos, sprite='cars/body_%d%s' % (i, '_turned' if i in TURNED else ''))

# ---- The street: each place of the map gives the road its own (StreetLook) ----
# The map's places in its order (run_state.place_choice.place); a road started without the map keeps the town.
PLACES = ['house', 'school', 'park', 'shop', 'zoo', 'beach']
# What stands at the three stops of each street (tools/street_art.py draws them), and the sound a touch makes.
STREET_THINGS = {
    'house': [('mailbox', 'ding'), ('doghouse', 'pop'), ('sunflower', 'sparkle')],
    'school': [('backpack', 'pop'), ('ball', 'drop'), ('easel', 'ding')],
    'park': [('duck', 'pop'), ('bench', 'click'), ('lamp', 'ding')],
    'shop': [('stall', 'coins'), ('trolley', 'click'), ('balloons', 'pop')],
    'zoo': [('penguin', 'pop'), ('turtle', 'bubbles'), ('flamingo', 'drop')],
    'beach': [('bucket', 'splash'), ('castle', 'sparkle'), ('umbrella', 'pop')],
}
# Each stands on the grass just left of its stop (the first stop's left of the waiting passenger),
# clear of the signs and of the drive buttons; its feet on the pavement's edge.
THING_X = [-4.8, 0.55, 4.65]
THING_FEET = -3.28
AMBIENT_VOLUME = 0.2  # the street's sound: about 5 dB under the music's level (its 0.55 of the effects')


def svg_size(sprite):
    head = open(os.path.join(GAME, 'sprites', sprite + '.svg')).read(200)
    return [int(v) for v in re.search(r'width="(\d+)" height="(\d+)"', head).groups()]


def with_street_look(background):
    """The backdrop and each of its edges show the chosen place's street; the backdrop tells which."""
    background['components'].append(comp('StreetLook', listofsprites=['streets/' + p for p in PLACES],
                                          listofstreets=['street_' + p for p in PLACES], tell=True,
                                          town='street_town'))
    for edge in background['children']:
        side = edge['id'].split('_', 1)[1]
        edge['components'].append(comp('StreetLook', listofsprites=['streets/edges/%s_%s' % (p, side) for p in PLACES]))
    return background


def streets():
    """Each place's own things, hidden until StreetLook shows its street: its stop things (a touch
    squishes one with a sound; at least 140 px each way) and its sound loop. Listed after the scenery's
    press box and drawn on its order (Default, 0), so that a press on a thing is its own; what comes later
    in the list on that order is drawn in front of the things, as the taxi is (the signs and the
    passenger, lower, never stand where a thing stands)."""
    out = []
    for place in PLACES:
        things = []
        for x, (thing, sound) in zip(THING_X, STREET_THINGS[place]):
            w, h = svg_size('streets/%s_%s' % (place, thing))
            things.append({'id': '%s_%s' % (place, thing), 'name': (place + '_' + thing).title().replace('_', ''),
                           'position': [x, r4(THING_FEET + h / 200)],
                           'components': [comp('SpriteRenderer', sprite='streets/%s_%s' % (place, thing),
                                               sorting_layer='Default', order=0),
                                          comp('BoxCollider', size=[r4(max(w, 150) / 100), r4(max(h, 150) / 100), 1]),
                                          comp('PressAnswer', sound=sound, squish=[1.1, 0.9])]})
        windows, _ = backdrop_parts(place, 'streets', inherit=True)
        if windows:  # lit in the evening (TripLook), over the street's own windows
            things.append(dict(lit_windows(windows, 'look_windows_' + place), active=False))
        things += building_lights(windows, place)
        out.append({'id': 'street_' + place, 'name': 'Street' + place.title(), 'active': False,
                    'components': [comp('AudioSource', clip='ambient_' + place, loop=True, volume=AMBIENT_VOLUME)],
                    'children': things})
    return out

def building_lights(windows, street, buildings=()):
    """A tap on a building of the street lights one of its windows with a twinkle (SceneryTap `light`).
    The windows (px centres and sizes) go to the buildings given (x centre, top, width), else fall into
    buildings where a gap of 180 px or more lies between them; each building's box covers its windows
    and a little around them."""
    if buildings:
        groups = [sorted(w for w in windows if abs(w[0] - x) < width / 2) for x, _, width in buildings]
    else:
        groups, group = [], []
        for w in sorted(windows):
            if group and w[0] - group[-1][0] >= 180:
                groups.append(group)
                group = []
            group.append(w)
        groups += [group] if group else []
    out = []
    for group in filter(None, groups):
        xs, ys = [v[0] for v in group], [v[1] for v in group]
        x0, x1, y0, y1 = min(xs) - 60, max(xs) + 60, min(ys) - 70, max(ys) + 70
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        lit = group[len(group) // 2]
        oid = 'building_%s_%d' % (street, len(out))
        out.append({'id': oid, 'name': 'Building', 'position': [r4((cx - 960) / 100), r4((540 - cy) / 100)],
                    'components': [comp('BoxCollider', size=[r4(max(x1 - x0, 150) / 100), r4(max(y1 - y0, 150) / 100), 1]),
                                   comp('AudioSource', clip='lamp_twinkle'),
                                   comp('SceneryTap', motion='light', shown=oid + '_window')],
                    'children': [{'id': oid + '_window', 'name': 'BuildingWindow',
                                  'position': [r4((lit[0] - cx) / 100), r4((cy - lit[1]) / 100)],
                                  'scale': [r4(lit[2] / 36), r4(lit[3] / 46)],
                                  'components': [comp('SpriteRenderer', sprite='scenery/window_lit',
                                                      sorting_layer='Background', order=2, enabled=False)]}]})
    return out


def town_only(objects, ids):
    """The weather's objects drawn on the town's own buildings (its lit windows, the snow on its roofs) go
    under one object that StreetLook hides on a place's street, where those buildings are not; the
    streets' own lit windows join the evening's list."""
    windows, buildings = backdrop_parts('road')
    town = {'id': 'street_town', 'name': 'StreetTown',
            'children': [o for o in objects if o['id'] in ids] + building_lights(windows, 'town', buildings)}
    look = next(c for o in objects for c in o.get('components', []) if c['type'] == 'TripLook')
    look['listofevening'] += ['look_windows_' + p for p in PLACES if backdrop_parts(p, 'streets', inherit=True)[0]]
    return [o for o in objects if o['id'] not in ids] + [town]


# Suspension: stiff enough that the frame sags about 0.02 units under its row's weight.
ROWS = {i: (1, 1, 1, 1) for i in range(9)}
ROWS[5] = ROWS[6] = (10, 2, 11, 12)
ROWS[7] = (10, 1, 1, 1)
def freq(i):
    mf, g, t0, t1 = ROWS[i]
    meff = mf * t0 / (mf + t0)
    w2 = mf * g * 9.81 / 2 / (meff * 0.02)
    return r4(max(4.0, math.sqrt(w2) / (2 * math.pi)))

cars = [car_numbers(i) for i in range(9)]
per = lambda key: [vec(c[key]) for c in cars]

joint = lambda tyre: comp('WheelJoint', connected_body=tyre, use_motor=False, max_motor_torque=10000,
                          damping_ratio=0.8, frequency=4, suspension_angle=90)
tyre = lambda oid, name, pos: {
    'id': oid, 'name': name, 'active': False, 'position': pos,
    'components': [comp('SpriteRenderer', sprite='cars/tyre_0', sorting_layer='Default', order=11),
                   comp('PhysicsBody', mass=1, angular_damping=ENV('TYRE_AD', 4), linear_damping=ENV('TYRE_LD', 4))]}

car = {
    'id': 'car', 'name': 'Car', 'active': False, 'position': vec(cars[0]['frame_pos']),
    'components': [comp('PhysicsBody', mass=1, gravity_scale=1, angular_damping=ENV('FRAME_AD', 2), linear_damping=ENV('FRAME_LD', 2)),
                   joint('tyre0'), joint('tyre1')],
    'children': [
        {'id': 'shadow', 'name': 'Shadow', 'position': vec(cars[0]['shadow']),
         'components': [comp('SpriteRenderer', sprite='cars/shadow', sorting_layer='Default', order=10)]},
        tyre('tyre0', 'FrontTyre', vec(cars[0]['front'])),
        tyre('tyre1', 'RearTyre', vec(cars[0]['rear'])),
        {'id': 'logo', 'name': 'TaxiLogo', 'active': False, 'position': vec(cars[0]['logo']),
         'components': [comp('SpriteRenderer', sprite='cars/taxi_logo', sorting_layer='Default', order=12),
                        comp('BoxCollider', size=[1.7, 0.9, 1]), comp('PressAnswer', sound='horn')]},
        # The roof sign of the cars whose frame the build-up turns a quarter clockwise.
        {'id': 'logo_turned', 'name': 'TaxiLogoTurned', 'rotation': 90, 'scale': [0.85, 0.85],
         'position': vec(cars[0]['logo_turned']),
         'components': [comp('SpriteRenderer', sprite='cars/taxi_logo', sorting_layer='Default', order=12)]},
        {'id': 'body', 'name': 'Body', 'active': False, 'position': vec(cars[0]['body']),
         # A press on the taxi honks (the build-up gives it its collider; this box is for the press).
         'components': [comp('SpriteRenderer', sprite='cars/body_0', sorting_layer='Default', order=13),
                        comp('BoxCollider', size=[4.8, 2.4, 1]), comp('PressAnswer', sound='horn')],
         'children': [{'prefab': 'car_probe', 'id': 'probe%d' % (k + 1), 'name': s[2]} for k, s in enumerate(STOPS)]},
    ]}

wheel_refs = {'backwheel': {'object': 'car', 'index': 1}, 'frontwheel': {'object': 'car', 'index': 0}}

objects = [
    # The back key leaves for the map, as every service scene of the journey does.
    {'id': 'back_key', 'name': 'BackKey', 'components': [comp('BackKey', scene_name='GameSelection')]},
    {'id': 'camera', 'name': 'Main Camera', 'position': [0, 0, -10], 'components': [comp('Camera', size=5.4)]},
    with_street_look({'id': 'background', 'name': 'Background',
     'components': [comp('SpriteRenderer', sprite='backgrounds/road', sorting_layer='Background')],
     'children': backdrop_edges('backgrounds/road', sorting_layer='Background')}),
    *scenery_answer(),
    *streets(),
    # The trip's weather over the backdrop, and on the taxi.
    *town_only(trip_look_objects('RacingScene'), ['look_windows', 'look_caps']),
    *trip_surprises('RacingScene'),
    {'id': 'road', 'name': 'Road', 'position': [0, r4(Y_ROAD - 0.5)],
     'components': [comp('PhysicsBox', size=[30, 1], friction=ENV('ROAD_F', 2))]},
    # Its inner face 0.5 in from the picture's edge: a reversing taxi stops with all of it on the road.
    {'id': 'wall_left', 'name': 'WallLeft', 'position': [-9.3, 0],
     'components': [comp('PhysicsBox', size=[0.4, 14])]},
    {'id': 'wall_right', 'name': 'WallRight', 'position': [9.8, 0],
     'components': [comp('PhysicsBox', size=[0.4, 14])]},
    car,
    {'id': 'wheels', 'name': 'WheelSetup',
     'components': [comp('GetMotorValue', freqflag=True,
                         listoffreq=[[freq(i), freq(i)] for i in range(9)], **wheel_refs)]},
    # No loading cover: the road and the dressed taxi show from the first frame, so nothing
    # blank (and no guiding hand over it) stands between the map and the drive.
    {'id': 'build', 'name': 'CarBuild',
     'components': [comp('RacingScene',
                         listofCarparts=['body', 'tyre0', 'tyre1', 'logo', 'car'],
                         listofbody=[c['sprite'] for c in cars],
                         listoftyre0=['cars/tyre_%d' % i for i in range(9)],
                         listoftyre1=['cars/tyre_%d' % i for i in range(9)],
                         listofposbody=per('body'), listofpostyre0=per('front'), listofpostyre1=per('rear'),
                         listofpostaxilogo=per('logo'), listoflogoscale=per('logo_scale'),
                         listoftaxiscale=[[S, S]] * 9,
                         listofshadowpos=per('shadow'), listofshadowscale=per('shadow_scale'),
                         shadow='shadow')]},
    {'id': 'place_car', 'name': 'CarPlacement',
     'components': [comp('PositionControl', obj='car', listofpos=per('frame_pos'))]},
    {'id': 'place_logo', 'name': 'LogoPlacement',
     'components': [comp('PositionControl', obj='logo_turned', listofpos=per('logo_turned'))]},
    {'id': 'engine_sound', 'name': 'EngineSound', 'components': [comp('AudioSource', clip='engine_loop', loop=True)]},
    {'id': 'drive', 'name': 'Driving',
     'components': [comp('GameScene', audio='engine_sound', scale0='right_button', scale1='left_button', **wheel_refs)]},
    {'id': 'petrol', 'name': 'FuelGauge', 'components': [comp('PetrolBarController', bar='gauge_fill', panelObj='refill_panel')]},
    # A friendly word while the taxi is dressed, before the first drive.
    {'id': 'road_voice', 'name': 'RoadVoice',
     'components': [comp('AudioSource', clip='voice_lets_drive'), comp('EventFun', listofaudio=['road_voice']),
                    comp('AnimController', default_state='greet', states={
                        'greet': {'length': DRIVE_READY, 'events': [{'time': 0.5, 'component': 'EventFun', 'action': 'sound_fun'}],
                                  'tracks': [{'property': 'active', 'object': o, 'keys': [[0, False], [DRIVE_READY, True]]}
                                             for o in ('right_button', 'left_button', 'drive_hand')]}})]},
    # The passenger waiting at the first stop: RandomChar shows this visit's customer (the goodbye shows the same
    # one), dressed as the place's figure, whose own greeting the first stop says; its waddle plays while it gets
    # into the taxi at the stop.
    {'id': 'customers', 'name': 'Customers', 'position': WAITING,
     'components': [comp('RandomChar', listofchar=['customer0', 'customer1', 'customer2'], greeting='stop1/voice'),
                    comp('AnimController', enabled=False, default_state='waddle', states={'waddle': {
                        'loop': True, 'length': 0.4,
                        'tracks': [{'property': 'rotation', 'keys': [[0, 0], [0.1, 7], [0.3, -7], [0.4, 0]]}]}})],
     'children': [{'prefab': 'customer_figure', 'id': 'customer%d' % k, 'name': 'Customer%d' % k, 'scale': [0.62, 0.62],
                   'overrides': {'customer_figure': {'SpriteRenderer': {'sprite': 'customers/customer_%d' % k}},
                                 'arm': {'SpriteRenderer': {'sprite': 'customers/customer_%d_arm' % k}}}}
                  for k in range(3)]},
]

# The car stands at a stop: its engine goes quiet there, also while the
# drive button is still held (a new press starts it again).
DRIVE_SOUND_OFF = [{'time': 0, 'component': 'EventFun', 'action': 'soundfalse_fun'}]

# The car has stopped even if the button is still held: a second later the hand comes back on the drive button,
# lifting off it and pressing again, until the next press; not over a finger that already pressed again and drives.
PRESS_AGAIN = [{'time': 1.0, 'component': 'StopHand', 'action': 'bring_hand'}]

def stop(k, x, name, probe, sprite, sound, line, extra_tracks=(), obj_false=(), particles=None, anime=(), boarding=None,
         hand_again=False):
    arrive = {'length': 1.2, 'events': DRIVE_SOUND_OFF + (PRESS_AGAIN if hand_again else []), 'tracks': [
        {'property': 'scale', 'object': 'sign', 'keys': [[0, [0.7, 0.7]], [0.15, [0.82, 0.6]], [0.3, [0.62, 0.8]],
                                                       [0.45, [0.74, 0.66]], [0.6, [0.7, 0.7]]]}] + list(extra_tracks)}
    o = {'prefab': 'road_stop', 'id': 'stop%d' % k, 'name': name, 'position': [x, r4(Y_ROAD + 1.2)],
         'overrides': {'road_stop': {'CarTriggerScene': {'parent_name': name, 'child_name': probe,
                                                         'obj_false': list(obj_false)},
                                     'AudioSource': {'clip': sound},
                                     'AnimController': {'states': {'idle': {'loop': True, 'length': 1.0},
                                                                   'arrive': arrive}}},
                       'sign': {'SpriteRenderer': {'sprite': sprite}},
                       'voice': {'AudioSource': {'clip': line}}}}
    if particles:
        o['overrides']['road_stop']['CarTriggerScene']['listofparticle'] = [particles]
    if anime:
        o['overrides']['road_stop']['CarTriggerScene']['listofanime'] = list(anime)
    if boarding:  # the car waits here until this one is in (or out)
        o['overrides']['road_stop']['BoardingHold'] = {'passenger': boarding, 'hand': 'drive_hand'}
    if hand_again:
        o['overrides']['road_stop']['StopHand'] = {'hand': 'drive_hand'}
    return o

# At the first stop the passenger walks to the taxi and gets in: hidden only once it has reached the car.
GET_IN = [{'property': 'position', 'object': 'customers', 'keys': [[0, WAITING], [BOARDING, BOARDED]]},
          {'property': 'scale', 'object': 'customers',
           'keys': [[0, [1, 1]], [BOARDING, [BOARDED_SCALE, BOARDED_SCALE]]]},
          {'property': 'active', 'object': 'customers', 'keys': [[0, True], [r4(BOARDING + 0.05), False]]}]

objects += [
    # The car waits there until the passenger is in; then its hold brings the hand, unless a press made
    # meanwhile is still held and the car drives on.
    stop(1, *STOPS[0], obj_false=['drive_hand'], extra_tracks=GET_IN, anime=['customers'], boarding='customers'),
    stop(2, *STOPS[1], obj_false=['drive_hand'], particles='stop2/sparkles', hand_again=True),
    stop(3, *STOPS[2], obj_false=['drive_hand'],
         extra_tracks=[{'property': 'active', 'object': 'next_holder', 'keys': [[0, False], [0.6, True]]}]),
]

# A guiding hand; the press on what it points at hides it (its own obj_false).
def hand(oid, name, pos, active=True, scale=1):
    h = {'id': oid, 'name': name, 'active': active, 'position': pos,
         'components': [comp('SpriteRenderer', sprite='ui/hand', sorting_layer='UI', order=20),
                        comp('Scale_script', scale_pos=[r4(1.1 * scale), r4(1.1 * scale)]), comp('EventFun', listofobj_false=[oid])]}
    if scale != 1:
        h['scale'] = [scale, scale]
    return h

# The drive buttons sit below the fuel gauge, clear of it.
RIGHT = [830, -150]
DRIVE_HAND = [r4(RIGHT[0] / 100 + 0.17), r4(RIGHT[1] / 100 - 1.25)]
LEFT = [-830, -150]
NEXT = [600, 240]  # beside the refill panel, which may show at the same time
drive_button = lambda oid, name, pos, sprite, press, release, hand_off=(): {
    'prefab': 'road_drive_button', 'id': oid, 'name': name, 'position': pos, 'active': False,
    'overrides': {'road_drive_button': {'UiButton': {'sprite': sprite, 'on_press': [call('drive', 'GameScene', press)]
                                                                                  + [call(h, 'EventFun', 'obj_false') for h in hand_off],
                                                     'on_release': [call('drive', 'GameScene', release)]}}}}

canvas = {'id': 'canvas', 'name': 'Canvas', 'components': [comp('Canvas')], 'children': [
    drive_button('right_button', 'RightButton', RIGHT, 'ui/arrow_right', 'moveRight_fun', 'moveright_stop', ['drive_hand']),
    drive_button('left_button', 'LeftButton', LEFT, 'ui/arrow_left', 'moveLeft_fun', 'moveLeft_stop'),
    {'id': 'gauge_frame', 'name': 'FuelGaugeFrame', 'position': [-850, 240],
     'components': [comp('UiRect', size=[140, 480], anchor=[-1, 0]), comp('UiImage', sprite='fuel/gauge_frame')],
     'children': [
         {'id': 'gauge_fill', 'name': 'FuelGaugeFill',
          'components': [comp('UiRect', size=[80, 420]),
                         comp('UiImage', sprite='fuel/gauge_fill', fill_method='vertical', fill_amount=1)]},
         {'id': 'gauge_icon', 'name': 'FuelGaugeIcon', 'position': [130, 170],
          'components': [comp('UiRect', size=[110, 110]), comp('UiImage', sprite='fuel/gauge_icon')]}]},
    {'id': 'refill_panel', 'name': 'RefillPanel', 'active': False, 'position': [0, 60], 'scale': [0.1, 0.1],
     'components': [comp('UiRect', size=[720, 480]),
                    comp('UiButton', sprite='fuel/refill_panel', click_sound='pump',
                         on_click=[call('petrol', 'PetrolBarController', 'panel_fun')]),
                    comp('GlideScaleHelper', EaseType='easeOutBack', EndPoint=[1, 1, 1], time=0.4)]},
    {'prefab': 'road_next_button', 'id': 'next_holder', 'name': 'NextHolder', 'position': NEXT,
     'overrides': {'button': {'nxtbtn': {'scene_name': 'Scene1', 'listofbtn_false': ['right_button', 'left_button']},
                              'UiButton': {'on_click': [{'component': 'nxtbtn', 'action': 'nxt_btn'},
                                                        call('next_hand', 'EventFun', 'obj_false'),
                                                            call('leave_curtain', 'EventFun', 'objtrue_fun'), call('leave_curtain', 'AudioSource', 'play')]}}}},
]}
objects += [
    # The car drives while the button is held: its hand presses and stays.
    with_hold_cue(hand('drive_hand', 'DriveHand', DRIVE_HAND, active=False)),
    canvas,
    # The next button's hand comes and grows with it (canvas units: 100 to a world unit).
    dict(hand('next_hand', 'NextHand', [17, -120], scale=100), parent='next_holder'),
    # A quiet spell of 20 s brings one prompt: this hand on the way on, else on the drive button.
    {'id': 'idle', 'name': 'IdlePrompt',
     'components': [comp('IdlePrompt', hand='idle_hand', listoftargets=['next_holder/button', 'right_button'],
                                    listofhands=['next_hand', 'drive_hand'], hint='idle'),
                    comp('AudioSource', clip='hint_road')]},
    {'id': 'idle_hand', 'name': 'IdleHand', 'active': False,
     'components': [comp('SpriteRenderer', sprite='ui/hand', sorting_layer='UI', order=20),
                    comp('Scale_script', scale_pos=[1.1, 1.1])]},
]

# While the wait before the next scene runs, a curtain closes over this one.
objects.append({'prefab': 'leave_curtain', 'id': 'leave_curtain'})
objects.append(open_curtain())
json.dump({'objects': objects}, open(ROOT + '/scenes/RacingScene.json', 'w'), indent=1)

prefabs = {
    'car_probe': {'id': 'car_probe', 'name': 'Probe',
                  'components': [comp('PhysicsBox', is_trigger=True, size=[0.4, 0.4])]},
    'road_stop': {'id': 'road_stop', 'name': 'Stop',
                  'components': [
                      comp('PhysicsBox', is_trigger=True, size=[0.3, 4]),
                      comp('CarTriggerScene', parent_name='Stop', child_name='Probe', animerebind='road_stop',
                           animename='arrive', listofaudio=['road_stop', 'voice'], **wheel_refs),
                      comp('AudioSource', clip='ding'),
                      comp('EventFun', listofaudio_false=['engine_sound']),
                      comp('AnimController', default_state='idle', states={'idle': {'loop': True, 'length': 1.0},
                                                                           'arrive': {'length': 1.0}})],
                  'children': [
                      {'id': 'voice', 'name': 'StopVoice', 'components': [comp('AudioSource', clip='voice_hello')]},
                      {'id': 'sign', 'name': 'StopSign', 'position': [1.0, 0.95], 'scale': [0.7, 0.7],
                       'components': [comp('SpriteRenderer', sprite='road/stop_fuel', sorting_layer='Default', order=-5),
                                      comp('BoxCollider', size=[1.6, 3.2, 1]),
                                      comp('PressAnswer', sound='ding', squish=[1.1, 0.9])]},
                      {'id': 'sparkles', 'name': 'StopSparkles', 'position': [0, 1.5],
                       'components': [comp('ParticleEmitter', sprite='wash/sparkle', burst=12, rate=0, lifetime=0.8,
                                           speed=3, size=0.5, duration=0.2, loop=False, spread=360)]}]},
    'road_drive_button': {'id': 'road_drive_button', 'name': 'DriveButton',
                          'components': [comp('UiRect', size=[240, 240]), comp('UiButton', sprite='ui/arrow_right'),
                                         comp('Scale_script', scale_pos=[1.08, 1.08])]},
    'road_next_button': {'id': 'road_next_button', 'name': 'NextHolder', 'active': False, 'scale': [0.1, 0.1],
                         'components': [comp('GlideScaleHelper', EaseType='easeOutBack', EndPoint=[1, 1, 1], time=0.5)],
                         'children': [{'id': 'button', 'name': 'NextButton',
                                       'components': [comp('UiRect', size=[200, 200]),
                                                      comp('UiButton', sprite='ui/next', click_sound='click',
                                                           on_click=[{'component': 'nxtbtn', 'action': 'nxt_btn'}]),
                                                      comp('nxtbtn', scene_name='Scene1'),
                                                      comp('Scale_script', scale_pos=[1.1, 1.1])]}]},
    'customer_figure': {'id': 'customer_figure', 'name': 'Customer',
                        # A touched figure bobs with a pop (a sound, never a voice: one voice at a time).
                        'components': [comp('SpriteRenderer', sprite='customers/customer_0', sorting_layer='Default', order=-3),
                                       comp('BoxCollider', size=[2.4, 3.7, 1]),
                                       comp('PressAnswer', sound='pop', squish=[1.08, 0.92]),
                                       # waves back and says hello; RandomChar gives the figure's own
                                       comp('PassengerHello', wave='customers/customer_0_wave',
                                            greeting='voice_hello')],
                        'children': [{'id': 'arm', 'name': 'WavingArm', 'position': [0.4, -0.15], 'rotation': -15,
                                      'components': [comp('SpriteRenderer', sprite='customers/customer_0_arm',
                                                          sorting_layer='Default', order=-2),
                                                     comp('Scale_script', rot_z=25)]}]},
}
for name, p in prefabs.items():
    json.dump(p, open(ROOT + '/prefabs/%s.json' % name, 'w'), indent=1)
for i, c in enumerate(cars):
    print(i, {k: (vec(v) if isinstance(v, tuple) else v) for k, v in c.items()}, freq(i))
