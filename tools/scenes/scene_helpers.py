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
