"""Every file the game loads by name: one row per name or per numbered pattern.

A row: name (a pattern holds one "%d"), kind, recipe, params, range (inclusive, for
patterns), family (for the contact sheets). Pictures give their pixel size and, for layers
of a character, the point `at` where the scene places them (the crop centre) and the
sprite scale the scene applies. Positions are design points (768 x 1024, y up) after the
scenes' tall-screen offsets (I = 44 in the face scenes, 120 in the body-art scenes).
"""

from lumi import spoken

ROWS = []

# Names the game asks for that name no picture: layers rely on them to show nothing.
ABSENT = [
    '',
    'Eyeshadow_Use_-1.png', 'MakeDress_Eyeshadow_Use_-1.png', 'MakeDress_Blusher_Use_-1.png',
    'Tikka_Use_-1.png', 'Bindi_Use_-1.png', 'Necklace_Use_-1.png',
    'DV_Tikko_Use_-1.png', 'DV_Bindi_Use_-1.png', 'DV_Necklace_Use_-1.png',
    'dressup_Earring_Use_-1.png', 'dressup_Hair_Thumb_-1.png',
]

# Written by the game at run time, never generated.
WRITTEN = ['Image_Save.png']

# Name fragments the game glues to a prefix ("Hair_Thumb_" + n + ".png"): the prefixes and
# their ranges are listed here so the check can expand them.
FRAGMENTS = ['.png', '%d.png']
PREFIXES = {}


def row(name, kind, recipe, params=None, rng=None, family='misc'):
    ROWS.append({'name': name, 'kind': kind, 'recipe': recipe, 'params': params or {},
                 'range': rng, 'family': family})


def png(name, recipe, size, family, rng=None, **params):
    params['size'] = tuple(size)
    row(name, 'png', recipe, params, rng, family)


def prefixed(prefix, lo, hi, recipe, size, family, **params):
    PREFIXES[prefix] = (lo, hi)
    png(prefix + '%d.png', recipe, size, family, (lo, hi), **params)


def button(name, icon, family, size=110, colour='pink', **kw):
    png(name, 'button', (size, size), family, icon=icon, colour=colour, **kw)


# =============================================================================== menus
F = 'menus'
png('Splash.png', 'splash', (768, 1024), F)
png('splash_trevalo_portarit.png', 'splash', (768, 1024), F)
png('splash_trevalo_landscape.png', 'splash', (1024, 768), F)
button('play_portrait.png', 'play', F, 200)
png('MainScreen_BG.png', 'background', (768, 1024), F, theme='main')
png('Particlal_Siing.png', 'sparkle', (64, 64), F, rgb='#fff6c0')
button('Setting.png', 'gear', F, colour='lilac')
button('MainScreen_soundon.png', 'note', F, colour='sky')
button('MainScreen_soundof.png', 'note', F, colour='sky', off=True)
button('MainScreen_micon.png', 'speaker', F, colour='mint')
button('MainScreen_micof.png', 'speaker', F, colour='mint', off=True)
button('Img_Play.png', 'play', F, 230)
# The privacy link asks the system for "Arial Rounded MT Bold"; the game brings a rounded bold
# face of that name (Dosis ExtraBold, narrow enough for the link to stay inside the window).
row('Arial Rounded MT Bold', 'font', 'font_file',
    {'file': '/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf'}, family=F)
png('Charcter_Shadow.png', 'shadow', (280, 60), F)
# The main screen stands the character at (650, 501) and her shadow at (582, 198): the
# picture puts her feet on the shadow (model point (490, 706) at the picture's centre).
CHAR1 = {'k': 0.66, 'centre': (490, 706)}
png('Char1.png', 'figure_char', (360, 620), F, **CHAR1)
png('Char1_Eb.png', 'figure_char', (360, 620), F, blink=True, **CHAR1)
png('titleShadow.png', 'title', (500, 220), F, text='Lumisette', font_size=64)
png('Loading_Bgipad.png', 'background', (768, 1024), F, theme='loading')
png('Loading_Loading.png', 'spinner', (120, 120), F)

# Language id -> (title file, title text, language button text). Language_%d.png with
# i = 0..10 shows the languages in the order of their ids.
LANGUAGES = [
    (2, 'Arabic', 'لوميسيت', 'العربية'),
    (10, 'German', 'Lumisette', 'Deutsch'),
    (13, 'Engilsi', 'Lumisette', 'English'),
    (15, 'Spanish', 'Lumisette', 'Español'),
    (19, 'French', 'Lumisette', 'Français'),
    (21, 'Hindi', 'लुमिसेट', 'हिन्दी'),
    (26, 'Japanese', 'ルミセット', '日本語'),
    (29, 'Korean', '루미세트', '한국어'),
    (34, 'Dutch', 'Lumisette', 'Nederlands'),
    (41, 'Russian', 'Люмисет', 'Русский'),
    (54, 'Chinese(Simplified)', '露米赛特', '简体中文'),
]
for lid, fname, ttext, _ in LANGUAGES:
    png('Title_%s.png' % fname, 'title', (520, 200), F, text=ttext, font_size=58)
png('Language_%d.png', 'language', (300, 220), F, (0, 10),
    per_n=lambda n: {'text': LANGUAGES[n][3],
                     'colour': ['rose', 'lilac', 'sky', 'mint', 'coral', 'gold'][n % 6]})

png('Level_BG.png', 'background', (768, 1024), F, theme='level')
for name, icon in (('LV_spa.png', 'spa'), ('LV_HandMehendi.png', 'hand_mehndi'),
                   ('LV_HandOrnaments.png', 'hand_ornaments'), ('LV_LegMehendi.png', 'leg_mehndi'),
                   ('LV_LegOrnaments.png', 'leg_ornaments'), ('LV_MakeUP.png', 'makeup'),
                   ('LV_Dressup.png', 'dressup'), ('LV_PhotoShoot.png', 'photo')):
    png(name, 'level_tile', (300, 300), F, scene=icon)
button('LV_Prev.png', 'arrow', F, 110, 'lilac', dir=180)
button('LV_Next.png', 'arrow', F, 110, 'lilac', dir=0)
button('home.png', 'home', F, 110)
png('Complete_PopupBg.png', 'dim', (768, 1024), F)
png('PopUp_Box.png', 'popup_box', (640, 780), F)
button('PopUp_Close.png', 'close', F, 90, 'coral')

# ====================================================================== shared controls
F = 'controls'
button('menu.png', 'home', F, 110)
png('hue_slider.png', 'hue_track', (420, 44), F)
png('hue_slider_scroll_btn_sel.png', 'hue_thumb', (64, 64), F)
# 86 points: the spa puts the stage arrows at x = 45 and 725, 43 points from the window's sides.
for name, d, c in (('next.png', 0, 'lilac'), ('next1.png', 0, 'lilac'), ('back.png', 180, 'lilac'),
                   ('back1.png', 180, 'lilac'), ('Mnext.png', 0, 'mint')):
    button(name, 'arrow', F, 86, c, dir=d)
for name, d in (('Down.png', 270), ('Down1.png', 270), ('UP.png', 90), ('UP1.png', 90)):
    button(name, 'chevron', F, 90, 'rose', dir=d)
png('panel.png', 'panel', (768, 230), F, rgb='#f8c8dc')
png('DV_Star.png', 'star_pic', (56, 56), F)
png('DV_Star_particle.png', 'sparkle', (44, 44), F, rgb='#fff6c0')
button('done.png', 'check', F, 110, 'mint')
button('Setting_done-button.png', 'check', F, 120, 'mint')
button('Setting_Close.png', 'close', F, 90, 'coral')
png('blank.png', 'blank', (300, 80), F)

# ====================================================================== make-up close-up
F = 'makeup'


def layer(name, part, at, size, family, rng=None, scale=(1, 1), args_n=False, per_n=None,
          extra=None):
    params = {'part': part, 'at': tuple(at), 'scale': tuple(scale)}
    if extra:
        params.update(extra)
    if per_n:
        params['per_n'] = per_n
    elif args_n:
        params['per_n'] = lambda n: {'args': [n]}
    png(name, 'layer', size, family, rng, **params)


png('Background_Makeup.png', 'background', (768, 1024), F, theme='makeup')
layer('Eyewhite_Part.png', 'eye_whites', (400, 641), (300, 80), F)
layer('Eye_Lance_Use_%d.png', 'lens', (401, 641), (300, 80), F, (1, 11), args_n=True)
# Shoulders run off the bottom of the window: the only layers allowed to touch an edge.
layer('Body_Makeup.png', 'body_makeup', (403, 481), (740, 1000), F, extra={'bleed': True})
layer('chracer_dummy.png', 'blouse', (414, 4), (780, 390), F, scale=(1, 1.2), extra={'bleed': True})
layer('Eyebrow_Use_%d.png', 'eyebrows', (400, 699), (320, 90), F, (1, 11), args_n=True)
layer('Eyeshadow_Use_%d.png', 'eyeshadow', (406, 658), (330, 100), F, (1, 11), args_n=True)
layer('EyelinerSpa.png', 'eyeliner', (403, 643), (320, 80), F)
layer('Eyelash_Use_%d.png', 'eyelashes', (401, 646), (330, 100), F, (1, 11),
      per_n=lambda n: {'args': [n], 'at': (401, 645) if n == 1 else (401, 646)})
layer('Blusher_Use_%d.png', 'blusher', (403, 528), (300, 110), F, (1, 11), scale=(1.06, 1.31),
      args_n=True)
layer('Lipstick_Use_%d.png', 'lips', (401, 503), (150, 80), F, (1, 11), args_n=True)
layer('Bindi_Use_%d.png', 'bindi', (403, 702), (50, 60), F, (1, 11), args_n=True)
NECKLACE_AT = {1: (399, 297), 2: (400, 306), 3: (399, 304), 4: (399, 297), 5: (399, 290)}
layer('Necklace_Use_%d.png', 'necklace', (399, 297), (300, 240), F, (1, 11),
      per_n=lambda n: {'args': [n, (401, 303)], 'at': NECKLACE_AT.get(n, (399, 297))})
layer('Hair_Use_%d.png', 'hair', (415, 373), (700, 1250), F, (1, 11), args_n=True)
layer('Earring_Use_%d.png', 'earrings', (399, 497), (490, 250), F, (1, 11), args_n=True)
layer('Tikka_Use_%d.png', 'tikka', (399, 807), (70, 180), F, (1, 11), args_n=True)

for name, tool in (('Comb_panel.png', 'comb'), ('Eye_Lance_panel.png', 'lens'),
                   ('Eyebrow_panel.png', 'brow'), ('Eyeshadow_panel.png', 'palette'),
                   ('EyeLash_panel.png', 'mascara'), ('Blusher_panel.png', 'blush'),
                   ('Lipstick_panel.png', 'lipstick'), ('Earring_panel.png', 'earring'),
                   ('Tikka_panel.png', 'tikka'), ('Bindi_panel.png', 'bindi'),
                   ('Necklace_panel.png', 'necklace')):
    png(name, 'tool', (200, 200), F, tool=tool, disc=True)
button('Eyeon.png', 'eye', F, 130, 'sky', open=True)
button('eyeoff.png', 'eye', F, 130, 'sky', open=False)
png('SIDE_PANEL.png', 'panel', (150, 720), F, rgb='#fbd3e4')

# Thumbnails show the item alone on a card; region = (x, y, w, h) of the model shown.
NONE_ITEM_1 = {'Eyeshadow', 'Earring', 'Tikka', 'Bindi', 'Necklace'}
MAKEUP_THUMBS = [
    ('Hair_Thumb_', 'hair', (403, 560, 620, 760), [('only_face', [])], 9),
    ('Eye_Lance_Thumb_', 'lens', (336, 643, 110, 110), [('eye_whites', [])], 11),
    ('Eyebrow_Thumb_', 'eyebrows', (336, 699, 130, 130), [], 11),
    ('Eyeshadow_Thumb_', 'eyeshadow', (336, 660, 120, 120), [('eye_whites', [])], 11),
    ('Eyelash_Thumb_', 'eyelashes', (336, 650, 120, 120), [('eye_whites', [])], 11),
    ('Blusher_Thumb_', 'blusher', (300, 548, 110, 110), [], 11),
    ('Lipstick_Thumb_', 'lips', (401, 503, 120, 120), [], 11),
    ('Earring_Thumb_', 'earrings', (230, 510, 130, 130), [], 11),
    ('Tikka_Thumb_', 'tikka', (399, 830, 120, 120), [], 11),
    ('Bindi_Thumb_', 'bindi', (403, 702, 60, 60), [], 11),
    ('Necklace_Thumb_', 'necklace', (401, 290, 280, 280), [], 11),
]
for prefix, part, region, under, hi in MAKEUP_THUMBS:
    # Hair offers 9 items in the make-up panel; 10 and 11 exist for the dress-up picks.
    cat = prefix.split('_Thumb')[0].replace('Eye_Lance', 'Eye_Lance')
    # The side panel's slots are at x = 710: 112 points stay inside the window.
    prefixed(prefix, 1, 11, 'thumb', (112, 112), F, part=part, region=region, under=under,
             per_n=(lambda n, cat=cat: {'args': [n], 'none': n == 1 and cat in NONE_ITEM_1}))
png('Earring_Thumbp_2.png', 'thumb', (112, 112), F, part='earrings', region=(230, 510, 130, 130),
    args=[2])

# =========================================================================== spa close-up
F = 'spa'
png('bg_i-pad.png', 'background', (768, 1024), F, theme='spa')
layer('Body.png', 'spa_body', (403, 481), (740, 1000), F, extra={'bleed': True})
layer('onlyFace.png', 'only_face', (403, 625), (360, 440), F)
layer('Eye_Ball.png', 'eye_ball', (400, 641), (300, 80), F)
layer('EBAni_2.png', 'lids_closed', (400, 641), (300, 80), F)
layer('pouch_mask_l.png', 'pouch_l', (330, 630), (110, 80), F)
layer('pouch_mask_r.png', 'pouch_r', (470, 630), (110, 80), F)
layer('EyebrowSpa.png', 'eyebrows', (400, 699), (320, 90), F, extra={'args': [1]})
layer('Eyelash.png', 'eyelashes', (401, 646), (330, 100), F, extra={'args': [1]})
layer('Lips.png', 'lips', (401, 503), (150, 80), F, extra={'args': [1]})
for k in (1, 2, 3):
    layer('mask%d.png' % k, 'mask', (399, 602), (380, 460), F, extra={'args': [k]})
layer('dust.png', 'dust', (398, 610), (360, 440), F)
layer('stain.png', 'stain', (398, 610), (360, 440), F)
layer('Towel_USed.png', 'towel_hair', (404, 758), (460, 300), F)


SPA_I = 44


def _stray(side):
    def f(n):
        import lumi.pic_face as PF
        (rx, ry), (tx, ty) = PF.stray_hair_at(side, n)
        w = 2 * (max(rx, tx) + 12)
        h = 2 * (max(ry, ty) - 2 * SPA_I + 12)
        return {'args': [side, n], 'size': (int(w), int(h))}
    return f


# The stray hairs are not positioned: the sprite sits at the layer origin, which is model
# point (0, 2I) since the scene puts the character 2I lower. Each picture is centred there
# and carries its hair at its place on the brow.
layer('left%d.png', 'stray_hair', (0, 2 * SPA_I), (2, 2), F, (1, 5), per_n=_stray('left'))
layer('right%d.png', 'stray_hair', (0, 2 * SPA_I), (2, 2), F, (1, 5), per_n=_stray('right'))
# The pimple spots and every hit box share this picture; the hit boxes lie behind the
# background, so only the spots show it.
png('pimplyeDumy.png', 'pimple_spot', (48, 48), F)
png('round-indication.png', 'ring_pic', (120, 120), F)
png('brush_back12.png', 'soft_disc', (80, 80), F)
# Cucumbers go on the eyes at their drop points; each picture carries its slice over the
# eye of its own side.
layer('cucumber_l.png', 'cucumber', (320, 641), (164, 164), F, extra={'args': ['left']})
layer('cucumber_r.png', 'cucumber', (482, 638), (164, 164), F, extra={'args': ['right']})
png('Water_Drop.png', 'tool', (32, 44), F, tool='drop', k=0.62)
# What the player picks off the panel is 75 pixels or more on its short side: a fingertip's
# 60 points after the spa's 0.8 squash.
for name, tool, args, size in (
        ('mask_penal_1.png', 'mask_bowl', [1], 150), ('mask_penal_2.png', 'mask_bowl', [2], 150),
        ('mask_penal_3.png', 'mask_bowl', [3], 150), ('towel_penal.png', 'towel', [], 150),
        ('shower_penal.png', 'shower', [], 150), ('bottle_1.png', 'bottle', [1], 150),
        ('bottle_2.png', 'bottle', [2], 150), ('towel_use.png', 'towel_use', [], 160),
        ('C_L - Trim.png', 'slice', [], 75), ('C_R - Trim.png', 'slice', [], 75)):
    png(name, 'tool', (size, size), F, tool=tool, args=args)
# The sponges rub with their lower edge: they fill their pictures down to it.
png('bottle_1_sponge.png', 'tool', (100, 100), F, tool='sponge', args=[1], k=0.46)
png('bottle_2_sponge.png', 'tool', (100, 100), F, tool='sponge', args=[2], k=0.46)
# Tools that work at an offset from the finger, drawn so the working part lies there.
# Stage 3: the steamer stands on the left of the panel (x 180), the remover lies across the
# middle with its box starting right of x 250, the tweezers on the right: no two boxes meet.
for name, size, tool, args in (
        ('shower.png', (160, 940), 'shower_held', []),
        ('Steamer 2.png', (150, 150), 'steamer', [True, 0]),
        ('Steamer_penal.png', (120, 180), 'steamer', [False, 8]),
        ('pimple_removertool.png', (160, 130), 'remover', [((140, 6), (12, 85)), True]),
        ('pimple_remover_penal.png', (240, 75), 'remover', [((214, 16), (28, 52)), False]),
        ('twezzer.png', (170, 100), 'tweezers', [((160, 10), (20, 60)), 8]),
        ('twezzer_1.png', (170, 100), 'tweezers', [((160, 10), (20, 60)), 12]),
        ('twezzer_2.png', (170, 100), 'tweezers', [((160, 10), (20, 60)), 1]),
        ('twezzer_penal.png', (130, 150), 'tweezers', [((118, 16), (14, 134)), 8]),
        ('dish.png', (170, 170), 'plate', [])):
    png(name, 'spa_tool', size, F, tool=tool, args=args)
for k in (1, 2, 3):
    png('mask_pbrush_%d.png' % k, 'spa_tool', (90, 230), F, tool='brush', args=[k, False])
    png('mask_%d_brush.png' % k, 'spa_tool', (90, 230), F, tool='brush', args=[k, True])

# ============================================================ dress-up and photo figure
F = 'dressup'
png('Background_I_Pad_Sizee.png', 'background', (768, 1024), F, theme='dressup')
layer('dressup_Face.png', 'fig_face_body', (443, 564), (440, 860), F)
layer('dressup_Eyewhite_Part.png', 'head:eye_whites', (387, 890), (110, 44), F)
layer('dressup_Eyeliner.png', 'head:eyeliner', (387, 890), (110, 44), F)
layer('MakeDress_Eyeshadow_Use_%d.png', 'head:eyeshadow', (386, 893), (120, 50), F, (1, 11),
      scale=(0.915, 0.9), args_n=True)
layer('MakeDress_Eye_Lance_Use_%d.png', 'head:lens', (387, 890), (110, 44), F, (1, 11),
      args_n=True)
layer('MakeDress_Eyelash_Use_%d.png', 'head:eyelashes', (387, 890), (120, 56), F, (1, 11),
      scale=(0.95, 0.85), args_n=True)
layer('MakeDress_Blusher_Use_%d.png', 'head:blusher', (387, 863), (110, 44), F, (1, 11),
      args_n=True)
layer('MakeDress_Lipstick_Use_%d.png', 'head:lips', (386, 852), (56, 32), F, (1, 11),
      args_n=True)
layer('MakeDress_Eyebrow_Use_%d.png', 'head:eyebrows', (386, 905.5), (120, 40), F, (1, 11),
      args_n=True)
layer('DV_Bindi_Use_%d.png', 'head:bindi', (387, 904), (28, 28), F, (1, 11), args_n=True)
layer('Dress_Use_default.png', 'fig_dress', (445, 535), (520, 600), F, extra={'args': [0]})
layer('Dress_Use_%d.png', 'fig_dress', (445, 535), (520, 600), F, (1, 11), args_n=True)
layer('DV_Necklace_Use_%d.png', 'head:necklace', (383, 793), (120, 90), F, (1, 11),
      per_n=lambda n: {'args': [n, (401, 303)]})
layer('MakeDress_Hair_Use_default.png', 'head:hair', (393, 817), (230, 370), F,
      extra={'args': [1]})
layer('MakeDress_Hair_Use_%d.png', 'head:hair', (393, 817), (230, 370), F, (1, 11), args_n=True)
layer('dressup_Hair_Use_%d.png', 'head:hair', (393, 817), (230, 370), F, (1, 11), args_n=True)
layer('DV_Tikko_Use_%d.png', 'head:tikka', (384, 944), (30, 64), F, (1, 11), args_n=True)
layer('dressup_Earring_Use_%d.png', 'head:earrings', (387, 845), (190, 90), F, (1, 11),
      scale=(0.94, 1.0), args_n=True)

DRESS_CATS = [
    ('Hair.png', 'dressup_Hair_Thumb_', 'head:hair', (390, 830, 240, 330),
     [('head:only_face', [])]),
    ('Necklace.png', 'DV_Necklace_Thumb_', 'head:necklace', (387, 790, 110, 110), []),
    ('Earring.png', 'dressup_Earring_thumb_', 'head:earrings', (336, 855, 60, 60), []),
    ('Dress.png', 'dressup_Dress_Thumb_', 'fig_dress', (390, 530, 420, 560), []),
    ('Bindi.png', 'DV_Bindi_Thumb_', 'head:bindi', (387, 904, 22, 22), []),
    ('Tikko.png', 'DV_Tikko_Thumb_', 'head:tikka', (384, 950, 50, 50), []),
]
for button_name, prefix, part, region, under in DRESS_CATS:
    png(button_name, 'category_button', (110, 110), F, part=part, region=region, under=under,
        args=[4] if part != 'fig_dress' else [3])
    none_1 = prefix in ('DV_Necklace_Thumb_', 'dressup_Earring_thumb_', 'DV_Bindi_Thumb_',
                        'DV_Tikko_Thumb_')
    # Slots at x = 710-716 of the side panel: 104 points stay inside the window.
    # The dress thumbnails show the dress in the hue dress-up gives it (makeup_dressHue, 0.2).
    hue = {'hue': 0.2} if part == 'fig_dress' else {}
    png(prefix + '%d.png', 'thumb', (104, 104), F, (1, 11), part=part, region=region,
        under=under, per_n=(lambda n, none_1=none_1: {'args': [n], 'none': none_1 and n == 1}),
        **hue)
png('dressup_Side_Panel.png', 'panel', (146, 720), F, rgb='#e8d4fb')

# =========================================================================== hand and leg
F = 'hand'
HAND_M = (384, 384)     # the mehndi scene's hand centre: (384, 504 - I)
HAND_O = (399, 346)     # the ornaments scene's hand centre: (399, 466 - I)
LEG_M = (379, 346)
LEG_O = (399, 346)


def limb(name, part, at, origin, size, family, rng=None, per_n=None):
    params = {'part': part, 'at': tuple(at), 'origin': tuple(origin)}
    if per_n:
        params['per_n'] = per_n
    png(name, 'limb', size, family, rng, **params)


png('handMehdiBg.png', 'background', (768, 1024), F, theme='mehndi')
limb('HMhand.png', 'hand', HAND_M, HAND_M, (640, 960), F)
limb('HMnail.png', 'hand_nails', HAND_M, HAND_M, (640, 960), F)
limb('HandPaintdefult.png', 'hand_paint', (384, 385), HAND_M, (640, 960), F)


def _hm_at(n):
    if n in (5, 7, 9, 14, 18, 19):
        return (399, 365)
    if n in (8, 13):
        return (401, 365)
    return (396, 354)


limb('HMhand%d.png', 'hand_design', (396, 354), HAND_M, (640, 960), F, (1, 20),
     per_n=lambda n: {'n': n, 'at': _hm_at(n)})
# Design thumbnails show the palm and fingers close up, so that the twenty designs differ at a
# glance; the hand's card is lifted 17 points to sit in its frame.
png('HMthumb%d.png', 'limb_thumb', (108, 142), F, (1, 20), part='hand_design', origin=HAND_M,
    region=(392, 398, 330, 390), lift=17, per_n=lambda n: {'n': n})
png('HMpanel.png', 'panel', (768, 170), F, rgb='#ffd9bf')
# The mehndi panel puts its arrows 21 points from the window's edges, the ornaments' side panel
# turns them across at x = 58: 38 x 116 is the most that stays inside both.
png('HMpre.png', 'slim_arrow', (38, 116), F, dir=180)
png('HMnext.png', 'slim_arrow', (38, 116), F, dir=0)
png('HMbutton.png', 'frame', (126, 126), F, colour='coral')
button('HMnone.png', 'none', F, 110, 'rose')
button('HMpanelShow.png', 'chevron', F, 90, 'coral', dir=270)
button('HMpanelHide.png', 'chevron', F, 90, 'coral', dir=90)

limb('HOhand.png', 'hand', HAND_O, HAND_O, (640, 960), F)
limb('HOankel%d.png', 'hand_chain', (411, 216), HAND_O, (320, 700), F, (1, 10),
     per_n=lambda n: {'n': n})


def _ho_ring_at(n):
    return {10: (315, 522), 1: (323, 509), 3: (318, 523)}.get(n, (318, 506))


limb('HORing%d.png', 'hand_ring', (318, 506), HAND_O, (110, 110), F, (1, 10),
     per_n=lambda n: {'n': n, 'at': _ho_ring_at(n)})
prefixed('HOankleshThumb', 1, 10, 'limb_thumb', (100, 100), F, part='hand_chain', origin=HAND_O,
         region=(399, 300, 360, 560), per_n=lambda n: {'n': n})
prefixed('HOringThumb', 1, 10, 'limb_thumb', (100, 100), F, part='hand_ring', origin=HAND_O,
         region=(307, 515, 110, 110), per_n=lambda n: {'n': n})
ORNAMENT_ICONS = {1: 'chain', 2: 'ring', 3: 'tattoo'}
png('HObottomThumb%d.png', 'ornament_button', (130, 130), F, (1, 3), limb='hand',
    per_n=lambda n: {'icon': ORNAMENT_ICONS[n]})
png('LObottomThumb%d.png', 'ornament_button', (130, 130), 'leg', (1, 3), limb='leg',
    per_n=lambda n: {'icon': ORNAMENT_ICONS[n]})
# Frames at x = 58 of the side panel: 112 wide stays inside the window.
png('LOButton.png', 'frame', (112, 112), F, colour='lilac')

F = 'leg'
limb('LMleg.png', 'leg', LEG_M, LEG_M, (620, 1000), F)
# Wide enough for the big toe's nail, which the turned foot puts far to the right.
limb('LMnail.png', 'leg_nails', (386, 665), LEG_M, (580, 300), F)
limb('LegPaintdefult.png', 'leg_paint', (381, 350), LEG_M, (620, 1000), F)
limb('LMleg%d.png', 'leg_design', (378, 206), LEG_M, (620, 1000), F, (1, 20),
     per_n=lambda n: {'n': n})
png('LMthumb%d.png', 'limb_thumb', (108, 108), F, (1, 20), part='leg_design', origin=LEG_M,
    region=(470, 420, 360, 420), per_n=lambda n: {'n': n})
limb('LOankel%d.png', 'leg_chain', (354, 94), LEG_O, (440, 960), F, (1, 10),
     per_n=lambda n: {'n': n})
# The ring sits on the fourth toe, up and right of the place the scene gives the picture.
limb('LORing%d.png', 'leg_ring', (443, 500), LEG_O, (200, 260), F, (1, 10),
     per_n=lambda n: {'n': n})
prefixed('LOankleshThumb', 1, 10, 'limb_thumb', (100, 100), F, part='leg_chain', origin=LEG_O,
         region=(380, 300, 440, 780), per_n=lambda n: {'n': n})
prefixed('LOringThumb', 1, 10, 'limb_thumb', (100, 100), F, part='leg_ring', origin=LEG_O,
         region=(482, 575, 130, 130), per_n=lambda n: {'n': n})

# ====================================================================== tattoo sticker
F = 'sticker'
png('SVbg.png', 'background', (768, 1024), F, theme='sticker')
limb('SVHand.png', 'hand', (384, 615), (384, 615), (640, 960), F)
# The cover the brush rubs away: only the skin under the stencil, so the stencil waiting in
# the panel below is not hidden under the rest of the limb.
SV_COVER = (397, 513, 300, 280)
png('SVHandvisit.png', 'limb', (640, 960), F, part='hand', at=(384, 613), origin=(384, 615),
    only=SV_COVER)
limb('SVLeg.png', 'leg', (384, 615), (384, 615), (620, 1000), F)
png('SVlegvisit.png', 'limb', (620, 1000), F, part='leg', at=(384, 613), origin=(384, 615),
    only=SV_COVER)
png('SVpanel.png', 'panel', (768, 220), F, rgb='#d9ccff')
for name, part, metal in (('SVGBbackpart.png', 'back', 'gold'), ('SVGBinpart.png', 'in', 'gold'),
                          ('SVSBinpart.png', 'in', 'silver'), ('SVGBbrush.png', 'brush', 'gold'),
                          ('SVGBuppart.png', 'up', 'gold'), ('SVGBcap.png', 'cap', 'gold')):
    png(name, 'tool', (150, 240), F, tool='glitter', args=[part, metal], k=0.8)
png('imgUseBrushGold.png', 'tool', (150, 240), F, tool='glitter_use', args=['gold'], k=0.8)
png('imgUseBrushSilver.png', 'tool', (150, 240), F, tool='glitter_use', args=['silver'], k=0.8)
png('stickerGold%d.png', 'tattoo', (270, 250), F, (1, 10), metal='gold',
    per_n=lambda n: {'n': n})
png('stickerSilver%d.png', 'tattoo', (270, 250), F, (1, 10), metal='silver',
    per_n=lambda n: {'n': n})
png('stickerWithPapaer%d.png', 'stencil', (280, 260), F, (1, 10), per_n=lambda n: {'n': n})
png('stickerWithPapaerOnLeg%d.png', 'stencil', (280, 260), F, (1, 10), on_limb=True,
    per_n=lambda n: {'n': n})
png('LOSeelctTatto%d.png', 'tattoo_button', (120, 120), F, (1, 10), per_n=lambda n: {'n': n})
png('LOsaturation.png', 'popup_box', (680, 820), F, rgb='#efe6ff')
button('LOclose.png', 'close', F, 90, 'coral')
png('DummyMove1.png', 'soft_disc', (50, 50), F)
png('dummy.png', 'blank', (24, 24), F)

# =========================================================================== photo shoot
F = 'photo'
png('camera_bg%d.png', 'background', (768, 1024), F, (1, 3),
    per_n=lambda n: {'theme': 'photo%d' % n})
png('camera_gliter_1.png', 'sparkle', (60, 60), F, rgb='#fff2a0')
# Stars 1-4 cover the window (they stand at its centre); star 5 is one big star.
png('camera_bg3_Stars%d.png', 'star_overlay', (768, 1024), F, (1, 5),
    per_n=lambda n: {'n': n, 'size': (200, 200) if n == 5 else (768, 1024)})
png('camera_gallerypanel.png', 'panel', (340, 120), F, rgb='#fbd3e4')
png('camera_galleryThumb%d.png', 'bg_thumb', (86, 86), F, (1, 3), per_n=lambda n: {'n': n})
png('camera_particlepanel.png', 'panel', (580, 110), F, rgb='#e8d4fb')
png('camera_particleThumb%d.png', 'effect_thumb', (80, 80), F, (1, 6), per_n=lambda n: {'n': n})
png('camera_particleThumbselected%d.png', 'effect_thumb', (80, 80), F, (1, 6), selected=True,
    per_n=lambda n: {'n': n})
button('camera_gallerybutton.png', 'picture', F, 120, 'sky')
button('camera_particlebutton.png', 'sparkles', F, 120, 'lilac')
button('camera_camerabutton.png', 'camera', F, 120, 'pink')
png('PopUp_Bg.png', 'dim', (768, 1024), F, alpha=0.6)
png('cameraView_frame.png', 'photo_frame', (640, 820), F)

# ======================================================== particle textures and skeleton
F = 'effects'
png('particle_star.png', 'sparkle', (32, 32), F, rgb='#ffffff')
png('particle_soft.png', 'soft_disc', (32, 32), F)
png('particle_heart.png', 'particle_shape', (32, 32), F, shape='heart')
png('particle_petal.png', 'particle_shape', (32, 32), F, shape='petal')
png('particle_drop.png', 'particle_shape', (32, 32), F, shape='drop')
png('particle_ring.png', 'particle_shape', (32, 32), F, shape='ring')
row('skeleton.json', 'json', 'skeleton_json', family=F)
row('skeleton.atlas', 'atlas', 'skeleton_atlas', family=F)
row('skeleton.png', 'png', 'skeleton_page', {'size': (128, 64)}, family=F)
row('MultiLanguage.plist', 'plist', 'language_table', family=F)

# ================================================================== particle descriptions
for name, preset in (('ToolCompleteParticle.plist', 'small_burst'),
                     ('PhaseCompleteParticle.plist', 'large_burst'),
                     ('steamParticle.plist', 'steam'),
                     ('shower_view1_particle.plist', 'shower'),
                     ('New_pimple.plist', 'pop'),
                     ('talkemsp.plist', 'powder'),
                     ('Z_doorGlow.plist', 'glow'),
                     ('Photo_Prtcl_Tree.plist', 'tree')):
    row(name, 'plist', 'particle', {'preset': preset}, family=F)
row('camera_particle%d.plist', 'plist', 'particle', {'per_n': lambda n: {'preset': 'camera%d' % n}},
    (1, 6), F)
row('camera_particle6_%d.plist', 'plist', 'particle',
    {'per_n': lambda n: {'preset': 'firework%d' % n}}, (2, 4), F)

# ================================================================================ sounds
F = 'sounds'
VOICES = [
    'ALL THE PIMPLES ARE GONE NOW .mp3', 'AMAZING .mp3', 'APPLY SOME BLUSHER .mp3',
    'APPLY SOME MASK .mp3', 'Amazing mehndi design.mp3', 'Apply it on the sticker.mp3',
    'Apply the sticker on the hand.mp3', 'Apply the sticker on the leg.mp3', 'BEAUTIFUL .mp3',
    'CHOOSE A NICE HAIR STYLE.mp3', 'COOL .mp3', 'COOL SHOWER .mp3', 'Choose some accesories.mp3',
    'Choose your favourite shimmer.mp3', 'Choose your tattoo.mp3', 'FANTASTIC .mp3',
    'FEELING FRESH .mp3', 'GREAT .mp3', 'I LOVE THIS .mp3', 'I am looking so beautiful.mp3',
    "IT'S SO SHINY .mp3", "IT'S TIME FOR THE SPA TREATMENT.mp3", "It's time to dress up.mp3",
    'MY EYE BROWS ARE IN SHAPE .mp3', 'NICE 1.mp3', 'PERFECT .mp3', 'PERFECT.mp3',
    'PICK A NICE HAIR STYLE .mp3', 'REMOVE THE PIMPLES .mp3', 'SELECT THE EAR RINGS .mp3',
    'SHAPE UP THE EYE BROWS .mp3', 'SHOWER TIME  .mp3', 'SPLENDED .mp3', 'Select a nice ring.mp3',
    'Select a stylish anklet.mp3', 'She is confused in selecting ornaments2.mp3',
    'She likes to do mehndi2.mp3', 'She wants a photoshoot2.mp3', 'TERRIFIC .mp3',
    'Today is very special day for her2.mp3', 'VERY NICE .mp3', 'WIPE IT NICELY .mp3',
    'WIPE IT PROPERLTY.mp3', 'WONDERFUL .mp3', 'WOW .mp3', 'WOW BLUSHER .mp3', 'WOW EYE MASK .mp3',
    'WOW MY FACE IS GLOWING .mp3',
    'Wearing ornaments on the special occasion is a trend2.mp3',
    'Well done! she likes your creativity, thank you so much.mp3',
    'Your selection sense is awesome2.mp3', 'awesome design.mp3', 'beautiful.mp3',
    'choose a good eye brows.mp3', 'choose the beautiful dress.mp3', 'choose the ear rings.mp3',
    'febulous design.mp3', 'i need to do some  make up to look differnt.mp3',
    'impressive design.mp3', 'impressive.mp3', 'lumisette.mp3', 'pick a nice lip stick shade.mp3',
    'pick the eye lashes.mp3', 'pretty.mp3', 'select a beautiful eye shadow.mp3',
    'select a nice shade of blusher.mp3', 'select beautiful neckless.mp3',
    'select the eye lenses.mp3',
]
for name in VOICES:
    # The words and the names' sounds are the row's parameters: a mended line remakes only
    # its own file. A voice without a spoken text fails in its recipe and in the check.
    row(name, 'mp3', 'voice', spoken.voice_params(name), family=F)
EFFECTS = {
    'Other button.mp3': 'click', 'otherbutton.mp3': 'click', 'tap button.mp3': 'tap',
    'PARTICLE 1.mp3': 'chime_small', 'particle.mp3': 'chime_big', 'particle 2.mp3': 'whoosh_chime',
    'Panel Entry.mp3': 'whoosh', 'Tool Complete 2.mp3': 'fanfare',
    'Tool Entry & Exit 1.mp3': 'swish', 'tool entry.mp3': 'swish', 'put sound.mp3': 'put',
    'window pop up open.mp3': 'pop_up', 'window pop up close.mp3': 'pop_down',
    'camera click.mp3': 'shutter', 'Mask Spread.mp3': 'squish', 'Shower.mp3': 'shower_loop',
    'steam machine.mp3': 'steam_loop', 'towel RUB.mp3': 'rub', 'pimple remove.mp3': 'pluck',
    'tweezer.mp3': 'pluck_high', 'Cucumber pick out.mp3': 'pick', 'Shiner bottle.mp3': 'shimmer',
    'Powder sponge.mp3': 'powder', 'shimmer apply.mp3': 'twinkle',
}
for name, fx in EFFECTS.items():
    row(name, 'mp3', 'sfx', {'fx': fx}, family=F)
row('Sparkle %d.mp3', 'mp3', 'sfx', {'per_n': lambda n: {'fx': 'sparkle', 'variant': n}}, (1, 5), F)
row('1 main music.mp3', 'mp3', 'music', family=F)


def expand():
    """Concrete entries: one dict per file, with the pattern's number substituted."""
    out = []
    for r in ROWS:
        if r['range'] is None:
            p = dict(r['params'])
            p.pop('per_n', None)
            out.append({'name': r['name'], 'kind': r['kind'], 'recipe': r['recipe'],
                        'params': p, 'family': r['family'], 'n': None})
            continue
        lo, hi = r['range']
        for n in range(lo, hi + 1):
            p = dict(r['params'])
            per_n = p.pop('per_n', None)
            if per_n:
                p.update(per_n(n))
            out.append({'name': r['name'] % n, 'kind': r['kind'], 'recipe': r['recipe'],
                        'params': p, 'family': r['family'], 'n': n, 'pattern': r['name']})
    return out


def patterns():
    """Pattern -> (lo, hi) for every numbered row and every glued prefix."""
    pats = {r['name']: r['range'] for r in ROWS if r['range']}
    for prefix, rng in PREFIXES.items():
        pats[prefix + '%d.png'] = rng
    return pats
