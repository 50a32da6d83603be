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
