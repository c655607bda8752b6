"""Selection tiles, ornament category buttons, particle textures and the skeleton page."""
import math

import cairo

from . import face as F
from . import figure as G
from . import limbs as L
from . import ui
from .draw import (Crop, ellipse, fill_stroke, flower, heart, radial, rgb, rounded_rect,
                   set_color, shade, sparkle, star, GOLD, PINK, PINK_DEEP, WHITE, HENNA)
from .pic_body import _ornament, draw_tattoo, TATTOO_CENTRE
from .face import bead_chain, jewel

TILE_COLOURS = {'spa': '#a8e6cf', 'hand_mehndi': '#ffc9a8', 'hand_ornaments': '#f7b2d9',
                'leg_mehndi': '#ffd59a', 'leg_ornaments': '#c8b4f5', 'makeup': '#ffb3c8',
                'dressup': '#d8b4f8', 'photo': '#a8d8f5'}


def _into(ctx, region, box):
    rx, ry, rw, rh = region
    k = box / max(rw, rh)
    ctx.scale(k, k)
    ctx.translate(-rx, -ry)


def level_tile(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    scene = p['scene']
    ui.tile(ctx, w - 8, h - 8, rgb(TILE_COLOURS[scene]), r=40)
    ctx.save()
    rounded_rect(ctx, -w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 32)
    ctx.clip()
    # The regions hold the whole subject (hair, fingertips, toes) and map into the card's
    # inner box, so nothing is cut at its top.
    box = (w - 28) * 0.96
    if scene in ('spa', 'makeup'):
        _into(ctx, (403, 640, 700, 760), box)
        F.body(ctx)
        F.eye_whites(ctx)
        F.eye_balls(ctx)
        if scene == 'spa':
            ctx.save()
            from .pic_face import _towel_hair, _mask
            _mask(ctx, 1)
            _towel_hair(ctx)
            ctx.restore()
            for ex, ey in F.EYES:
                ellipse(ctx, ex, ey, 52, 46)
                fill_stroke(ctx, rgb('#c8f0a0'), rgb('#3f8f30'), 8)
        else:
            F.eyeliner(ctx)
            F.eyelashes(ctx, 3)
            F.eyebrows(ctx, 1)
            F.eyeshadow(ctx, 2)
            F.blusher(ctx, 2)
            F.lips(ctx, 2)
            F.hair(ctx, 2)
    elif scene in ('hand_mehndi', 'hand_ornaments'):
        # Each hand where its scene shows it, so the ornaments sit as they do there.
        o = (384, 384) if scene == 'hand_mehndi' else (399, 346)
        _into(ctx, (o[0] + 61, o[1] + 186, 600, 600), box)
        L.hand(ctx, o)
        if scene == 'hand_mehndi':
            L.mehndi_hand(ctx, o, 6)
        else:
            _ornament(ctx, o, 'hand_chain', 3)
            _ornament(ctx, o, 'hand_ring', 2)
        L.hand_nails(ctx, o)
    elif scene in ('leg_mehndi', 'leg_ornaments'):
        o = (379, 346) if scene == 'leg_mehndi' else (399, 346)
        _into(ctx, (o[0] + 76, o[1] + 64, 600, 600), box)
        L.leg(ctx, o)
        if scene == 'leg_mehndi':
            L.mehndi_leg(ctx, o, 3)
        else:
            _ornament(ctx, o, 'leg_chain', 5)
            _ornament(ctx, o, 'leg_ring', 4)
        L.leg_nails(ctx, o)
    elif scene == 'dressup':
        _into(ctx, (387, 614, 780, 780), box)
        G.full_character(ctx, n_hair=4, n_dress=6)
    else:
        _into(ctx, (387, 614, 780, 780), box)
        G.full_character(ctx, n_hair=1, n_dress=2)
    ctx.restore()
    if scene == 'photo':
        ctx.save()
        ctx.translate(w * 0.26, -h * 0.28)
        ui.disc_button(ctx, w * 0.16, rgb('#ff8fb0'))
        ui.icon_camera(ctx, w * 0.08)
        ctx.restore()
    for x, y, r in ((-w * 0.34, h * 0.34, 12), (w * 0.36, h * 0.3, 9)):
        sparkle(ctx, x, y, r, rgb('#fff2a0'))
    return pic


def ornament_button(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.disc_button(ctx, w * 0.46, rgb('#f7b2d9' if p['limb'] == 'hand' else '#c8b4f5'))
    c = rgb('#e8332a')
    icon = p['icon']
    if icon == 'chain':
        ctx.arc(0, -w * 0.05, w * 0.26, 0, 2 * math.pi)
        set_color(ctx, GOLD)
        ctx.set_line_width(7)
        ctx.stroke()
        for k in range(8):
            a = k * math.pi / 4
            jewel(ctx, w * 0.26 * math.cos(a), -w * 0.05 + w * 0.26 * math.sin(a), 6, c, k)
    elif icon == 'ring':
        ctx.arc(0, -w * 0.08, w * 0.2, 0, 2 * math.pi)
        set_color(ctx, GOLD)
        ctx.set_line_width(9)
        ctx.stroke()
        jewel(ctx, 0, w * 0.14, w * 0.12, c, 0)
    else:
        ctx.save()
        k = 0.5 * w / 240
        ctx.scale(k, k)
        ctx.translate(-TATTOO_CENTRE[0], -TATTOO_CENTRE[1])
        draw_tattoo(ctx, 2, 'gold', 12)
        ctx.restore()
    return pic


def particle_shape(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    shape = p['shape']
    if shape == 'heart':
        heart(ctx, 0, -1, w * 0.36)
        fill_stroke(ctx, WHITE)
    elif shape == 'petal':
        ellipse(ctx, 0, 0, w * 0.42, w * 0.22, 0.6)
        fill_stroke(ctx, WHITE)
    elif shape == 'drop':
        ctx.move_to(0, h * 0.45)
        ctx.curve_to(w * 0.2, h * 0.1, w * 0.32, -h * 0.15, 0, -h * 0.4)
        ctx.curve_to(-w * 0.32, -h * 0.15, -w * 0.2, h * 0.1, 0, h * 0.45)
        fill_stroke(ctx, WHITE)
    else:
        ctx.arc(0, 0, w * 0.36, 0, 2 * math.pi)
        set_color(ctx, WHITE)
        ctx.set_line_width(w * 0.1)
        ctx.stroke()
    return pic


# The skeleton's atlas page: regions named in skeleton.atlas, rows from the top-left.
SKELETON_REGIONS = {'sparkle': (0, 0, 64, 64), 'glow': (64, 0, 32, 32), 'ray': (96, 0, 32, 32),
                    'dot': (64, 32, 16, 16)}


def skeleton_page(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ctx.save()
    ctx.identity_matrix()   # atlas regions use image coordinates (y down)
    for name, (x, y, rw, rh) in SKELETON_REGIONS.items():
        cx, cy = x + rw / 2, y + rh / 2
        if name == 'sparkle':
            star(ctx, cx, cy, rw * 0.46, rw * 0.1, 4)
            set_color(ctx, (1, 1, 1, 1))
            ctx.fill()
        elif name == 'glow':
            ctx.set_source(radial(ctx, cx, cy, rw / 2, (1, 0.95, 0.7, 1), (1, 0.9, 0.6, 0)))
            ctx.arc(cx, cy, rw / 2, 0, 2 * math.pi)
            ctx.fill()
        elif name == 'ray':
            ctx.rectangle(cx - 2, y + 1, 4, rh - 2)
            ctx.set_source(radial(ctx, cx, cy, rh / 2, (1, 1, 1, 1), (1, 1, 1, 0)))
            ctx.fill()
        else:
            ctx.arc(cx, cy, rw * 0.4, 0, 2 * math.pi)
            set_color(ctx, (1, 1, 1, 1))
            ctx.fill()
    ctx.restore()
    return pic
