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
