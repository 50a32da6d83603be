"""The sticker album "Album", reached from the main menu.

Scene data is authored here; run the script after a change (the tests compare its output with the shipped files)."""
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_helpers import ROOT, backdrop_edges, call, comp, open_curtain

PLACES = ['house', 'school', 'park', 'shop', 'zoo', 'beach']  # the map's places, in its buttons' order
COLUMNS = [-5.1, -1.7, 1.7, 5.1]
ROWS = [1.85, -1.75]
CARD = 0.65  # the card picture (420x520) as a sticker's frame, 273x338 px
ARROW_X = 810

def frame(k, x, y):
    """Sticker frame k: a card with its place, its customer and its taxi; a press squishes it and plays its clip."""
    sprite = lambda oid, picture, order, pos, scale: {
        'id': oid, 'position': pos, 'scale': [scale, scale],
        'components': [comp('SpriteRenderer', sprite=picture, sorting_layer='Default', order=order)]}
    return {'id': 'frame%d' % k, 'name': 'Sticker%d' % k, 'position': [x, y], 'scale': [CARD, CARD],
            'components': [comp('SpriteRenderer', sprite='ui/card', sorting_layer='Default', order=0),
                           comp('BoxCollider', size=[4.2, 5.2, 1]), comp('AudioSource', clip='pop'),
                           comp('PressAnswer', squish=[1.06, 0.94]), comp('AlbumSticker', album='album')],
            'children': [sprite('place%d' % k, 'ui/place_house', 1, [0, 0.85], 1.25),
                         sprite('customer%d' % k, 'customers/customer_0_wave', 2, [1.0, -1.1], 0.5),
                         # The trip's weather, a badge in the card's top corner.
                         sprite('weather%d' % k, 'weather/sticker_sun', 5, [1.45, 2.05], 0.85),
                         {'prefab': 'chosen_taxi', 'id': 'taxi%d' % k, 'position': [-0.55, -1.35], 'scale': [0.55, 0.55],
                          # The frame takes the press: the taxi only shows its sticker's car.
                          'overrides': dict({'chosen_taxi': {'BoxCollider': {'enabled': False},
                                                             'PressAnswer': {'enabled': False}}},
                                            **{part: {'SpriteRenderer': {'order': order}} for part, order in
                                               (('body', 3), ('front', 4), ('rear', 4), ('logo', 4))})}]}

frames = [frame(r * len(COLUMNS) + c, x, y) for r, y in enumerate(ROWS) for c, x in enumerate(COLUMNS)]
arrow = lambda oid, name, x, picture, action: {
    'id': oid, 'name': name, 'position': [x, 0],
    'components': [comp('UiRect', size=[200, 200]),
                   comp('UiButton', sprite=picture, click_sound='click', on_click=[call('album', 'AlbumPages', action)]),
                   comp('Scale_script', scale_pos=[1.08, 1.08])]}
objects = [
    {'id': 'back_key', 'name': 'BackKey', 'components': [comp('BackKey', scene_name='MainMenu')]},
    {'id': 'camera', 'name': 'Main Camera', 'position': [0, 0, -10], 'components': [comp('Camera', size=5.4)]},
    {'id': 'background', 'name': 'Background',
     'components': [comp('SpriteRenderer', sprite='backgrounds/garage', sorting_layer='Background')],
     'children': backdrop_edges('backgrounds/garage', sorting_layer='Background')},
    # The album's page: a swipe across it turns the page; a press on it sparkles, as every scene's
    # backdrop does, on every screen shape.
    {'id': 'album', 'name': 'Album',
     'components': [comp('BoxCollider', size=[25.2, 14.4, 1]), comp('AudioSource', clip='pop'),
                    comp('SceneryTap', sparkle='scenery_sparkle'),
                    comp('AlbumPages', listofframe=['frame%d' % k for k in range(len(frames))],
                         listofplacepic=['place%d' % k for k in range(len(frames))],
                         listoftaxipic=['taxi%d' % k for k in range(len(frames))],
                         listofcustomerpic=['customer%d' % k for k in range(len(frames))],
                         listofplace=['ui/star'] + ['ui/place_%s' % p for p in PLACES],
                         listofcustomer=['customers/customer_%d_wave' % i for i in range(3)],
                         listofgreeting=['voice_hello'] * 3, empty_sound='pop',
                         listofweatherpic=['weather%d' % k for k in range(len(frames))],
                         listofweather=['weather/sticker_%s' % w for w in ('sun', 'rain', 'snow', 'moon')],
                         previous='previous', next='next', turn_sound='page_sound', swipe=1.5)]},
    {'id': 'page_sound', 'name': 'PageSound', 'components': [comp('AudioSource', clip='whoosh')]},
    {'id': 'scenery_sparkle', 'name': 'ScenerySparkle',
     'components': [comp('ParticleEmitter', burst=10, rate=0, duration=0.1, lifetime=0.6, speed=2.5, size=0.4,
                         loop=False, sprite='wash/sparkle', sorting_layer='UI')]},
] + frames + [
    {'id': 'canvas', 'name': 'Canvas', 'components': [comp('Canvas')], 'children': [
        arrow('previous', 'PreviousPage', -ARROW_X, 'ui/arrow_left', 'previous_page'),
        arrow('next', 'NextPage', ARROW_X, 'ui/arrow_right', 'next_page'),
        {'prefab': 'menu_button', 'id': 'back', 'name': 'BackButton', 'position': [-840, -340],
         'overrides': {'menu_button': {'UiRect': {'size': [180, 180]},
                                       'UiButton': {'sprite': 'ui/home',
                                                    'on_click': [{'component': 'nxtbtn', 'action': 'back_btn'}]},
                                       'nxtbtn': {'scene_name': 'MainMenu'}}}},
    ]},
]
objects.append(open_curtain())
json.dump({'objects': objects}, open(ROOT + '/scenes/Album.json', 'w'), indent=1)
