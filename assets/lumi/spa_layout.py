"""Where the spa scene puts its pictures, in its layer's coordinates (768 x 1024, y up),
with the tall-screen offsets applied: the character 2I lower, the panel items lifted by
20 - 3I. The layer itself is then squashed to 0.8 of its height about the window centre.

The spa's contact sheets and the picture-fit tests read these tables, so both look at the
pictures where the scene shows them."""

I = 44
CHAR_DY = -2 * I
PANEL_DY = 20 - 3 * I
SQUASH = 0.8
BG_SCALE = (1.0, 1.3)
MID = (0.5, 0.5)


def P(name, x, y, z, anchor=MID, scale=(1.0, 1.0)):
    return {'name': name, 'x': x, 'y': y, 'z': z, 'anchor': anchor, 'scale': scale}


def char(name, x, y, z, **kw):
    return P(name, x, y + CHAR_DY, z, **kw)


def panel(name, x, y, z=7, **kw):
    return P(name, x, y + PANEL_DY, z, **kw)


def to_screen(x, y):
    """Layer point -> window point (the squash about the window centre)."""
    return x, 512 + (y - 512) * SQUASH


BODY = char('Body.png', 403, 481, 3)
FACE = char('onlyFace.png', 403, 625, 3)
EYE_WHITES = char('Eyewhite_Part.png', 400, 641, 3)
EYE_BALL = char('Eye_Ball.png', 400, 641, 3)
LIDS_CLOSED = char('EBAni_2.png', 400, 641, 5)
POUCHES = [char('pouch_mask_l.png', 330, 630, 5), char('pouch_mask_r.png', 470, 630, 5)]
BROWS = char('EyebrowSpa.png', 400, 699, 5)
LINER = char('EyelinerSpa.png', 403, 643, 5)
LASHES = char('Eyelash.png', 401, 646, 5)
LIPS = char('Lips.png', 401, 503, 5)
# Dirt and pimples lie on the face copy (z 4); a finished mask comes up over them.
DUST = char('dust.png', 398, 610, 4)
STAIN = char('stain.png', 398, 610, 4)
TOWEL = char('Towel_USed.png', 404, 758, 6)


def mask(k, z=4):
    return char('mask%d.png' % k, 399, 602, z)


# Stray eyebrow hairs are not positioned: the sprite sits at the layer origin.
STRAY = [P('%s%d.png' % (side, n), 0, 0, 5) for side in ('left', 'right') for n in range(1, 6)]

SPOTS = [(315, 738), (397, 743), (453, 736), (280, 587), (302, 523), (398, 442), (483, 493),
         (519, 575), (449, 570), (402, 653), (354, 583)]
SPOT_PICTURE = 'pimplyeDumy.png'
PIMPLES = [char(SPOT_PICTURE, x, y, 4) for x, y in SPOTS]
PULSE = 'round-indication.png'


def pulses(scale=0.5):
    return [char(PULSE, x, y, 9, scale=(scale, scale)) for x, y in SPOTS]


# Water drops: start and end of each fall.
DROP_PATHS = [((346, 746), (346, 700)), ((430, 749), (430, 700)), ((314, 590), (314, 530)),
              ((340, 552), (340, 520)), ((397, 662), (397, 610)), ((500, 570), (500, 520)),
              ((480, 545), (480, 500))]


def drops(t=0.0):
    """The seven drops a fraction t of the way down their paths."""
    out = []
    for (x0, y0), (x1, y1) in DROP_PATHS:
        out.append(char('Water_Drop.png', x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 5))
    return out


# Cucumbers on the eyes: the left and right drop places.
CUCUMBER_AT = {'left': (320, 641), 'right': (482, 638)}
EYE_CENTRES = {'left': (336, 643), 'right': (468, 643)}


def cucumber(picture, eye):
    x, y = CUCUMBER_AT[eye]
    return char(picture, x, y, 6)


BACKGROUND = P('bg_i-pad.png', 384, 512, 1, scale=BG_SCALE)
PANEL = P('panel.png', 383, 130 + 20 - 3 * I, 5)
# The tall-screen pictures of the arrows; the home button grows to 1.3 after the first touch.
ARROWS = [P('back1.png', 60 - 15, 310 - 80 - 3 * I, 5),
          P('next1.png', 710 + 15, 310 - 80 - 3 * I, 5)]
HOME = P('menu.png', 65, 930 + 2 * I, 10)
HOME_GROWN = dict(HOME, scale=(1.3, 1.3))
SHINER_SPONGES = [P('bottle_1_sponge.png', 243, 90 + 80 + 20 - 3 * I, 8, anchor=(0.5, 0),
                    scale=(0.8, 0.8)),
                  P('bottle_2_sponge.png', 613, 90 + 75 + 20 - 3 * I, 8, anchor=(0.5, 0))]
SLICES = [P('C_L - Trim.png', 260, 145 + 80 + 20 - 3 * I, 10),
          P('C_R - Trim.png', 319, 145 + 80 + 20 - 3 * I, 10)]

# The panel of each stage (tools and the mask brush at rest).
STAGE_TOOLS = {
    1: [panel('mask_penal_1.png', 177, 219), panel('towel_penal.png', 390, 201),
        panel('shower_penal.png', 593, 246, anchor=(0.5, 0.8)),
        panel('mask_pbrush_1.png', 210, 150, 8, anchor=(0.5, 0))],
    2: [panel('mask_penal_2.png', 160, 220), panel('towel_penal.png', 390, 201),
        panel('shower_penal.png', 593, 246, anchor=(0.5, 0.8)),
        panel('mask_pbrush_2.png', 190, 170, 8, anchor=(0.5, 0))],
    # The scene stands the steamer at x 180, left of the remover.
    3: [panel('Steamer_penal.png', 180, 169, anchor=(0.5, 0)),
        panel('pimple_remover_penal.png', 420, 177, anchor=(0.7, 0)),
        panel('twezzer_penal.png', 650, 177, anchor=(1, 0))],
    4: [panel('mask_penal_3.png', 150, 241), panel('towel_penal.png', 390, 201),
        panel('shower_penal.png', 593, 246, anchor=(0.5, 0.8)),
        panel('mask_pbrush_3.png', 190, 170, 8, anchor=(0.7, -0.1))],
    5: [panel('dish.png', 293, 217), panel('shower_penal.png', 540, 246, anchor=(0.5, 0.8))]
    + SLICES,
    6: [panel('bottle_1.png', 200, 272), panel('bottle_2.png', 570, 355, anchor=(0.5, 1))]
    + SHINER_SPONGES,
}

# A tool in hand, with the tall-screen offsets (the tall-screen switch is always set after
# launch): name, anchor, where the picture sits and where it works, both from the finger.
IN_HAND = {
    'brush1': ('mask_1_brush.png', (0.5, 0), (0, 50), (-10, 240)),
    'brush2': ('mask_2_brush.png', (0.5, 0), (0, 50), (-1, 240)),
    'brush3': ('mask_3_brush.png', (0.7, -0.1), (0, 50), (-30, 235)),
    'shower': ('shower.png', (0.5, 0.8), (0, 0), (-35, 285 - 135)),
    'towel': ('towel_use.png', MID, (0, 0), (0, 0)),
    'steamer': ('Steamer 2.png', (0.5, 0), (0, 0), (0, 230 - 2 * I)),
    'remover': ('pimple_removertool.png', (0.7, 0), (0, 0), (-100, 85)),
    'tweezers': ('twezzer.png', (1, 0), (0, 0), (-150, 60)),
    # The sponge rubs with its lower edge, where the glow follows.
    'sponge1': ('bottle_1_sponge.png', (0.5, 0), (0, 100), (0, 104)),
    'sponge2': ('bottle_2_sponge.png', (0.5, 0), (0, 100), (0, 104)),
}


def in_hand(tool, fx, fy, z=15):
    name, anchor, (dx, dy), _ = IN_HAND[tool]
    return P(name, fx + dx, fy + dy, z, anchor=anchor)


def face_base(eyes_closed=False):
    """The character as the scene builds it, before any treatment."""
    items = [BACKGROUND, EYE_WHITES, BODY, FACE, EYE_BALL, TOWEL] + POUCHES
    items.append(LIDS_CLOSED if eyes_closed else dict(EYE_BALL, z=5))
    items += [BROWS] + ([] if eyes_closed else [LINER, LASHES]) + [LIPS]
    return items


def frame(stage, dirt=('dust', 'stain'), spots=True, hairs=True, pouches=True,
          eyes_closed=False, extra=(), panel_items=None):
    """Everything on screen for one moment of the treatment, in drawing order."""
    items = face_base(eyes_closed)
    if not pouches:
        items = [it for it in items if it not in POUCHES]
    items += [{'dust': DUST, 'stain': STAIN}[d] for d in dirt]
    items += [PANEL] + ARROWS
    if hairs:
        items += STRAY
    if spots:
        items += PIMPLES
    items += STAGE_TOOLS[stage] if panel_items is None else panel_items
    items += list(extra) + [HOME]
    # Stable sort: equal z keeps the order of creation, as the engine draws it.
    return sorted(items, key=lambda it: it['z'])


def _without(stage, name):
    return [it for it in STAGE_TOOLS[stage] if it['name'] != name]


def stage_frames():
    """(label, items) for the review sheet: each stage before and after its treatment."""
    done = dict(dirt=(), spots=False, hairs=False)
    return [
        ('1 entry', frame(1)),
        ('1 mask on', frame(1, eyes_closed=True, extra=[mask(1), in_hand('brush1', 260, 330)],
                            panel_items=_without(1, 'mask_pbrush_1.png'))),
        ('1 rinse', frame(1, dirt=('stain',), eyes_closed=True,
                          extra=drops(0.3) + [in_hand('shower', 420, 470)],
                          panel_items=_without(1, 'shower_penal.png'))),
        ('1 towel', frame(1, dirt=('stain',), eyes_closed=True,
                          extra=drops(0.6)[2:] + [in_hand('towel', 380, 700)],
                          panel_items=_without(1, 'towel_penal.png'))),
        ('2 mask on', frame(2, dirt=('stain',), extra=[mask(2)])),
        ('3 tools', frame(3, dirt=(), extra=pulses())),
        ('3 steamer', frame(3, dirt=(), eyes_closed=True,
                            extra=[in_hand('steamer', 400, 330)],
                            panel_items=_without(3, 'Steamer_penal.png'))),
        # The steamer is done: its drops run down the face.
        ('3 tweezers', frame(3, dirt=(), spots=False, eyes_closed=True,
                             extra=drops(0.5) + [in_hand('tweezers', 480, 560)],
                             panel_items=_without(3, 'twezzer_penal.png'))),
        ('4 mask on', frame(4, dirt=(), spots=False, hairs=False, extra=[mask(3)])),
        ('5 cucumbers', frame(5, eyes_closed=True, extra=[cucumber('cucumber_l.png', 'left'),
                                                          cucumber('cucumber_r.png', 'right')],
                              panel_items=[it for it in STAGE_TOOLS[5] if it not in SLICES],
                              **done)),
        ('5 swapped', frame(5, eyes_closed=True, extra=[cucumber('cucumber_l.png', 'right'),
                                                        cucumber('cucumber_r.png', 'left')],
                            panel_items=[it for it in STAGE_TOOLS[5] if it not in SLICES],
                            **done)),
        ('6 shiner', frame(6, pouches=False, eyes_closed=True,
                           extra=[in_hand('sponge1', 330, 440)],
                           panel_items=_without(6, 'bottle_1_sponge.png'), **done)),
        ('done', frame(6, pouches=False, **done)),
    ]
