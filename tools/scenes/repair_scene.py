"""The repair scene "Scene2": each car's places for its parts and the parts' pictures.

The places, their order and the parts fitted after the two wheels come from the "repair" entries of
tools/car_layout.json; this script draws the parts in each car's own colours, makes each car's body
without its lamps and writes the whole scene. Scene data is authored here; run the script after a change
(the tests compare its output and its pictures with the shipped files)."""
import copy, json, math, os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cars import LAYOUT, press_box, upright
from scene_helpers import GAME, ROOT, backdrop_edges, open_curtain, r4, trip_surprises
INK = '#2b2140'
BODY_COLOUR = ['#ffd23f', '#ff7eb6', '#7b5cd6', '#3fa9f5', '#b5e550', '#2ec4b6', '#ff9f1c', '#ff4d5a', '#3d9a5b']
CANVAS = 160  # every part picture is 160x160 px: big enough in the tray, scaled down on the car
PLACE_PX = 30  # the side of a small part's place on the car (art px); a wheel's place is its hub
WHEEL_PLACE_PX = 60
HAND_SCALE = 0.6


def svg(inner):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (CANVAS, CANVAS, CANVAS, CANVAS, inner))


def outlined(shapes):
    return '<g stroke="%s" stroke-width="7" stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>' % (INK, shapes)


SHINE = '<path d="%s" fill="none" stroke="#ffffff" stroke-linecap="round" stroke-width="6" opacity="0.7"/>'

# Each part drawn as the cars draw theirs (ink outline, flat fills); `c` is the car's body colour.
PARTS = {
    'headlight': lambda c: svg(outlined('<ellipse cx="80" cy="80" rx="48" ry="66" fill="#fff6b0"/>')
                               + SHINE % 'M 60 44 Q 66 30 80 28'),
    'taillight': lambda c: svg(outlined('<rect x="46" y="18" width="68" height="124" rx="24" fill="#ff5a5f"/>')
                               + SHINE % 'M 62 40 L 62 72'),
    'mirror': lambda c: svg(outlined('<path fill="#b8b8c8" d="M 30 140 L 64 104 L 78 116 L 44 150 Z"/>'
                                     '<path fill="%s" d="M 54 40 Q 54 18 80 18 L 122 18 Q 148 18 148 44 L 148 82 '
                                     'Q 148 108 122 108 L 80 108 Q 54 108 54 84 Z"/>'
                                     '<path fill="#bfe9ff" d="M 70 44 Q 70 32 84 32 L 120 32 Q 134 32 134 46 L 134 80 '
                                     'Q 134 94 120 94 L 84 94 Q 70 94 70 80 Z"/>' % c)
                            + SHINE % 'M 86 44 L 112 70'),
    'antenna': lambda c: svg(outlined('<path d="M 80 140 L 80 36" fill="none"/>'
                                      '<rect x="56" y="136" width="48" height="18" rx="8" fill="#b8b8c8"/>'
                                      '<circle cx="80" cy="26" r="16" fill="#ff5a5f"/>')),
    'exhaust': lambda c: svg(outlined('<rect x="22" y="60" width="124" height="40" rx="14" fill="#b8b8c8"/>'
                                      '<ellipse cx="26" cy="80" rx="10" ry="18" fill="%s"/>' % INK)
                             + SHINE % 'M 50 70 L 120 70'),
    'horn': lambda c: svg(outlined('<path fill="#e6e6f0" d="M 20 64 L 78 64 L 142 30 L 142 130 L 78 96 L 20 96 Z"/>'
                                   '<ellipse cx="142" cy="80" rx="8" ry="50" fill="%s"/>' % c)),
    'spoiler': lambda c: svg(outlined('<rect x="44" y="70" width="16" height="70" fill="%s"/>'
                                      '<rect x="100" y="70" width="16" height="70" fill="%s"/>'
                                      '<path fill="%s" d="M 8 40 L 148 40 Q 156 40 154 50 L 150 70 L 8 70 Z"/>'
                                      % (INK, INK, c))),
    'bumper': lambda c: svg(outlined('<rect x="10" y="56" width="140" height="48" rx="24" fill="#b8b8c8"/>')
                            + SHINE % 'M 34 70 L 126 70'),
}
PICTURE_OF = {'bumper_front': 'bumper', 'bumper_rear': 'bumper'}


def bare_body(i):
    # The car as it comes in for repair: its own body without the lamps the child puts back.
    text = open(os.path.join(GAME, 'sprites', 'cars', 'body_%d.svg' % i)).read()
    text = re.sub(r'<(ellipse|circle|path)[^>]*fill="#fff6b0"[^>]*/>\n?', '', text)
    text = re.sub(r'<(rect|circle)[^>]*fill="#ff5a5f"[^>]*/>\n?', '', text)
    return text



def places(i):
    """(kind, picture, position, scale, angle, place side in art px) of car i's places, in fitting order."""
    c = LAYOUT[i]
    w, h = c['size']
    u = lambda x, y: [r4((x - w / 2) / 100.0), r4(-(y - h / 2) / 100.0)]
    out = [('wheel', 'cars/tyre_%d' % i, u(*c['front']), 1.0, 0, WHEEL_PLACE_PX),
           ('wheel', 'cars/tyre_%d' % i, u(*c['rear']), 1.0, 0, WHEEL_PLACE_PX)]
    for kind, x, y, size, angle in c['repair']:
        out.append((kind, 'repair/car%d_%s' % (i, PICTURE_OF.get(kind, kind)), u(x, y), r4(size / CANVAS), angle,
                    PLACE_PX))
    return out


def overlapping(ps):
    for a in range(len(ps)):
        for b in range(a + 1, len(ps)):
            (pa, sa), (pb, sb) = (ps[a][2], ps[a][5]), (ps[b][2], ps[b][5])
            reach = (sa + sb) / 200.0
            if abs(pa[0] - pb[0]) < reach and abs(pa[1] - pb[1]) < reach:
                return ps[a][0], ps[b][0]
    return None


def hand_at(place):
    """Where a car's hand stands to point at a place from below: its fingertip, (-0.11, 0.88) from its centre at
    scale 1, on the lower part of the place's collider (its hub), so that the hand hides little of the picture."""
    p, side = place[2], place[5]
    tip_y = p[1] - 0.7 * side / 200.0
    return [r4(p[0] + 0.11 * HAND_SCALE), r4(tip_y - 0.88 * HAND_SCALE)]


def target_group(i, template):
    ps = places(i)
    clash = overlapping(ps)
    if clash:
        sys.exit('tools/car_layout.json: car %d: the places of %s and %s overlap' % (i, clash[0], clash[1]))
    ids = ['c%dt%d' % (i, k) for k in range(len(ps))]
    hand = 'hand%d' % i
    pick = lambda kind: copy.deepcopy([c for c in template['components'] if c['type'] == kind][0])
    children = []
    for k, (kind, picture, pos, scale, angle, side) in enumerate(ps):
        name = 'Car%dSlot%d' % (i, k)
        sprite = pick('SpriteRenderer')
        sprite.update(sprite=picture, color=[1, 1, 1, 0.55])
        collider = pick('BoxCollider')
        collider['size'] = [r4(side / 100.0 / scale), r4(side / 100.0 / scale), 1]
        # A touch on a place answers with a soft click; only a part dropped on it counts.
        comps = [sprite, collider, pick('ParticleEmitter'), {'type': 'PressAnswer', 'sound': 'click'}]
        # Every part that looks like this place's part fits it: two identical wheels go on either wheel.
        for j in [k] + [j for j in range(len(ps)) if j != k and ps[j][1] == picture]:
            t = pick('TriggerScript')
            for field in ('listofbc_false', 'listofpart', 'listofalpha_sp'):
                t[field] = [ids[k]]
            t.update(parent_name=name, child_name='Part%d' % j, listofdrag_false=['part%d' % j],
                     obj_false=['part%d' % j])
            if k + 1 < len(ps):
                # The next place lights up and the hand moves on to it.
                t.update(obj_true=[ids[k + 1]], obj_move2=True, move_obj=hand, pos=hand_at(ps[k + 1]))
            else:
                t['obj_false'].append(hand)
            comps.append(t)
        o = {'id': ids[k], 'name': name, 'active': k == 0, 'position': pos, 'scale': [scale, scale]}
        if angle:
            o['rotation'] = angle
        o['components'] = comps
        children.append(o)
    # The car's hand shows where the part goes while the child holds one (the tray's hand has shown
    # which to take), so that one hand is seen at a time; a fit keeps it up and moves it on.
    children.append({'id': hand, 'name': 'RepairHand%d' % i, 'position': hand_at(ps[0]),
                     'scale': [HAND_SCALE, HAND_SCALE],
                     'components': [{'type': 'SpriteRenderer', 'sprite': 'ui/hand', 'sorting_layer': 'UI', 'order': 20,
                                     'enabled': False},
                                    {'type': 'Scale_script', 'scale_pos': [r4(HAND_SCALE * 1.1)] * 2}]})
    return children, ids


CAR_AT = (1.3, -1.8)  # the cars' centre x and the floor their tyres stand on
CAR_SCALE = 1.45
PARTS_IN_TRAY = 11  # the tray's slots: as many as the car with the most places has
PRAISES = 10


def car(i):
    """Car i as it comes in: its body without lamps and its roof sign, no wheels; a press on it honks."""
    a = upright(i)
    y = round(CAR_AT[1] - CAR_SCALE * (a['front'][1] - a['r']), 3)
    sprite = lambda name, order: {'type': 'SpriteRenderer', 'sprite': name, 'sorting_layer': 'Default', 'order': order}
    # Its places and the tray lie in front and take their own presses.
    center, size = press_box(i)
    return {'id': 'car%d' % i, 'name': 'Car%d' % i, 'position': [CAR_AT[0], y], 'scale': [CAR_SCALE, CAR_SCALE],
            'children': [{'id': 'car%d_body' % i, 'components': [sprite('repair/car%d_body' % i, 0)]},
                         {'id': 'car%d_logo' % i, 'position': [r4(a['logo'][0]), r4(a['logo'][1])],
                          'scale': [a['logo_scale'], a['logo_scale']], 'components': [sprite('cars/taxi_logo', 1)]}],
            'components': [{'type': 'BoxCollider', 'center': center, 'size': size},
                           {'type': 'PressAnswer', 'sound': 'horn'}]}


# The tray: a list of whole entries, each part on its card. An entry is 150 px tall (a fitted part's entry
# takes that much off the list); the view shows six of them whole, never a part cut by its edge.
ENTRY_PX = 150
ENTRIES_IN_VIEW = 6
VIEW = (260, 960)
# The list starts this far below the view's top, so that the view ends where an entry ends.
TOP_GAP = VIEW[1] - ENTRY_PX * ENTRIES_IN_VIEW
CARD_PX = 142  # what the child sees of a part in the tray, and what takes the press
CARD_ART = (180, 200)  # repair/slot: its card, and the picture around it (2 units of art)
PART_SCALE = 95  # a part's picture, 1.6 units of art, is drawn 152 px at most on its card
FIRST_SLOT = (0, VIEW[1] / 2 - TOP_GAP - ENTRY_PX / 2)  # the tray's top part, in the tray's pixels
TRAY_HAND_SCALE = 60  # as big as the car's hands
TRAY_HAND_TURN = 60


def tray_hand():
    """The hand that shows the part to take: at the top part's lower right, pointing up at it from beside the
    picture, its fingertip still on the part's collider (a wheel is at most 50 px from its centre)."""
    tip = (FIRST_SLOT[0] + CARD_PX / 2 - 4, FIRST_SLOT[1] - 24)
    a = math.radians(TRAY_HAND_TURN)
    # The fingertip sits (-0.11, 0.88) from the hand's centre at scale 1, turned with the hand.
    ox, oy = -0.11 * TRAY_HAND_SCALE, 0.88 * TRAY_HAND_SCALE
    centre = (tip[0] - (ox * math.cos(a) - oy * math.sin(a)), tip[1] - (ox * math.sin(a) + oy * math.cos(a)))
    return {'id': 'hand', 'name': 'Hand', 'position': [round(centre[0], 1), round(centre[1], 1)],
            'rotation': TRAY_HAND_TURN, 'scale': [TRAY_HAND_SCALE, TRAY_HAND_SCALE],
            'components': [{'type': 'SpriteRenderer', 'sprite': 'ui/hand', 'sorting_layer': 'UI', 'order': 4},
                           {'type': 'Scale_script', 'scale_pos': [round(TRAY_HAND_SCALE * 1.1, 1)] * 2}]}


def sound(oid, name, clip):
    return {'id': oid, 'name': name, 'components': [{'type': 'AudioSource', 'clip': clip, 'loop': False}]}


def scene():
    template = json.load(open(os.path.join(GAME, 'prefabs', 'repair_target.json')))
    cars = [car(i) for i in range(9)]
    groups, carparts = [], {}
    for i in range(9):
        children, carparts['listofcarpart%d' % i] = target_group(i, template)
        groups.append({'id': 'targets%d' % i, 'name': 'Targets%d' % i, 'position': cars[i]['position'],
                       'scale': cars[i]['scale'], 'children': children})
    parts = ['part%d' % k for k in range(PARTS_IN_TRAY)]
    car_hands = ['hand%d' % i for i in range(9)]
    camera = {'id': 'camera', 'name': 'Main Camera', 'position': [0, 0, -10], 'components': [
        {'type': 'Camera', 'size': 5.4},
        # The finale: the camera comes closer to the mended car, cheers and stars, the voice, then on.
        {'type': 'AnimController', 'enabled': False, 'default_state': 'rest', 'states': {
            'rest': {'length': 0.1},
            'maincam1': {'length': 2.5,
                         'tracks': [{'property': 'camera_size', 'keys': [[0, 5.4], [1.2, 4.4]]},
                                    {'property': 'position', 'keys': [[0, [0, 0, -10]], [1.2, [1.3, 0, -10]]]}],
                         'events': [{'time': 0, 'component': 'EventFun', 'action': 'sound_fun'},
                                    {'time': 0, 'component': 'EventFun', 'action': 'particle_fun'},
                                    {'time': 0.8, 'object': 'fixed_voice', 'component': 'EventFun',
                                     'action': 'sound_fun'},
                                    {'time': 2.0, 'component': 'EventFun', 'action': 'nxtSceneFun'}]}}},
        {'type': 'EventFun', 'listofaudio': ['cheer'], 'listofparticle': ['stars'], 'nxtSceneName': 'Customer'}]}
    content_h = ENTRY_PX * PARTS_IN_TRAY
    tray = {'id': 'scroller', 'name': 'Scroller', 'position': [-790, 45], 'children': [
        {'id': 'scroller_frame', 'rotation': 90,
         'components': [{'type': 'UiRect', 'size': [VIEW[1] + 30, 270]},
                        {'type': 'UiImage', 'sprite': 'repair/scroller_frame'}]},
        {'id': 'parts_view', 'name': 'PartsView',
         'components': [{'type': 'UiRect', 'size': list(VIEW)},
                        {'type': 'ScrollView', 'content': 'parts_content', 'spacing': ENTRY_PX}],
         'children': [{'id': 'parts_content', 'name': 'PartsContent', 'position': [0, (VIEW[1] - content_h) / 2 - TOP_GAP],
                       'components': [{'type': 'UiRect', 'size': [240, content_h]}],
                       'children': [{'prefab': 'repair_part', 'id': p, 'name': 'Part%d' % k,
                                     'overrides': {'repair_part': {'Drag': {'listofhand_true': car_hands}}}}
                                    for k, p in enumerate(parts)]}]},
        tray_hand(),
    ]}
    controller = {'type': 'Scene2', 'listofScrolbar': parts, 'listofcar': [c['id'] for c in cars],
                  'listofcarphysics': [g['id'] for g in groups],
                  'listofthings': ['background', 'parts_content', 'scroller', 'camera']}
    controller.update(carparts)
    objects = [{'id': 'back_key', 'name': 'BackKey', 'components': [{'type': 'BackKey', 'scene_name': 'GameSelection'}]},
               camera,
               {'id': 'background', 'name': 'Background',
                'components': [{'type': 'SpriteRenderer', 'sprite': 'backgrounds/repair_garage',
                                'sorting_layer': 'Background'}],
                'children': backdrop_edges('backgrounds/repair_garage', sorting_layer='Background')}]
    objects += cars + groups
    objects += [sound('snap', 'SnapSound', 'pop'), sound('cheer', 'CheerSound', 'crowd')]
    voice = sound('fixed_voice', 'FixedVoice', 'voice_fixed')
    voice['components'].append({'type': 'EventFun', 'listofaudio': ['fixed_voice']})
    objects.append(voice)
    objects += [sound('praise%d' % k, 'Praise%d' % k, 'praise_%d' % k) for k in range(PRAISES)]
    objects += [{'id': 'stars', 'name': 'FinaleStars', 'position': [1.3, 0.5],
                 'components': [{'type': 'ParticleEmitter', 'burst': 60, 'lifetime': 1.5, 'speed': 4, 'size': 0.35,
                                 'color': [1, 0.85, 0.3, 1], 'sprite': 'ui/star', 'sorting_layer': 'UI',
                                 'spread': 360}]},
                {'id': 'canvas', 'name': 'Canvas', 'components': [{'type': 'Canvas'}], 'children': [tray]},
                {'id': 'repair', 'name': 'Repair', 'components': [controller]},
                {'id': 'idle', 'name': 'IdlePrompt',
                 'components': [{'type': 'IdlePrompt', 'hand': 'idle_hand', 'listoftargets': parts,
                                 'listofhands': car_hands + ['hand'], 'hint': 'idle'},
                                {'type': 'AudioSource', 'clip': 'hint_repair'}]},
                {'id': 'idle_hand', 'name': 'IdleHand', 'active': False,
                 'components': [{'type': 'SpriteRenderer', 'sprite': 'ui/hand', 'sorting_layer': 'UI', 'order': 20},
                                {'type': 'Scale_script', 'scale_pos': [1.1, 1.1]}]}]
    objects += trip_surprises('Scene2')
    objects.append(open_curtain())
    return {'objects': objects}


def tray_part():
    """The prefab of a tray entry: the part's picture on its card, as big for every car; the card stays in the
    tray while the part is carried."""
    side = r4(CARD_PX / PART_SCALE)
    per_car = lambda v: [v] * 9
    return {'id': 'repair_part', 'scale': [PART_SCALE, PART_SCALE], 'components': [
        {'type': 'SpriteRenderer', 'sprite': 'repair/slot', 'sorting_layer': 'UI', 'order': 2},
        {'type': 'BoxCollider', 'size': [side, side, 1]},
        {'type': 'AudioSource', 'clip': 'click'},
        {'type': 'Drag', 'rect': 'parts_view', 'listofaudio': ['repair_part'], 'listofhand_false': ['hand', 'card']},
        {'type': 'ScollerPosSet', 'part': 'repair_part', 'listofscale': per_car([PART_SCALE, PART_SCALE]),
         'listofBCcenter': per_car([0, 0]), 'listofBCsize': per_car([side, side])},
        {'type': 'AnimController', 'enabled': False, 'default_state': 'wiggle', 'states': {'wiggle': {
            'length': 0.4, 'tracks': [{'property': 'rotation', 'keys': [[0, 0], [0.1, 10], [0.2, -10], [0.3, 5],
                                                                         [0.4, 0]]}]}}},
        {'type': 'ReleaseAnswer', 'listofaudio': ['home_sound'], 'listofanime': ['repair_part']}],
        'children': [{'id': 'home_sound', 'components': [{'type': 'AudioSource', 'clip': 'whoosh', 'volume': 0.6}]},
                     # repair/slot's card drawn CARD_PX wide behind the part.
                     {'id': 'card', 'scale': [r4(side * CARD_ART[1] / CARD_ART[0] / 2.0)] * 2,
                      'components': [{'type': 'SpriteRenderer', 'sprite': 'repair/slot', 'sorting_layer': 'UI',
                                      'order': 1}]}]}


def main():
    os.makedirs(os.path.join(ROOT, 'sprites', 'repair'), exist_ok=True)
    with open(os.path.join(ROOT, 'prefabs', 'repair_part.json'), 'w') as f:
        json.dump(tray_part(), f, indent=1)
        f.write('\n')
    for i in range(9):
        with open(os.path.join(ROOT, 'sprites', 'repair', 'car%d_body.svg' % i), 'w') as f:
            f.write(bare_body(i))
        for kind in {PICTURE_OF.get(p[0], p[0]) for p in LAYOUT[i]['repair']}:
            with open(os.path.join(ROOT, 'sprites', 'repair', 'car%d_%s.svg' % (i, kind)), 'w') as f:
                f.write(PARTS[kind](BODY_COLOUR[i]))
    with open(os.path.join(ROOT, 'scenes', 'Scene2.json'), 'w') as f:
        json.dump(scene(), f, indent=1)
        f.write('\n')


if __name__ == "__main__":
    main()
