"""The customer's goodbye scene "Customer".

Scene data is authored here; run the script after a change (the tests compare its output with the shipped files)."""
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cars import chosen_taxi_prefab
from scene_helpers import ROOT, backdrop_edges, call, comp, open_curtain, scenery_answer, trip_look_objects

FIGURES = [0, 1, 2]  # the road's customers, in the road's order: RandomChar picks this visit's one
BYE = [0, 250]
NEXT = [760, -300]
wave = [[0, -15], [0.25, -60], [0.5, -10], [0.75, -60], [1.0, -10], [1.25, -60], [1.5, -15]]
# A guiding hand; a press on what it points at may hide it (its own obj_false).
hand = lambda oid, name, pos, active=True: {
    'id': oid, 'name': name, 'active': active, 'position': pos,
    'components': [comp('SpriteRenderer', sprite='ui/hand', sorting_layer='UI', order=20),
                   comp('Scale_script', scale_pos=[1.1, 1.1]), comp('EventFun', listofobj_false=[oid])]}

objects = [
    # The back key leaves for the map, as every service scene of the journey does.
    {'id': 'back_key', 'name': 'BackKey', 'components': [comp('BackKey', scene_name='GameSelection')]},
    {'id': 'camera', 'name': 'Main Camera', 'position': [0, 0, -10], 'components': [comp('Camera', size=5.4)]},
    {'id': 'street', 'name': 'Street',
     'components': [comp('SpriteRenderer', sprite='backgrounds/customer_street', sorting_layer='Background')],
     'children': backdrop_edges('backgrounds/customer_street', sorting_layer='Background')},
    *scenery_answer(),
    # The trip's weather over the backdrop, and on the taxi.
    *trip_look_objects('Customer'),
    # The taxi of this trip stands on the road in front of the street; the customer has just stepped out
    # from behind it.
    {'prefab': 'chosen_taxi', 'id': 'taxi', 'position': [-5.8, -3.0], 'scale': [0.75, 0.75],
     'overrides': {part: {'SpriteRenderer': {'order': order}} for part, order in
                   (('body', 10), ('front', 11), ('rear', 11), ('logo', 11))}},
    # The trip is finished: its sticker goes into the album now.
    {'id': 'sticker', 'name': 'StickerEarned', 'components': [comp('StickerEarned')]},
    # CharHandle walks the walker along the street; inside it, the passenger who rode in the taxi.
    {'id': 'walker', 'name': 'Walker', 'position': [-6.5, -1.75],
     'components': [comp('RandomChar', listofchar=['figure%d' % k for k in FIGURES])], 'children': [
        {'prefab': 'customer_figure', 'id': 'figure%d' % k, 'name': 'Customer%d' % k, 'scale': [0.8, 0.8],
         'overrides': {'customer_figure': {'SpriteRenderer': {'sprite': 'customers/customer_%d' % k}},
                       'arm': {'SpriteRenderer': {'sprite': 'customers/customer_%d_arm' % k},
                               'Scale_script': {'rot_z': 0}}}} for k in FIGURES]},
    # CharHandle never draws the last entry of its list: nobody stands here.
    {'id': 'nobody', 'name': 'NoWalker', 'active': False},
    # Its clip waves every figure's arm (only one is shown), then offers the way back to the map.
    {'id': 'farewell', 'name': 'Farewell',
     'components': [comp('AnimController', default_state='idle', states={
         'idle': {'loop': True, 'length': 1.0},
         'custermer0': {'length': 1.8, 'tracks': [
             {'property': 'rotation', 'object': 'figure%d/arm' % k, 'keys': wave} for k in FIGURES] + [
             {'property': 'active', 'object': 'next_holder', 'keys': [[0, False], [1.5, True]]}],
             'events': [{'time': 0, 'object': 'farewell_sounds', 'component': 'EventFun', 'action': 'sound_fun'}]}})]},
    {'id': 'farewell_sounds', 'name': 'FarewellSounds',
     'components': [comp('AudioSource', clip='voice_bye'), comp('EventFun', listofaudio=['farewell_sounds'])]},
    {'id': 'bye_stars', 'name': 'ByeStars', 'active': False, 'position': [1.7, 3.2],
     'components': [comp('SpriteRenderer', sprite='ui/star', sorting_layer='Default', order=5),
                    comp('Scale_script', scale_pos=[1.2, 1.2]),
                    # It pulses already: a touch answers with a sparkle's sound only.
                    comp('BoxCollider', size=[1.4, 1.4, 1]), comp('PressAnswer', sound='sparkle')]},
    hand('bye_hand', 'ByeHand', [0.17, round(BYE[1] / 100 - 1.25, 4)], active=False),
    {'id': 'canvas', 'name': 'Canvas', 'components': [comp('Canvas')], 'children': [
        {'id': 'bye_button', 'name': 'GoodbyeButton', 'active': False, 'position': BYE,
         'components': [comp('UiRect', size=[220, 220]),
                        comp('UiButton', sprite='ui/choose', click_sound='pop',
                             on_click=[call('customer', 'CharHandle', 'charbtn_fun')]),
                        comp('Scale_script', scale_pos=[1.1, 1.1])]},
        {'prefab': 'road_next_button', 'id': 'next_holder', 'name': 'NextHolder', 'position': NEXT,
         'overrides': {'button': {'nxtbtn': {'scene_name': 'GameSelection'},
                                  'UiButton': {'on_click': [{'component': 'nxtbtn', 'action': 'nxt_btn'},
                                                            call('next_hand', 'EventFun', 'obj_false'),
                                                            call('leave_curtain', 'EventFun', 'objtrue_fun'), call('leave_curtain', 'AudioSource', 'play')]}}}},
    ]},
    {'id': 'customer', 'name': 'CustomerGoodbye',
     'components': [comp('CharHandle', listofchar=['walker', 'nobody'], listofbg=['street'],
                         listofthings=['farewell', 'bye_button', 'street', 'bye_stars', 'bye_hand'])]},
]
# The next button's hand comes and grows with it (canvas units: 100 to a world unit).
next_hand = hand('next_hand', 'NextHand', [17, -125])
next_hand.update(parent='next_holder', scale=[100, 100])
next_hand['components'][1]['scale_pos'] = [110, 110]
objects.append(next_hand)
# A quiet spell of 20 s brings one prompt, unless one of the scene's own hands shows.
objects += [
    {'id': 'idle', 'name': 'IdlePrompt',
     'components': [comp('IdlePrompt', hand='idle_hand', listoftargets=['next_holder/button', 'bye_button'],
                         listofhands=['bye_hand', 'next_hand'], hint='idle'),
                    comp('AudioSource', clip='hint_goodbye')]},
    {'id': 'idle_hand', 'name': 'IdleHand', 'active': False,
     'components': [comp('SpriteRenderer', sprite='ui/hand', sorting_layer='UI', order=20),
                    comp('Scale_script', scale_pos=[1.1, 1.1])]},
]
# While the wait before the next scene runs, a curtain closes over this one.
objects.append({'prefab': 'leave_curtain', 'id': 'leave_curtain'})
objects.append(open_curtain())
json.dump({'objects': objects}, open(ROOT + '/scenes/Customer.json', 'w'), indent=1)
json.dump(chosen_taxi_prefab(), open(ROOT + '/prefabs/chosen_taxi.json', 'w'), indent=1)
