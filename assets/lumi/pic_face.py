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
    ctx.set_source(radial(ctx, ex, ey - 30, 40, (0.55, 0.4, 0.5, 0.55), (0.55, 0.4, 0.5, 0)))
    ellipse(ctx, ex, ey - 30, 40, 16)
    ctx.fill()


MASK_COLOURS = [rgb('#9fdc8a'), rgb('#f5b5c8'), rgb('#e8f0ff')]


def _mask(ctx, n):
    c = MASK_COLOURS[(n - 1) % 3]
    ctx.save()
    F.face_path(ctx)
    ctx.clip()
    ellipse(ctx, 403, 600, 200, 230)
    for ex, ey in F.EYES:
        F._eye_path(ctx, ex, ey, F.EYE_RX + 10, F.EYE_RY + 10)
    ellipse(ctx, F.MOUTH[0], F.MOUTH[1], 52, 30)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    set_color(ctx, (*c[:3], 0.95))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    import random
    rnd = random.Random(n)
    for k in range(40):
        x, y = rnd.uniform(260, 550), rnd.uniform(420, 800)
        ellipse(ctx, x, y, rnd.uniform(3, 8), rnd.uniform(3, 8))
        set_color(ctx, (*shade(c, 0.85)[:3], 0.5))
        ctx.fill()
    ctx.restore()


def _dirt(ctx, kind):
    import random
    rnd = random.Random(kind)
    ctx.save()
    F.face_path(ctx)
    ctx.clip()
    for k in range(60 if kind == 'dust' else 14):
        x, y = rnd.uniform(260, 545), rnd.uniform(440, 800)
        if kind == 'dust':
            ellipse(ctx, x, y, rnd.uniform(2, 5), rnd.uniform(2, 5))
            set_color(ctx, (0.55, 0.42, 0.3, 0.55))
        else:
            ellipse(ctx, x, y, rnd.uniform(14, 30), rnd.uniform(10, 22), rnd.uniform(0, 3))
            set_color(ctx, (0.6, 0.45, 0.35, 0.3))
        ctx.fill()
    ctx.restore()


def _towel_hair(ctx):
    ctx.move_to(220, 700)
    ctx.curve_to(220, 930, 590, 930, 590, 700)
    ctx.curve_to(520, 790, 290, 790, 220, 700)
    fill_stroke(ctx, rgb('#fff0f6'), rgb('#f0b8d0'), 4)
    for k in range(5):
        ctx.move_to(260 + k * 70, 760 + (2 - abs(k - 2)) * 14)
        ctx.curve_to(280 + k * 65, 830, 300 + k * 60, 860, 320 + k * 50, 880)
    set_color(ctx, rgb('#f0b8d0'))
    ctx.set_line_width(3)
    ctx.stroke()


def stray_hair_at(side, i):
    """Where stray eyebrow hair i of a side grows, in design points."""
    ex = F.EYES[0 if side == 'left' else 1][0]
    return ex - 34 + i * 13, F.BROW_Y + 22 + (i % 2) * 7


def _stray_hair(ctx, side, i):
    x, y = stray_hair_at(side, i)
    ctx.move_to(x, y - 6)
    ctx.curve_to(x + 2, y, x - 2, y + 4, x + 1, y + 9)
    set_color(ctx, rgb('#4a2e22'))
    ctx.set_line_width(2.6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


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
    return pic


def figure_char(p):
    """The whole character, scaled into a picture (main screen)."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    k = p.get('k', 0.52)
    ctx.scale(k, k)
    ctx.translate(-405, -600)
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
