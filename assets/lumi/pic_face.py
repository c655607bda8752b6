"""Layer pictures and thumbnails of the make-up, spa, dress-up and photo scenes."""
import math

import cairo

from . import face as F
from . import figure as G
from . import ui
from .draw import (Crop, ellipse, fill_stroke, flower, heart, linear, radial, rgb, rounded_rect,
                   set_color, shade, sparkle, star, GOLD, PINK, PINK_DEEP, SKIN, SKIN_LINE, WHITE,
                   LILAC, MINT, SKY, HUE_ITEM_COLOURS)


def _closed_lids(ctx):
    for ex, ey in F.EYES:
        F._eye_path(ctx, ex, ey, F.EYE_RX + 3, F.EYE_RY + 3)
        fill_stroke(ctx, F.SKIN)
        ctx.move_to(ex - F.EYE_RX, ey - 2)
        ctx.curve_to(ex - 15, ey - 16, ex + 15, ey - 16, ex + F.EYE_RX, ey - 2)
        set_color(ctx, rgb('#3a2430'))
        ctx.set_line_width(4)
        ctx.stroke()
        for k in range(5):
            x = ex - 28 + k * 14
            ctx.move_to(x, ey - 12)
            ctx.line_to(x + (k - 2) * 2, ey - 22)
        ctx.set_line_width(2.5)
        ctx.stroke()


def _pouch(ctx, side):
    ex, ey = F.EYES[side]
    ctx.set_source(radial(ctx, ex, ey - 35, 40, (0.55, 0.4, 0.5, 0.55), (0.55, 0.4, 0.5, 0)))
    ellipse(ctx, ex, ey - 35, 40, 13)
    ctx.fill()


def _mask(ctx, n):
    c = F.MASK_COLOURS[(n - 1) % 3]
    ctx.save()
    F.face_path(ctx)
    ctx.clip()
    ellipse(ctx, 403, 600, 200, 230)
    for ex, ey in F.EYES:
        F._eye_path(ctx, ex, ey, F.EYE_RX + 10, F.EYE_RY + 10)
    ellipse(ctx, F.MOUTH[0], F.MOUTH[1], 52, 30)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    set_color(ctx, (*c[:3], 0.95))
    # The speckles stay on the mask too, off the eyes and the lips.
    ctx.fill_preserve()
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    import random
    rnd = random.Random(n)
    for k in range(40):
        x, y = rnd.uniform(260, 550), rnd.uniform(420, 800)
        ellipse(ctx, x, y, rnd.uniform(3, 8), rnd.uniform(3, 8))
        set_color(ctx, (*shade(c, 0.85)[:3], 0.5))
        ctx.fill()
    ctx.restore()


def _clear_of_features(x, y, r):
    """True when a blot of radius r at (x, y) keeps off the eyes, the brows and the lips."""
    for ex, ey in F.EYES:
        if ((x - ex) / (F.EYE_RX + r + 6)) ** 2 + ((y - ey) / (F.EYE_RY + r + 6)) ** 2 < 1:
            return False
        if abs(x - ex) < 52 + r and abs(y - F.BROW_Y) < 14 + r:
            return False
    mx, my = F.MOUTH
    return ((x - mx) / (50 + r)) ** 2 + ((y - my) / (26 + r)) ** 2 >= 1


def _dirt(ctx, kind):
    """Dust specks or soft stains on the skin, never over the eyes, brows or lips."""
    import random
    rnd = random.Random(kind)
    ctx.save()
    F.face_path(ctx)
    ctx.clip()
    want = 70 if kind == 'dust' else 16
    placed = 0
    while placed < want:
        x, y = rnd.uniform(262, 544), rnd.uniform(440, 790)
        if kind == 'dust':
            rx, ry = rnd.uniform(2, 5), rnd.uniform(2, 5)
        else:
            rx, ry = rnd.uniform(14, 26), rnd.uniform(10, 18)
        if not _clear_of_features(x, y, max(rx, ry)):
            continue
        placed += 1
        if kind == 'dust':
            ellipse(ctx, x, y, rx, ry)
            set_color(ctx, (0.5, 0.38, 0.27, 0.7))
        else:
            ellipse(ctx, x, y, rx, ry, rnd.uniform(0, 3))
            ctx.set_source(radial(ctx, x, y, max(rx, ry), (0.58, 0.42, 0.3, 0.42),
                                  (0.58, 0.42, 0.3, 0.12)))
        ctx.fill()
    ctx.restore()


# The turban's lower edge, from the left temple over the forehead to the right one; it
# stays above the forehead spots and the drops' start points.
TOWEL_EDGE = [((218, 680), (226, 740), (262, 772), (310, 778)),
              ((310, 778), (360, 784), (450, 784), (498, 778)),
              ((498, 778), (546, 772), (582, 740), (590, 680))]


def _towel_hair(ctx):
    """A towel wrapped about the hair: a terry dome, a rolled band over the forehead and
    a twisted end on top."""
    cloth, line, rib = rgb('#fff4f8'), rgb('#eeb4cc'), rgb('#f7d3e2')
    # The dome over the crown.
    ctx.move_to(218, 680)
    ctx.curve_to(196, 800, 290, 902, 404, 904)
    ctx.curve_to(518, 902, 612, 800, 590, 680)
    for seg in reversed(TOWEL_EDGE):
        ctx.curve_to(*seg[2], *seg[1], *seg[0])
    ctx.close_path()
    ctx.set_source(linear(0, 904, 0, 690, [(0, cloth), (1, shade(rib, 1.02))]))
    ctx.fill_preserve()
    set_color(ctx, line)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    ctx.save()
    ctx.clip()
    # Folds sweeping from the band to the twist.
    for k in range(6):
        x0 = 250 + k * 58
        ctx.move_to(x0, 790)
        ctx.curve_to(x0 + 30, 840, 470, 870, 520, 890)
    set_color(ctx, rib)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    # The rolled band: the lower edge and a parallel line 30 points above it.
    ctx.move_to(218, 680)
    for seg in TOWEL_EDGE:
        ctx.curve_to(*seg[1], *seg[2], *seg[3])
    ctx.line_to(596, 700)
    ctx.curve_to(590, 770, 552, 806, 498, 810)
    ctx.curve_to(450, 816, 360, 816, 310, 810)
    ctx.curve_to(256, 806, 218, 770, 212, 700)
    ctx.close_path()
    fill_stroke(ctx, shade(cloth, 0.99), line, 4)
    # Terry ribs across the band, where it is widest.
    for seg, ts in ((TOWEL_EDGE[0], (0.55, 0.7, 0.85)), (TOWEL_EDGE[1], [k / 8 for k in range(9)]),
                    (TOWEL_EDGE[2], (0.15, 0.3, 0.45))):
        for t in ts:
            x, y = _bezier(seg, t)
            ctx.move_to(x, y + 6)
            ctx.rel_line_to(0, 20)
    set_color(ctx, rib)
    ctx.set_line_width(3)
    ctx.stroke()
    # The twisted end tucked in at the top.
    ctx.move_to(470, 880)
    ctx.curve_to(500, 904, 560, 900, 570, 872)
    ctx.curve_to(576, 850, 548, 838, 528, 850)
    ctx.curve_to(510, 860, 490, 868, 470, 880)
    ctx.close_path()
    fill_stroke(ctx, cloth, line, 4)
    ctx.move_to(500, 878)
    ctx.curve_to(520, 888, 548, 884, 556, 866)
    set_color(ctx, rib)
    ctx.set_line_width(3)
    ctx.stroke()


def _bezier(pts, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = pts
    u = 1 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)


def stray_hair_at(side, i):
    """Root and tip of stray eyebrow hair i (1-5) of a side, in model points: rooted in
    the middle of the brow, sticking out above it (odd i) or below it (even i)."""
    s = -1 if side == 'left' else 1
    upper, lower = F.brow_edges(1, s)
    t = 0.15 + 0.15 * (i - 1)
    top = _bezier(upper, t)
    bottom = _bezier(lower, 1 - t)
    root = ((top[0] + bottom[0]) / 2, (top[1] + bottom[1]) / 2)
    up = i % 2 == 1
    edge = top if up else bottom
    d = 1 if up else -1
    tip = (edge[0] + s * (4 + i % 3 * 2), edge[1] + d * 12)
    return root, tip


def _stray_hair(ctx, side, i):
    """One stray hair at its place on the brow."""
    (rx, ry), (tx, ty) = stray_hair_at(side, i)
    ctx.move_to(rx, ry)
    ctx.curve_to(rx + (tx - rx) * 0.3, ry + (ty - ry) * 0.6, tx - (tx - rx) * 0.2, ty,
                 tx, ty)
    set_color(ctx, rgb('#2e1c14'))
    ctx.set_line_width(3.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def _cucumber_on_eye(ctx, eye):
    """A cucumber slice centred on an eye, for the sprite at that eye's drop point."""
    ex, ey = F.EYES[0 if eye == 'left' else 1]
    # Big enough to hide most of the other eye too: the left slice may go on the right eye.
    r = 58
    ellipse(ctx, ex, ey - 4, r, r * 0.92)
    set_color(ctx, (0.1, 0.25, 0.05, 0.22))
    ctx.fill()
    ellipse(ctx, ex, ey, r, r * 0.92)
    fill_stroke(ctx, rgb('#3f8f30'))
    ellipse(ctx, ex, ey, r * 0.84, r * 0.77)
    ctx.set_source(radial(ctx, ex - 10, ey + 10, r, rgb('#eaffc8'), rgb('#b8e890')))
    ctx.fill()
    ellipse(ctx, ex, ey, r * 0.5, r * 0.45)
    set_color(ctx, (*rgb('#d8f7b0')[:3], 0.9))
    ctx.fill()
    for k in range(8):
        a = k * math.pi / 4 + 0.3
        ellipse(ctx, ex + r * 0.5 * math.cos(a), ey + r * 0.46 * math.sin(a), r * 0.07,
                r * 0.12, a)
        fill_stroke(ctx, rgb('#f6ffe6'))
    ellipse(ctx, ex - r * 0.35, ey + r * 0.45, r * 0.2, r * 0.08, -0.4)
    set_color(ctx, (1, 1, 1, 0.6))
    ctx.fill()


def pimple_spot(p):
    """A pimple: a red bump with a pink halo, as big as a fingertip."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    r = min(w, h) / 2 - 4
    halo = cairo.RadialGradient(0, 0, 0, 0, 0, r * 0.9)
    halo.add_color_stop_rgba(0, 0.93, 0.35, 0.38, 0.85)
    halo.add_color_stop_rgba(0.7, 0.95, 0.5, 0.5, 0.5)
    halo.add_color_stop_rgba(1, 0.96, 0.55, 0.55, 0.0)
    ctx.set_source(halo)
    ellipse(ctx, 0, 0, r * 0.9, r * 0.9)
    ctx.fill()
    ellipse(ctx, 0, 0, r * 0.55, r * 0.55)
    ctx.set_source(radial(ctx, -2, 2, r * 0.58, rgb('#ff8a8a'), rgb('#d8424f')))
    ctx.fill_preserve()
    set_color(ctx, rgb('#b8323e'))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ellipse(ctx, 0, 0, r * 0.16, r * 0.16)
    set_color(ctx, rgb('#fff2d6'))
    ctx.fill()
    ellipse(ctx, -r * 0.18, r * 0.22, r * 0.1, r * 0.07)
    set_color(ctx, (1, 1, 1, 0.8))
    ctx.fill()
    return pic


def _blouse(ctx):
    ctx.move_to(20, -200)
    ctx.curve_to(30, 100, 120, 200, 250, 215)
    ctx.curve_to(320, 140, 486, 140, 556, 215)
    ctx.curve_to(686, 200, 776, 100, 786, -200)
    ctx.close_path()
    ctx.set_source(linear(0, 215, 0, -150, [(0, rgb('#f48fb1')), (1, rgb('#d8608e'))]))
    ctx.fill_preserve()
    set_color(ctx, rgb('#b8406e'))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(250, 215)
    ctx.curve_to(320, 140, 486, 140, 556, 215)
    set_color(ctx, GOLD)
    ctx.set_line_width(10)
    ctx.stroke()
    for k in range(9):
        t = k / 8
        x = 270 + t * 266
        y = 205 - math.sin(t * math.pi) * 60
        flower(ctx, x, y - 14, 9, 5, rgb('#ffe3ef'), GOLD)


CLOSEUP = {
    'eye_whites': F.eye_whites,
    'lens': F.lens,
    'eye_ball': lambda c: F.eye_balls(c),
    'body_makeup': lambda c: F.body(c),
    'blouse': _blouse,
    'eyebrows': F.eyebrows,
    'eyeshadow': F.eyeshadow,
    'eyeliner': F.eyeliner,
    'eyelashes': F.eyelashes,
    'blusher': F.blusher,
    'lips': F.lips,
    'bindi': F.bindi,
    'necklace': lambda c, n, at=None: F.necklace(c, n, centre=at or (401, 303)),
    'hair': F.hair,
    'earrings': F.earrings,
    'tikka': F.tikka,
    'spa_body': lambda c: F.body(c, with_face=False, robe=True),
    'only_face': lambda c: F.face(c),
    'lids_closed': _closed_lids,
    'pouch_l': lambda c: _pouch(c, 0),
    'pouch_r': lambda c: _pouch(c, 1),
    'mask': _mask,
    'dust': lambda c: _dirt(c, 'dust'),
    'stain': lambda c: _dirt(c, 'stain'),
    'towel_hair': _towel_hair,
    'stray_hair': _stray_hair,
    'cucumber': _cucumber_on_eye,
}

FIGURE = {
    'fig_face_body': G.face_and_body,
    'fig_dress': G.dress,
    'fig_shadow': lambda c: G.shadow(c),
}


def draw_part(ctx, part, args):
    if part in FIGURE:
        FIGURE[part](ctx, *args)
    elif part == 'head:hair':
        G.head_layer(ctx, G.hair, *args)
    elif part.startswith('head:'):
        G.head_layer(ctx, CLOSEUP[part[5:]], *args)
    else:
        CLOSEUP[part](ctx, *args)


def layer(p):
    """A crop of a model around the point where the scene places the picture."""
    w, h = p['size']
    (cx, cy) = p['at']
    sx, sy = p.get('scale', (1, 1))
    pic = Crop(w, h, cx, cy, sx, sy)
    draw_part(pic.ctx, p['part'], p.get('args', []))
    return pic


def thumb(p):
    """A card showing an item; item 1 of the nothing-worn categories shows the none icon."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.tile(ctx, w - 6, h - 6, rgb(p.get('card', '#fde4f0')))
    if p.get('none'):
        ui.icon_none(ctx, w * 0.3)
        return pic
    rx, ry, rw, rh = p['region']
    k = 0.78 * min(w / rw, h / rh)
    ctx.save()
    rounded_rect(ctx, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, w * 0.14)
    ctx.clip()
    ctx.scale(k, k)
    ctx.translate(-rx, -ry)
    for part, args in p.get('under', []):
        draw_part(ctx, part, args)
    draw_part(ctx, p['part'], p.get('args', []))
    ctx.restore()
    if p.get('hue'):
        rotate_hue(pic.surface, p['hue'])
    return pic


def rotate_hue(surface, angle):
    """The hue-shifted sprite's turn about the grey axis, baked into a picture, so that a
    thumbnail shows an item in the colour its scene gives it."""
    k = 1 / math.sqrt(3)
    cs, sn = math.cos(angle), math.sin(angle)
    t = (1 - cs) / 3
    # Rows of the rotation by `angle` about (1, 1, 1) / sqrt(3), as the sprite's shader turns.
    m = [(cs + t, t - k * sn, t + k * sn), (t + k * sn, cs + t, t - k * sn),
         (t - k * sn, t + k * sn, cs + t)]
    surface.flush()
    data = surface.get_data()
    for i in range(0, len(data), 4):
        b, g, r, a = data[i], data[i + 1], data[i + 2], data[i + 3]
        if not a:
            continue
        out = [min(a, max(0, round(row[0] * r + row[1] * g + row[2] * b))) for row in m]
        data[i + 2], data[i + 1], data[i] = out
    surface.mark_dirty()


def figure_char(p):
    """The whole character, scaled into a picture (main screen)."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    k = p.get('k', 0.52)
    ctx.scale(k, k)
    ctx.translate(*[-v for v in p.get('centre', (405, 600))])
    G.full_character(ctx, blink=p.get('blink', False), n_hair=p.get('hair', 1),
                     n_dress=p.get('dress', 0))
    return pic


def category_button(p):
    """Round button with an item on it (the dress-up category column)."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.disc_button(ctx, w * 0.46, rgb(p.get('colour', '#f48fb1')))
    rx, ry, rw, rh = p['region']
    k = 0.8 * w / max(rw, rh)
    ctx.save()
    ctx.arc(0, 0, w * 0.4, 0, 2 * math.pi)
    ctx.clip()
    ctx.scale(k, k)
    ctx.translate(-rx, -ry)
    for part, args in p.get('under', []):
        draw_part(ctx, part, args)
    draw_part(ctx, p['part'], p.get('args', []))
    ctx.restore()
    return pic
