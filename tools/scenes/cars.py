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
