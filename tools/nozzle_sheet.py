#!/usr/bin/env python3
"""Draws the fuel station once for each of the nine taxis with the game's own offscreen renderer and puts
the pictures of the car, its nozzle, the hose and the pump side by side in one PNG:
    python3 tools/nozzle_sheet.py build docs/screenshots/nozzles.png
Each picture comes from a copy of the assets whose fuel station lists that car first (the station shows the
first car of its list before a car has been chosen), so every car is drawn exactly as the scene places it."""
import base64
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CROP = (440, 560, 1000, 440)  # x, y, width, height of the 1920x1080 frame: the car, the hose and the pump
COLUMNS = 3
SCALE = 0.6


def shot(build, assets, car, out):
    scene_file = assets / 'scenes' / 'Scene1.json'
    scene = json.loads((ROOT / 'assets' / 'scenes' / 'Scene1.json').read_text())
    for o in scene['objects']:
        for c in o.get('components', []):
            if c['type'] == 'Scene1':
                c['listofcar'] = [c['listofcar'][car]] + [n for k, n in enumerate(c['listofcar']) if k != car]
            if c['type'] == 'PositionControl' and c['obj'] == 'nozzle':
                c['listofpos'] = [c['listofpos'][car]] * len(c['listofpos'])
    scene_file.write_text(json.dumps(scene))
    subprocess.run([str(Path(build) / 'taxi'), '--screenshot', str(out), '--scene', 'Scene1', '--seconds', '0.5',
                    '--assets', str(assets)], check=True, stdout=subprocess.DEVNULL)


def main():
    build, target = sys.argv[1], Path(sys.argv[2])
    x, y, w, h = CROP
    cw, ch = w * SCALE, h * SCALE
    cells = []
    with tempfile.TemporaryDirectory() as tmp:
        assets = Path(tmp) / 'assets'
        shutil.copytree(ROOT / 'assets', assets)
        for car in range(9):
            png = Path(tmp) / ('car%d.png' % car)
            shot(build, assets, car, png)
            data = base64.b64encode(png.read_bytes()).decode()
            cx, cy = (car % COLUMNS) * cw, (car // COLUMNS) * ch
            cells.append(f'<svg x="{cx}" y="{cy}" width="{cw}" height="{ch}" viewBox="{x} {y} {w} {h}">'
                         f'<image width="1920" height="1080" href="data:image/png;base64,{data}"/></svg>'
                         f'<rect x="{cx}" y="{cy}" width="{cw}" height="{ch}" fill="none" stroke="#2b2140" stroke-width="2"/>')
        sheet = Path(tmp) / 'sheet.svg'
        sheet.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{COLUMNS * cw}" height="{3 * ch}">'
                         + ''.join(cells) + '</svg>\n')
        subprocess.run(['rsvg-convert', str(sheet), '-o', str(target)], check=True)
    print(target)


if __name__ == '__main__':
    main()
