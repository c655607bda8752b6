"""Contact sheets for review: every picture of a family on a grid, and scene previews
that stack the layers at the places where the scenes put them."""
import math
import os

import cairo

import manifest

from . import spa_layout


def _load(out, name):
    return cairo.ImageSurface.create_from_png(os.path.join(out, name))


def grid(out, names, path, cell=120, cols=10):
    rows = max(1, math.ceil(len(names) / cols))
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cell, rows * (cell + 14))
    c = cairo.Context(s)
    c.set_source_rgb(0.93, 0.93, 0.95)
    c.paint()
    for i, name in enumerate(names):
        x, y = (i % cols) * cell, (i // cols) * (cell + 14)
        # Checkerboard so transparent pictures read as transparent.
        for a in range(0, cell, 12):
            for b in range(0, cell, 12):
                if (a + b) // 12 % 2:
                    c.rectangle(x + a, y + b, 12, 12)
        c.set_source_rgb(0.86, 0.86, 0.9)
        c.fill()
        img = _load(out, name)
        k = min((cell - 8) / img.get_width(), (cell - 8) / img.get_height(), 1.0)
        _paste(c, img, x + (cell - img.get_width() * k) / 2, y + (cell - img.get_height() * k) / 2,
               k, name[:22], (x + 3, y + cell + 10), 9)
    s.write_to_png(path)


def _paste(c, img, x, y, k, label, at, size):
    """A picture at (x, y) scaled by k, and its label at `at`."""
    c.save()
    c.translate(x, y)
    c.scale(k, k)
    c.set_source_surface(img, 0, 0)
    c.paint()
    c.restore()
    c.set_source_rgb(0.2, 0.2, 0.25)
    c.select_font_face('DejaVu Sans')
    c.set_font_size(size)
    c.move_to(*at)
    c.show_text(label)


def grid_plain(out, names, path, cell, cols):
    """A label-free grid on white, small enough to commit."""
    rows = math.ceil(len(names) / cols)
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell, rows * cell)
    c = cairo.Context(s)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    for i, name in enumerate(names):
        img = _load(out, name)
        k = min((cell - 6) / img.get_width(), (cell - 6) / img.get_height())
        c.save()
        c.translate((i % cols) * cell + (cell - img.get_width() * k) / 2,
                    (i // cols) * cell + (cell - img.get_height() * k) / 2)
        c.scale(k, k)
        c.set_source_surface(img, 0, 0)
        c.paint()
        c.restore()
    s.write_to_png(path)


def _layer_places():
    places = {}
    for e in manifest.expand():
        p = e['params']
        if 'at' in p and e['kind'] == 'png':
            places[e['name']] = (p['at'], p.get('scale', (1, 1)))
    return places


# Scene previews: (picture, x, y) in design points, drawn in order; layers without a
# position use the place the manifest records for them.
PREVIEWS = {
    'makeup': ['Background_Makeup.png', 'Eyewhite_Part.png', 'Eye_Lance_Use_3.png',
               'Body_Makeup.png', 'chracer_dummy.png', 'Eyebrow_Use_2.png', 'Eyeshadow_Use_4.png',
               'EyelinerSpa.png', 'Eyelash_Use_2.png', 'Blusher_Use_3.png', 'Necklace_Use_3.png',
               'Hair_Use_5.png', 'Bindi_Use_3.png', 'Earring_Use_4.png', 'Tikka_Use_2.png',
               'Lipstick_Use_4.png', ('panel.png', 383, 9), ('Comb_panel.png', 215, 79),
               ('Eye_Lance_panel.png', 520, 69), ('SIDE_PANEL.png', 694, 566),
               ('Hair_Thumb_4.png', 710, 727), ('Hair_Thumb_5.png', 710, 547),
               ('Hair_Thumb_6.png', 710, 382), ('menu.png', 68, 1018)],
    'dressup': ['Background_I_Pad_Sizee.png', ('Charcter_Shadow.png', 378, 240),
                'dressup_Eyewhite_Part.png', 'MakeDress_Eye_Lance_Use_2.png', 'dressup_Face.png',
                'MakeDress_Eyeshadow_Use_3.png', 'MakeDress_Eyelash_Use_1.png',
                'MakeDress_Lipstick_Use_2.png', 'MakeDress_Eyebrow_Use_1.png',
                'DV_Bindi_Use_3.png', 'Dress_Use_4.png', 'MakeDress_Blusher_Use_2.png',
                'DV_Necklace_Use_4.png', 'MakeDress_Hair_Use_6.png', 'DV_Tikko_Use_3.png',
                'dressup_Earring_Use_3.png', ('Hair.png', 80, 909), ('Necklace.png', 78, 776),
                ('Earring.png', 77, 645), ('Dress.png', 79, 514), ('Bindi.png', 80, 384),
                ('dressup_Side_Panel.png', 695, 583), ('dressup_Dress_Thumb_4.png', 712, 784),
                ('dressup_Dress_Thumb_5.png', 712, 569), ('dressup_Dress_Thumb_6.png', 710, 358),
                ('done.png', 610, 1049), ('menu.png', 180, 1018)],
    'hand': ['handMehdiBg.png', 'HMhand.png', 'HandPaintdefult.png', 'HMhand7.png', 'HMnail.png',
             ('HMpanel.png', 387, 90), ('HMpre.png', 21, 87), ('HMnext.png', 749, 87),
             ('HMbutton.png', 165, 87), ('HMthumb5.png', 165, 70), ('HMbutton.png', 315, 87),
             ('HMthumb6.png', 315, 70), ('HMbutton.png', 465, 87), ('HMthumb7.png', 465, 70),
             ('HMbutton.png', 615, 87), ('HMthumb8.png', 615, 70), ('menu.png', 80, 1040)],
    'hand_ornaments': ['handMehdiBg.png', 'HOhand.png', 'HORing2.png', 'HOankel1.png',
                       ('HandPaintdefult.png', 399, 345), ('LOButton.png', 58, 695),
                       ('HOankleshThumb1.png', 58, 695), ('LOButton.png', 58, 555),
                       ('HOankleshThumb2.png', 58, 555), ('HObottomThumb1.png', 168, 76),
                       ('HObottomThumb2.png', 392, 76), ('HObottomThumb3.png', 597, 76),
                       ('menu.png', 193, 1060)],
    'leg': ['handMehdiBg.png', ('LMleg.png', 399, 346), 'LOankel3.png', 'LORing1.png',
            ('stickerSilver4.png', 488, 380), ('LObottomThumb1.png', 168, 76),
            ('LObottomThumb2.png', 392, 76), ('LObottomThumb3.png', 597, 76)],
    'sticker': ['SVbg.png', 'SVHand.png', ('stickerGold1.png', 397, 515), ('SVpanel.png', 384, 45),
                ('SVGBbackpart.png', 139, 139), ('SVGBinpart.png', 139, 139),
                ('SVGBbrush.png', 139, 139), ('SVGBuppart.png', 139, 139),
                ('SVGBcap.png', 139, 139), ('SVGBbackpart.png', 672, 139),
                ('SVSBinpart.png', 672, 139), ('SVGBbrush.png', 672, 139),
                ('SVGBuppart.png', 672, 139), ('SVGBcap.png', 672, 139),
                ('stickerWithPapaer1.png', 383, 121)],
    'menus': ['Level_BG.png', ('LV_HandMehendi.png', 203, 738), ('LV_HandOrnaments.png', 552, 738),
              ('LV_LegMehendi.png', 203, 315), ('LV_LegOrnaments.png', 552, 315),
              ('LV_Prev.png', 65, 535), ('LV_Next.png', 690, 535), ('home.png', 62, 1042)],
    'main': ['MainScreen_BG.png', ('Setting.png', 68, 1087), ('Img_Play.png', 269, 248),
             ('Charcter_Shadow.png', 582, 198), ('Char1.png', 650, 501),
             ('titleShadow.png', 259, 671)],
    'photo': ['camera_bg1.png', 'camera_bg3_Stars1.png', ('Charcter_Shadow.png', 378, 240),
              'dressup_Face.png', 'dressup_Eyewhite_Part.png', 'MakeDress_Eye_Lance_Use_1.png',
              'MakeDress_Eyelash_Use_1.png', 'MakeDress_Lipstick_Use_1.png',
              'MakeDress_Eyebrow_Use_1.png', 'Dress_Use_7.png', 'MakeDress_Hair_Use_3.png',
              ('camera_gallerypanel.png', 443, 455), ('camera_galleryThumb1.png', 337, 453),
              ('camera_galleryThumb2.png', 432, 453), ('camera_galleryThumb3.png', 531, 453),
              ('camera_gallerybutton.png', 697, 453), ('camera_particlebutton.png', 697, 319),
              ('camera_camerabutton.png', 697, 186)],
}
# Layers of the vertically squashed scenes (tall-screen layout) are shown unsquashed.
BACKGROUNDS = {'Background_Makeup.png', 'Background_I_Pad_Sizee.png', 'bg_i-pad.png',
               'handMehdiBg.png', 'SVbg.png', 'Level_BG.png', 'MainScreen_BG.png',
               'camera_bg1.png', 'camera_bg3_Stars1.png'}


def preview(out, items, path, places):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 768, 1024)
    c = cairo.Context(s)
    for it in items:
        if isinstance(it, tuple):
            name, x, y = it
            sx = sy = 1.0
        elif it in BACKGROUNDS:
            name, x, y, sx, sy = it, 384, 512, 1.0, 1.0
        else:
            name = it
            (x, y), (sx, sy) = places[name]
        img = _load(out, name)
        c.save()
        c.translate(x, 1024 - y)
        c.scale(sx, sy)
        c.translate(-img.get_width() / 2, -img.get_height() / 2)
        c.set_source_surface(img, 0, 0)
        c.paint()
        c.restore()
    s.write_to_png(path)


def place(c, img, it, squash=spa_layout.SQUASH, dx=0, dy=0):
    """Draw a picture as the engine draws a sprite: anchor, scale, then the layer's squash
    (moved by dx, dy window points)."""
    x, y = it['x'], it['y']
    sx, sy = it['scale']
    ax, ay = it['anchor']
    c.save()
    c.translate(dx, 512 - dy)
    c.scale(1, squash)
    c.translate(0, -512)
    c.translate(x, 1024 - y)
    c.scale(sx, sy)
    c.translate(-img.get_width() * ax, -img.get_height() * (1 - ay))
    c.set_source_surface(img, 0, 0)
    c.paint()
    c.restore()


def staged(out, items, path):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 768, 1024)
    c = cairo.Context(s)
    c.set_source_rgb(0.2, 0.2, 0.2)
    c.paint()
    for it in items:
        place(c, _load(out, it['name']), it)
    s.write_to_png(path)
    return s


def stage_sheet(frames, path, k=0.5, cols=4):
    """The stage frames side by side, labelled."""
    w, h = int(768 * k), int(1024 * k)
    rows = math.ceil(len(frames) / cols)
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * w, rows * (h + 20))
    c = cairo.Context(s)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    for i, (label, img) in enumerate(frames):
        x, y = (i % cols) * w, (i // cols) * (h + 20)
        _paste(c, img, x, y, k, label, (x + 6, y + h + 15), 13)
    s.write_to_png(path)


# Scenes whose review sheet shows each stage as the scene lays it out (layer offsets,
# anchors, scales and the tall-screen squash): scene_<name>.png is the first stage,
# scene_<name>_stages.png all of them.
STAGED = {'spa': spa_layout.stage_frames}


def _small(src, dst, width):
    img = cairo.ImageSurface.create_from_png(src)
    k = width / img.get_width()
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, width, int(img.get_height() * k))
    c = cairo.Context(s)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    c.scale(k, k)
    c.set_source_surface(img, 0, 0)
    c.paint()
    s.write_to_png(dst)


def sheets(out, dest, changed, docs=None):
    os.makedirs(dest, exist_ok=True)
    entries = manifest.expand()
    families = {}
    for e in entries:
        if e['kind'] == 'png':
            families.setdefault(e['family'], []).append(e['name'])
    changed = set(changed)
    for fam, names in families.items():
        path = os.path.join(dest, 'sheet_%s.png' % fam)
        if changed & set(names) or not os.path.exists(path):
            grid(out, names, path)
    places = _layer_places()
    for scene, items in PREVIEWS.items():
        path = os.path.join(dest, 'scene_%s.png' % scene)
        names = {it[0] if isinstance(it, tuple) else it for it in items}
        if changed & names or not os.path.exists(path):
            preview(out, items, path, places)
    for scene, frames_of in STAGED.items():
        frames = frames_of()
        names = {it['name'] for _, items in frames for it in items}
        path = os.path.join(dest, 'scene_%s_stages.png' % scene)
        # Redone when a picture or the layout changed.
        if (changed & names or not os.path.exists(path)
                or os.path.getmtime(path) < os.path.getmtime(spa_layout.__file__)):
            shots = [(label, staged(out, items,
                                    os.path.join(dest, 'scene_%s_%02d.png' % (scene, i))))
                     for i, (label, items) in enumerate(frames)]
            shots[0][1].write_to_png(os.path.join(dest, 'scene_%s.png' % scene))
            stage_sheet(shots, path)
    if docs:
        os.makedirs(docs, exist_ok=True)
        # Four scene previews side by side make the README's picture.
        row = ['main', 'makeup', 'dressup', 'hand']
        s = cairo.ImageSurface(cairo.FORMAT_RGB24, 4 * 768, 1024)
        c = cairo.Context(s)
        for i, scene in enumerate(row):
            img = cairo.ImageSurface.create_from_png(os.path.join(dest, 'scene_%s.png' % scene))
            c.set_source_surface(img, i * 768, 0)
            c.paint()
        tmp = os.path.join(dest, 'scenes_row.png')
        s.write_to_png(tmp)
        _small(tmp, os.path.join(docs, 'scenes.png'), 960)
        row2 = ['spa', 'hand_ornaments', 'sticker', 'photo']
        s = cairo.ImageSurface(cairo.FORMAT_RGB24, 4 * 768, 1024)
        c = cairo.Context(s)
        for i, scene in enumerate(row2):
            img = cairo.ImageSurface.create_from_png(os.path.join(dest, 'scene_%s.png' % scene))
            c.set_source_surface(img, i * 768, 0)
            c.paint()
        s.write_to_png(tmp)
        _small(tmp, os.path.join(docs, 'scenes2.png'), 960)
        # A choice of items from several pattern ranges, to show that each is distinct.
        items = (['Hair_Thumb_%d.png' % n for n in range(1, 10)]
                 + ['dressup_Dress_Thumb_%d.png' % n for n in range(2, 11)]
                 + ['HMthumb%d.png' % n for n in range(1, 10)]
                 + ['LOSeelctTatto%d.png' % n for n in range(1, 10)]
                 + ['Lipstick_Thumb_%d.png' % n for n in range(2, 11)])
        grid_plain(out, items, os.path.join(docs, 'items.png'), cell=96, cols=9)
