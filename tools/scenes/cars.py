"""Per-car numbers shared by the scene generators (art units: 100 px = 1)."""
import json
import os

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
