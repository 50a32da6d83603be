"""What every scene script shares: where it writes, how it rounds and the shapes of a component and of
an action call in the scene data."""
import os
import sys

# The game's assets, which the scripts read (car pictures, prefabs).
GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
# The scripts write into the assets folder given as the first argument (default: the game's).
ROOT = sys.argv[1] if len(sys.argv) > 1 else GAME


def r4(v): return round(v, 4)


def vec(p): return [r4(p[0]), r4(p[1])]


def comp(t, **kw):
    d = {'type': t}
    d.update(kw)
    return d


def call(obj, component, action):
    return {'object': obj, 'component': component, 'action': action}


# The hand over a control that works while held: `HoldCue` presses it down and keeps it there while a
# ring fills under the fingertip ((68, 14) px of ui/hand, from its centre). Adds both to the hand object.
# A pulse it had stays, at its rest size: the idle tween still runs as before, but a held control's
# hand does not throb like a tap.
def with_hold_cue(hand, layer='UI', order=20, lift=(0.15, -0.35)):
    ring = {'id': hand['id'] + '_ring', 'name': hand['name'] + 'Ring', 'position': [-0.17, 0.86],
            'components': [comp('SpriteRenderer', sprite='ui/hand_ring', sorting_layer=layer, order=order - 1,
                                enabled=False)]}
    kept = []
    for c in hand['components']:
        if c['type'] == 'AnimController':
            continue
        if c['type'] == 'Scale_script':
            c = dict(c, scale_pos=list(hand.get('scale', [1, 1])[:2]))
        kept.append(c)
    hand['components'] = kept + [comp('HoldCue', ring=ring['id'], lift=[lift[0], lift[1]])]
    hand['children'] = hand.get('children', []) + [ring]
    return hand


# Where each edge of a backdrop hangs below it (tools/backdrop_edges.py draws them): beyond the
# 19.2 x 10.8 frame and 0.04 into it, behind the backdrop, so screens wider or taller than 16:9
# show the world, not bars.
BACKDROP_EDGES = {'left': [-11.18, 0], 'right': [11.18, 0], 'above': [0, 6.38], 'below': [0, -6.38]}


def backdrop_edges(sprite, **renderer):
    """The children of a backdrop object that carry its edges; `renderer` as the backdrop's own
    SpriteRenderer (its sorting layer and order): they are drawn just before it."""
    name = sprite.rsplit('/', 1)[-1]
    renderer['order'] = renderer.get('order', 0) - 1
    return [{'id': 'backdrop_' + edge, 'name': 'Backdrop' + edge.capitalize(), 'position': at,
             'components': [comp('SpriteRenderer', sprite='backgrounds/edges/%s_%s' % (name, edge), **renderer)]}
            for edge, at in BACKDROP_EDGES.items()]


def open_curtain():
    """The cover a scene opens out of, after the leave curtain that led into it."""
    return {'prefab': 'open_curtain', 'id': 'open_curtain'}


def scenery_answer():
    """The painted backdrop answers a press where nothing in front takes it, on every screen shape:
    sparkles at the finger and a pop. Its box covers the widest and tallest screen."""
    return [
        {'id': 'scenery', 'name': 'Scenery',
         'components': [comp('BoxCollider', size=[25.2, 14.4, 1]), comp('AudioSource', clip='pop'),
                        comp('SceneryTap', sparkle='scenery_sparkle')]},
        {'id': 'scenery_sparkle', 'name': 'ScenerySparkle',
         'components': [comp('ParticleEmitter', burst=10, rate=0, duration=0.1, lifetime=0.6, speed=2.5, size=0.4,
                             loop=False, sprite='wash/sparkle', sorting_layer='UI')]},
    ]


# The trip's weather and time of day (TripLook): what each of the road, the fuel station and the goodbye
# shows in the rain, in the snow and in the evening, over its own backdrop. Nothing here takes a press.
# Per scene: its backdrop, the taxi's body (or the nine of them), where its ground meets the sky (the snow's
# strip), where its puddles lie and how low its clouds hang (world units), and the roofs snow settles on
# besides the backdrop's own buildings: (kind, x px, top y px, width px), and where its sun is (px), which
# a cloud hides in the rain and the snow, and the evening's moon peeks out of.
LOOK_SCENES = {
    'RacingScene': dict(backdrop='road', taxi=['body'], ground=-2.62, puddles=[(-10.6, -4.8, 1.0), (-5.9, -4.65, 0.8),
                        (-1.2, -4.85, 1.1), (3.4, -4.7, 0.85), (7.9, -4.85, 1.0), (11.4, -4.7, 0.8)], cloud_bottom=2.45,
                        roofs=[], sun=(1700, 160)),
    'Scene1': dict(backdrop='fuel_station', taxi=['car%d/body' % i for i in range(9)], ground=-2.62,
                   puddles=[(-10.4, -4.75, 1.0), (-6.2, -4.95, 0.8), (1.2, -4.9, 1.0), (6.6, -4.7, 0.9), (11.2, -4.9, 0.8)],
                   cloud_bottom=4.35, roofs=[('flat', 960, 120, 1320), ('flat', 1750, 380, 300)], sun=None),
    'Customer': dict(backdrop='customer_street', taxi=['taxi/body'], ground=-2.82,
                     puddles=[(-10.8, -4.7, 0.9), (-2.4, -4.85, 1.0), (2.6, -4.65, 0.8), (7.2, -4.85, 1.0), (11.4, -4.7, 0.8)],
                     cloud_bottom=2.7, roofs=[('pitched', x + 150, 380, 360) for x in (80, 560, 1040, 1520)],
                     sun=(1760, 140)),
}
# The frame's edges mirror its art (tools/backdrop_edges.py): a window or roof near a side shows again beyond it.
EDGE_INTO, EDGE_SIDE = 4, 320


def backdrop_parts(name, folder='backgrounds', inherit=False):
    """The backdrop's windows (x, y, width, height in px, their centres) and its flat-roofed buildings
    (x centre, top, width), read from its SVG with the groups' moves and scales applied. `inherit`: a
    window's outline may be set on a group around it (as the streets' pictures draw them)."""
    import re
    import xml.etree.ElementTree as ET
    root = ET.parse(os.path.join(GAME, 'sprites', folder, name + '.svg')).getroot()
    windows, buildings = [], []

    def walk(el, dx, dy, k, width):
        m = re.match(r'translate\(([-\d.]+)[ ,]+([-\d.]+)\)(?:\s*scale\(([-\d.]+)\))?', el.get('transform', ''))
        if m:
            dx, dy, k = dx + k * float(m.group(1)), dy + k * float(m.group(2)), k * float(m.group(3) or 1)
        width = el.get('stroke-width', width if inherit else None)
        if el.tag.endswith('rect') and 'rotate' not in el.get('transform', ''):
            x, y, w, h = (float(el.get(a, 0)) for a in ('x', 'y', 'width', 'height'))
            box = (dx + k * (x + w / 2), dy + k * (y + h / 2), k * w, k * h)
            if el.get('fill') == '#bfe9ff' and width in ('5', '6', '7') and w < 400 and (inherit or width != '7'):
                windows.append(box)
            elif el.get('rx') == '14' and width == '7' and w >= 150:
                buildings.append((box[0], dy + k * y, box[2]))
        for child in el:
            walk(child, dx, dy, k, width)
    walk(root, 0.0, 0.0, 1.0, None)
    return windows, buildings


def lit_windows(windows, oid='look_windows', name='LitWindows'):
    """The evening's lit windows over a backdrop's windows (and their mirrors on the side edges)."""
    world = lambda x, y: [r4((x - 960) / 100.0), r4((540 - y) / 100.0)]
    lit = {(36, 46): 'weather/lit_window', (70, 70): 'weather/lit_window_square', (220, 150): 'weather/lit_window_wide'}
    lamps = []
    for x, y, w, h in windows:
        picture = lit.get((round(w), round(h)), 'weather/lit_window')
        pw, ph = next((k for k, v in lit.items() if v == picture))
        for v in _with_edges(x):
            lamps.append({'id': '%s%d' % (oid[:-1], len(lamps)), 'name': 'LitWindow', 'position': world(v, y),
                          'scale': [r4(w / pw), r4(h / ph)],
                          'components': [comp('SpriteRenderer', sprite=picture, sorting_layer='Background', order=6)]})
    return {'id': oid, 'name': name, 'children': lamps}


def _with_edges(x):
    """x (px) and where the edges' mirrors show it again within the widest screen."""
    return [v for v in (x, EDGE_INTO - x, 2 * 1920 - EDGE_INTO - x) if -EDGE_SIDE < v < 1920 + EDGE_SIDE]


def trip_look_objects(scene):
    """The objects of TripLook for one of the three outdoor scenes, the component itself last."""
    from cars import LAYOUT
    s = LOOK_SCENES[scene]
    world = lambda x, y: [r4((x - 960) / 100.0), r4((540 - y) / 100.0)]
    sprite = lambda picture, order, layer='Background', **kw: comp('SpriteRenderer', sprite=picture, sorting_layer=layer,
                                                                   order=order, **kw)
    windows, buildings = backdrop_parts(s['backdrop'])
    roofs = [('flat', x, top, w) for x, top, w in buildings] + s['roofs']
    caps = []
    for kind, x, top, w in roofs:
        for v in _with_edges(x):
            if kind == 'flat':  # the cap's middle a little under the roof line, its drips over the wall
                at, scale, picture = world(v, top + 8), [r4((w + 16) / 280.0), 1], 'weather/snow_cap_flat'
            else:  # a pitched roof's apex at `top`; the cap's apex lies 8 px below its picture's top
                at, scale, picture = world(v, top - 8 + 80), [r4(w / 360.0), 1], 'weather/snow_cap_pitched'
            caps.append({'id': 'look_cap%d' % len(caps), 'name': 'SnowCap', 'position': at, 'scale': scale,
                         'components': [sprite(picture, 2)]})
    wide = [25.6, 14.8]  # over the 21:9 and the 4:3 screens
    tint = lambda oid, name, picture, color: {'id': oid, 'name': name, 'scale': wide,
                                              'components': [sprite(picture, 5, color=color)]}
    clouds = lambda oid: {'id': oid, 'name': 'Clouds', 'position': [0, r4(s['cloud_bottom'] + 3.2)], 'scale': [2.0, 2.0],
                          'components': [sprite('weather/clouds', 3)]}
    puddles = [{'id': 'look_puddle%d' % k, 'name': 'Puddle', 'position': [x, y], 'scale': [k_, k_],
                'components': [sprite('weather/puddle', 2)]} for k, (x, y, k_) in enumerate(s['puddles'])]
    falling = lambda oid, name, picture, **kw: {
        'id': oid, 'name': name, 'position': [0, 7.6],
        'components': [comp('ParticleEmitter', sprite=picture, loop=True, duration=1, area=[26, 0.5], angle=270,
                            sorting_layer='layer1', **kw)]}
    # As the scene opens the weather is already about: a scatter over the whole picture, falling away as
    # the steady fall from above comes down.
    scatter = lambda oid, name, picture, **kw: {
        'id': oid, 'name': name,
        'components': [comp('ParticleEmitter', sprite=picture, loop=False, rate=0, duration=0.1, area=[26, 14.4],
                            angle=270, sorting_layer='layer1', **kw)]}
    sound = lambda oid, name, clip: {'id': oid, 'name': name,
                                     'components': [comp('AudioSource', clip=clip, loop=True, volume=0.6)]}
    grey = [0.79, 0.81, 0.86, 1]
    # The sun again where a side edge mirrors it: each gets its cloud.
    suns = _with_edges(s['sun'][0]) if s['sun'] else []
    sun_cloud = lambda oid, color: [{'id': oid + ('' if k == 0 else str(k)), 'name': 'SunCloud',
                                     'position': world(x, s['sun'][1] + 20), 'scale': [1.25, 1.25],
                                     'components': [sprite('weather/sun_cloud', 4, color=color)]}
                                    for k, x in enumerate(suns)]
    moon = [{'id': 'look_moon', 'name': 'Moon', 'position': world(s['sun'][0] - 170, s['sun'][1] - 60),
             'components': [sprite('weather/moon', 7)]}] if s['sun'] else []
    rain = [falling('look_rain', 'Rain', 'weather/raindrop', rate=90, burst=30, lifetime=2.6, speed=13, size=0.42,
                    spread=2),
            scatter('look_rain_scatter', 'RainAbout', 'weather/raindrop', burst=110, lifetime=1.2, speed=13, size=0.42,
                    spread=2),
            sound('look_rain_sound', 'RainSound', 'rain_loop'), clouds('look_rain_clouds'),
            *sun_cloud('look_rain_sun', grey),
            tint('look_rain_tint', 'RainTint', 'weather/tint', [0.45, 0.52, 0.7, 0.22]),
            {'id': 'look_puddles', 'name': 'Puddles', 'children': puddles}]
    snow = [falling('look_snow', 'Snow', 'weather/snowflake', rate=22, burst=20, lifetime=14, speed=1.6, size=0.38,
                    spread=40),
            scatter('look_snow_scatter', 'SnowAbout', 'weather/snowflake', burst=120, lifetime=9, speed=1.6, size=0.38,
                    spread=40),
            sound('look_snow_sound', 'SnowWind', 'snow_wind'), clouds('look_snow_clouds'),
            *sun_cloud('look_snow_sun', grey),
            tint('look_snow_tint', 'SnowTint', 'weather/tint', [0.8, 0.86, 1.0, 0.18]),
            {'id': 'look_snow_ground', 'name': 'SnowGround', 'position': [0, s['ground']], 'scale': [6.4, 1],
             'components': [sprite('weather/snow_ground', 2)]},
            {'id': 'look_caps', 'name': 'SnowCaps', 'children': caps}]
    evening = [sound('look_evening_sound', 'Crickets', 'evening_crickets'),
               tint('look_dusk', 'Dusk', 'weather/dusk', [1, 1, 1, 1]), *sun_cloud('look_evening_sun', [1, 1, 1, 1]), *moon,
               lit_windows(windows)]
    # On the taxi: the wiper at the windscreen's foot (beside the mirror), the lamps' beams ahead of it.
    unit = lambda i, p: [r4((p[0] - LAYOUT[i]['size'][0] / 2) / 100.0), r4(-(p[1] - LAYOUT[i]['size'][1] / 2) / 100.0)]
    part = lambda i, kind: next(r for r in LAYOUT[i]['repair'] if r[0] == kind)
    on_taxi = [{'id': 'look_wiper', 'name': 'Wiper', 'active': False,
                'components': [sprite('weather/wiper', 16, layer='Default')]},
               {'id': 'look_headlight', 'name': 'Headlight', 'active': False,
                'components': [sprite('weather/headlight_beam', 16, layer='Default')]}]
    objects = rain + snow + evening + on_taxi
    for o in rain + snow + evening:
        o['active'] = False
    objects.append({'id': 'trip_look', 'name': 'TripLook', 'components': [comp(
        'TripLook', listofrain=[o['id'] for o in rain], listofsnow=[o['id'] for o in snow],
        listofevening=[o['id'] for o in evening], listoftaxi=s['taxi'], wiper='look_wiper', headlight='look_headlight',
        listofwiper=[unit(i, (part(i, 'mirror')[1] - 40, part(i, 'mirror')[2] + 6)) for i in range(len(LAYOUT))],
        listofheadlight=[unit(i, part(i, 'headlight')[1:3]) for i in range(len(LAYOUT))])]})
    return objects
# The trip's surprises, per scene: each comes by only when the map drew it for this trip (TripSurprise).
# (name, picture size in art px, scale, motion, from, rest, to, sound, grows in and out). Their paths keep clear of the
# scene's controls and targets; they come and go beyond the widest screen's sides (21:9: 12.6 units from
# the middle) or the tallest one's top (4:3: 7.2), or grow in and out on the picture.
TRIP_SURPRISES = {
    'RacingScene': [
        # The duck family pops out on the grass behind the road, waddles across between the drive buttons (never
        # onto the taxi's way) and is gone again.
        ('duck', (380, 230), 0.75, 'waddle', (-5.4, -2.24), (0.45, -2.24), (5.4, -2.24), 'quack', True),
        ('balloon', (170, 320), 0.9, 'drift', (13.5, 2.0), (3.5, 3.2), (-2.0, 9.0), 'squeak', False),
    ],
    'Scene1': [
        # The bird lands on the kiosk's roof, and flies off high over the pump.
        ('bird', (190, 170), 0.9, 'flutter', (13.5, 5.0), (8.0, 2.3), (-13.5, 8.0), 'chirp', False),
        # The kite dips down beside the canopy's pillar, left of the way on.
        ('kite', (230, 340), 0.7, 'drift', (-4.5, 9.0), (-3.3, 1.4), (-1.0, 9.0), 'flap', False),
    ],
    'Scene3': [
        ('rainbow', (440, 240), 0.75, 'glow', (6.6, 2.2), (6.6, 2.2), (6.6, 2.2), 'twinkle', False),
        ('frog', (200, 170), 0.85, 'hop', (13.5, -3.2), (7.2, -3.2), (13.5, -3.2), 'ribbit', False),
    ],
    'Scene2': [
        ('butterfly', (200, 170), 0.85, 'flutter', (13.5, 0.5), (7.2, 2.2), (13.5, 4.5), 'flutter', False),
        # The garage's cat strolls in by the wall, sits a while beside the lift and strolls out.
        ('cat', (250, 200), 0.8, 'waddle', (13.5, -1.1), (7.0, -1.1), (13.5, -1.1), 'meow', False),
    ],
}


def trip_surprises(scene):
    """The scene's surprise objects. Listed after the scenery's press box and drawn on its order, so that they
    take a press there, behind every other thing of the scene (its taxi, tools, targets and controls)."""
    out = []
    for name, (w, h), scale, motion, start, rest, end, sound, grow in TRIP_SURPRISES[scene]:
        out.append({'id': 'surprise_' + name, 'name': 'Surprise' + name.capitalize(), 'position': vec(start),
                    'scale': [scale, scale],
                    'components': [comp('SpriteRenderer', sprite='surprises/' + name, sorting_layer='Default', order=0),
                                   comp('BoxCollider', size=[r4(w / 100), r4(h / 100), 1]),
                                   comp('AudioSource', clip=sound),
                                   comp('TripSurprise', name=name, motion=motion, **{'from': vec(start)},
                                        rest=vec(rest), to=vec(end), grow=grow)]})
    return out
