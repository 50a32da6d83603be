"""Per-car numbers shared by the scene generators (art units: 100 px = 1)."""
import json
import os

from scene_helpers import r4, vec

LAYOUT = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'car_layout.json')))['cars']
TYRE_PX = [110, 100, 96, 110, 124, 120, 110, 100, 134]
TURNED = {3, 5, 6}

def upright(i):
    c = LAYOUT[i]
    w, h = c['size']
    u = lambda p: ((p[0] - w / 2) / 100.0, -(p[1] - h / 2) / 100.0)
    return dict(w=w / 100.0, h=h / 100.0, front=u(c['front']), rear=u(c['rear']), logo=u(c['logo']),
                logo_scale=c['logo_scale'], shadow=u(c['shadow']), shadow_scale=c['shadow_scale'],
                r=TYRE_PX[i] / 200.0)

def press_box(i):
    """The box around car i's body, tyres and roof sign that takes a child's press: center and size."""
    a = upright(i)
    bottom = min(-a['h'] / 2, a['front'][1] - a['r'], a['rear'][1] - a['r'])
    top = max(a['h'] / 2, a['logo'][1] + 0.45 * a['logo_scale'])
    return [0.0, round((top + bottom) / 2, 3), 0.0], [round(a['w'], 3), round(top - bottom, 3), 1]

def chosen_taxi_prefab():
    """The picture of the run's chosen taxi (prefab "chosen_taxi"): the first car's parts, dressed as the
    chosen one by its ChosenTaxi from every car's numbers; a press honks and squishes it."""
    a = [upright(i) for i in range(len(LAYOUT))]
    boxes = [press_box(i) for i in range(len(LAYOUT))]
    part = lambda oid, sprite, order, pos=None, scale=None: dict(
        [('id', oid)] + ([('position', vec(pos))] if pos else []) + ([('scale', [scale, scale])] if scale else []) +
        [('components', [{'type': 'SpriteRenderer', 'sprite': sprite, 'sorting_layer': 'Default', 'order': order}])])
    return {
        'id': 'chosen_taxi', 'name': 'ChosenTaxi',
        'components': [
            {'type': 'BoxCollider', 'center': boxes[0][0], 'size': boxes[0][1]},
            {'type': 'PressAnswer', 'sound': 'horn', 'squish': [1.06, 0.94]},
            {'type': 'ChosenTaxi', 'body': 'body', 'front': 'front', 'rear': 'rear', 'logo': 'logo',
             'listofbody': ['cars/body_%d' % i for i in range(len(a))],
             'listoftyre': ['cars/tyre_%d' % i for i in range(len(a))],
             'listoffront': [vec(c['front']) for c in a], 'listofrear': [vec(c['rear']) for c in a],
             'listoflogo': [vec(c['logo']) for c in a], 'listoflogoscale': [c['logo_scale'] for c in a],
             'listofboxcenter': [b[0][:2] for b in boxes], 'listofboxsize': [b[1][:2] for b in boxes]}],
        'children': [part('body', 'cars/body_0', 0), part('front', 'cars/tyre_0', 1, a[0]['front']),
                     part('rear', 'cars/tyre_0', 1, a[0]['rear']),
                     part('logo', 'cars/taxi_logo', 1, a[0]['logo'], a[0]['logo_scale'])]}
