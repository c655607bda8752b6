"""Tool pictures: the make-up tool bar, the spa tools and the glitter brushes."""
import math

import cairo

from . import face as F
from . import ui
from .draw import (Crop, ellipse, fill_stroke, flower, heart, linear, radial, rgb, rounded_rect,
                   set_color, shade, sparkle, star, GOLD, GOLD_DEEP, PINK, PINK_DEEP, WHITE,
                   LILAC, MINT, SKY, INK)

SILVER = rgb('#c9d3e0')


def _handle(ctx, x0, y0, x1, y1, width, c):
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    set_color(ctx, shade(c, 0.7))
    ctx.set_line_width(width + 4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    set_color(ctx, c)
    ctx.set_line_width(width)
    ctx.stroke()


def comb(ctx, s):
    rounded_rect(ctx, -s, s * 0.1, 2 * s, s * 0.45, s * 0.15)
    fill_stroke(ctx, rgb('#f48fb1'), shade(rgb('#f48fb1'), 0.7), 3)
    for k in range(13):
        x = -s * 0.9 + k * s * 0.15
        ctx.rectangle(x, -s * 0.55, s * 0.08, s * 0.7)
    set_color(ctx, rgb('#f48fb1'))
    ctx.fill()


def lens_case(ctx, s):
    for dx, c in ((-0.5, SKY), (0.5, rgb('#8fd9a8'))):
        ellipse(ctx, dx * s, 0, s * 0.45, s * 0.45)
        fill_stroke(ctx, WHITE, shade(c, 0.7), 4)
        ellipse(ctx, dx * s, 0, s * 0.25, s * 0.25)
        fill_stroke(ctx, c)
    rounded_rect(ctx, -s * 0.1, -s * 0.08, s * 0.2, s * 0.16, 3)
    fill_stroke(ctx, LILAC)


def pencil(ctx, s, c=rgb('#6b4230')):
    _handle(ctx, -s * 0.8, -s * 0.8, s * 0.55, s * 0.55, s * 0.24, rgb('#f7c6a5'))
    ctx.move_to(s * 0.47, s * 0.67)
    ctx.line_to(s * 0.95, s * 0.95)
    ctx.line_to(s * 0.67, s * 0.47)
    ctx.close_path()
    fill_stroke(ctx, c)


def palette(ctx, s):
    rounded_rect(ctx, -s, -s * 0.7, 2 * s, s * 1.4, s * 0.2)
    fill_stroke(ctx, rgb('#3a2d4a'), rgb('#241a30'), 3)
    cols = [F.SHADOW_COLOURS[i] for i in (1, 2, 3, 4, 5, 6)]
    for i, c in enumerate(cols):
        ellipse(ctx, -s * 0.6 + (i % 3) * s * 0.6, s * 0.3 - (i // 3) * s * 0.6, s * 0.24,
                s * 0.22)
        fill_stroke(ctx, c, WHITE, 2)


def mascara(ctx, s):
    _handle(ctx, -s * 0.8, -s * 0.8, s * 0.2, s * 0.2, s * 0.34, rgb('#a98be8'))
    _handle(ctx, s * 0.2, s * 0.2, s * 0.8, s * 0.8, s * 0.1, rgb('#3a2430'))
    for k in range(7):
        t = 0.35 + k * 0.07
        ctx.move_to(s * t - s * 0.1, s * t + s * 0.1)
        ctx.line_to(s * t + s * 0.1, s * t - s * 0.1)
    set_color(ctx, rgb('#1a1018'))
    ctx.set_line_width(2)
    ctx.stroke()


def blush_compact(ctx, s):
    ellipse(ctx, 0, 0, s * 0.95, s * 0.95)
    fill_stroke(ctx, GOLD, GOLD_DEEP, 4)
    ellipse(ctx, 0, 0, s * 0.72, s * 0.72)
    fill_stroke(ctx, rgb('#f7889a'))
    heart(ctx, 0, 0, s * 0.3)
    fill_stroke(ctx, (1, 1, 1, 0.5))


def lipstick(ctx, s):
    rounded_rect(ctx, -s * 0.35, -s, s * 0.7, s * 0.9, s * 0.1)
    fill_stroke(ctx, GOLD, GOLD_DEEP, 3)
    rounded_rect(ctx, -s * 0.27, -s * 0.1, s * 0.54, s * 0.5, 4)
    fill_stroke(ctx, SILVER)
    ctx.move_to(-s * 0.22, s * 0.4)
    ctx.line_to(-s * 0.22, s * 0.75)
    ctx.line_to(s * 0.22, s * 1.0)
    ctx.line_to(s * 0.22, s * 0.4)
    ctx.close_path()
    fill_stroke(ctx, rgb('#e8335a'), shade(rgb('#e8335a'), 0.7), 2)


def earring_icon(ctx, s):
    F.earrings(ctx, 3, ears=((0, s * 0.8),), drop=s * 1.6, scale=s / 70)


def tikka_icon(ctx, s):
    F.tikka(ctx, 4, at=(0, -s * 0.2), scale=s / 30, chain=s * 1.0)


def bindi_icon(ctx, s):
    F.bindi(ctx, 3, at=(0, 0), scale=s / 14)


def necklace_icon(ctx, s):
    F.necklace(ctx, 3, centre=(0, s * 0.1), w=s * 0.9, depth=s * 0.7)


def mask_bowl(ctx, s, n):
    c = F.MASK_COLOURS[(n - 1) % 3]
    ellipse(ctx, 0, 0, s, s * 0.3)
    fill_stroke(ctx, shade(c, 0.9))
    ctx.move_to(-s, 0)
    ctx.curve_to(-s, -s * 0.9, s, -s * 0.9, s, 0)
    fill_stroke(ctx, rgb('#fff4e0'), rgb('#d9b890'), 3)
    ellipse(ctx, 0, 0, s * 0.92, s * 0.25)
    fill_stroke(ctx, c)


def towel(ctx, s, used=False):
    if used:
        ctx.move_to(-s, s * 0.5)
        ctx.curve_to(-s * 0.3, s * 0.8, s * 0.3, s * 0.2, s, s * 0.5)
        ctx.line_to(s * 0.8, -s * 0.6)
        ctx.curve_to(s * 0.2, -s * 0.3, -s * 0.3, -s * 0.9, -s * 0.9, -s * 0.6)
        ctx.close_path()
        fill_stroke(ctx, rgb('#fff0f6'), rgb('#f0b8d0'), 4)
    else:
        for k in range(3):
            rounded_rect(ctx, -s, -s * 0.6 + k * s * 0.4, 2 * s, s * 0.38, s * 0.12)
            fill_stroke(ctx, [rgb('#fde2ee'), rgb('#d6f2ff'), rgb('#e3f8e8')][k], rgb('#e0b0c8'), 3)


def shower(ctx, s):
    _handle(ctx, -s * 0.1, -s, s * 0.1, s * 0.2, s * 0.22, SILVER)
    ellipse(ctx, s * 0.2, s * 0.45, s * 0.55, s * 0.35, -0.3)
    fill_stroke(ctx, SILVER, shade(SILVER, 0.7), 3)
    for k in range(7):
        ellipse(ctx, s * (-0.15 + k * 0.11), s * (0.32 + (k % 2) * 0.1), 3, 3)
        fill_stroke(ctx, shade(SKY, 0.7))


def cucumber_slice(ctx, s):
    ellipse(ctx, 0, 0, s, s * 0.9)
    fill_stroke(ctx, rgb('#c8f0a0'), rgb('#3f8f30'), s * 0.14)
    for k in range(6):
        a = k * math.pi / 3
        ellipse(ctx, s * 0.45 * math.cos(a), s * 0.45 * math.sin(a), s * 0.08, s * 0.12, a)
        fill_stroke(ctx, rgb('#f4ffe0'))


def bottle(ctx, s, n):
    c = [rgb('#f7c86a'), rgb('#c8a8f0')][(n - 1) % 2]
    rounded_rect(ctx, -s * 0.5, -s, s, s * 1.3, s * 0.2)
    ctx.set_source(linear(0, s * 0.3, 0, -s, [(0, shade(c, 1.3)), (1, c)]))
    ctx.fill_preserve()
    set_color(ctx, shade(c, 0.6))
    ctx.set_line_width(3)
    ctx.stroke()
    rounded_rect(ctx, -s * 0.25, s * 0.3, s * 0.5, s * 0.35, 5)
    fill_stroke(ctx, GOLD, GOLD_DEEP, 2)
    sparkle(ctx, 0, -s * 0.35, s * 0.3, WHITE)


def sponge(ctx, s, n):
    c = [rgb('#ffe08a'), rgb('#e0c8ff')][(n - 1) % 2]
    rounded_rect(ctx, -s * 0.7, -s, s * 1.4, s * 1.6, s * 0.45)
    fill_stroke(ctx, c, shade(c, 0.7), 3)
    import random
    rnd = random.Random(n)
    for k in range(12):
        ellipse(ctx, rnd.uniform(-s * 0.5, s * 0.5), rnd.uniform(-s * 0.8, s * 0.4), 3, 3)
        fill_stroke(ctx, shade(c, 0.8))


def water_drop(ctx, s):
    ctx.move_to(0, s)
    ctx.curve_to(s * 0.3, s * 0.3, s * 0.6, -s * 0.2, 0, -s * 0.6)
    ctx.curve_to(-s * 0.6, -s * 0.2, -s * 0.3, s * 0.3, 0, s)
    fill_stroke(ctx, (*SKY[:3], 0.85), WHITE, 2)


def glitter_part(ctx, s, part, metal):
    """One layer of the glitter tube: the layers stack to one tube in the panel."""
    body = GOLD if metal == 'gold' else SILVER
    if part == 'back':
        rounded_rect(ctx, -s * 0.42, -s, s * 0.84, s * 1.5, s * 0.3)
        fill_stroke(ctx, (1, 1, 1, 0.55), shade(body, 0.7), 3)
    elif part == 'in':
        import random
        rnd = random.Random(metal)
        rounded_rect(ctx, -s * 0.34, -s * 0.92, s * 0.68, s * 0.9, s * 0.25)
        fill_stroke(ctx, shade(body, 1.05))
        for k in range(40):
            sparkle(ctx, rnd.uniform(-s * 0.3, s * 0.3), rnd.uniform(-s * 0.85, -s * 0.1),
                    rnd.uniform(2, 5), WHITE)
    elif part == 'brush':
        rounded_rect(ctx, -s * 0.06, -s * 0.1, s * 0.12, s * 0.75, 3)
        fill_stroke(ctx, rgb('#c9a0dc'))
    elif part == 'up':
        rounded_rect(ctx, -s * 0.44, s * 0.42, s * 0.88, s * 0.16, 5)
        fill_stroke(ctx, shade(body, 0.9), shade(body, 0.6), 2)
    elif part == 'cap':
        rounded_rect(ctx, -s * 0.36, s * 0.55, s * 0.72, s * 0.42, s * 0.14)
        fill_stroke(ctx, PINK_DEEP, shade(PINK_DEEP, 0.7), 3)
        star(ctx, 0, s * 0.76, s * 0.13, s * 0.06, 5)
        fill_stroke(ctx, WHITE)


def brush_in_use(ctx, s, metal):
    body = GOLD if metal == 'gold' else SILVER
    rounded_rect(ctx, -s * 0.36, s * 0.55, s * 0.72, s * 0.42, s * 0.14)
    fill_stroke(ctx, PINK_DEEP, shade(PINK_DEEP, 0.7), 3)
    rounded_rect(ctx, -s * 0.06, -s * 0.5, s * 0.12, s * 1.1, 3)
    fill_stroke(ctx, rgb('#c9a0dc'))
    ctx.move_to(-s * 0.14, -s * 0.5)
    ctx.curve_to(-s * 0.18, -s * 0.95, s * 0.18, -s * 0.95, s * 0.14, -s * 0.5)
    fill_stroke(ctx, body, shade(body, 0.6), 2)
    for k in range(6):
        sparkle(ctx, (k - 2.5) * s * 0.08, -s * (0.75 + (k % 2) * 0.1), 4, WHITE)


TOOLS = {
    'comb': comb, 'lens': lens_case, 'brow': pencil, 'palette': palette, 'mascara': mascara,
    'blush': blush_compact, 'lipstick': lipstick, 'earring': earring_icon, 'tikka': tikka_icon,
    'bindi': bindi_icon, 'necklace': necklace_icon,
    'mask_bowl': mask_bowl,
    'towel': towel, 'towel_use': lambda c, s: towel(c, s, True),
    'shower': shower,
    'slice': cucumber_slice, 'bottle': bottle, 'sponge': sponge,
    'drop': water_drop, 'glitter': glitter_part, 'glitter_use': brush_in_use,
}


def tool(p):
    """A tool picture; `disc` puts it on a round button face (tool bar and panels)."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    s = min(w, h) * p.get('k', 0.36)
    if p.get('disc'):
        ui.disc_button(ctx, min(w, h) * 0.46, rgb(p.get('colour', '#fbd3e4')))
        s = min(w, h) * 0.28
    TOOLS[p['tool']](ctx, s, *p.get('args', []))
    return pic


# ---- spa tools with a working point ------------------------------------------------
# The spa drags these pictures by an anchor and works at a fixed offset from the finger
# (the brush tip, the shower head, the steamer nozzle, the remover loop, the tweezer
# tips). Each is drawn in picture points from the bottom-left corner, y up, so that the
# working part sits exactly at that offset.
# Brush k: (foot of the handle, bristle tip) in a 90 x 230 picture. The scene holds the
# brush 50 points above the finger and stamps the mask at (-10, 240), (-1, 240) and
# (-30, 235) from it; brush 3 hangs from anchor (0.7, -0.1).
BRUSH_LINE = {1: ((45, 6), (35, 190)), 2: ((45, 6), (44, 190)), 3: ((56, 6), (33, 162))}


def _along(a, b, t):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def _rod(ctx, a, b, width, c, edge=None):
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    set_color(ctx, edge or shade(c, 0.65))
    ctx.set_line_width(width + 4)
    ctx.stroke()
    ctx.move_to(*a)
    ctx.line_to(*b)
    set_color(ctx, c)
    ctx.set_line_width(width)
    ctx.stroke()


def mask_brush(ctx, k, loaded):
    foot, tip = BRUSH_LINE[k]
    c = F.MASK_COLOURS[(k - 1) % 3]
    dx, dy = tip[0] - foot[0], tip[1] - foot[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    _rod(ctx, foot, _along(foot, tip, 0.62), 16, rgb('#c9a0dc'))
    ctx.save()
    ctx.translate(*_along(foot, tip, 0.62))
    ctx.rotate(math.atan2(uy, ux) - math.pi / 2)
    rounded_rect(ctx, -12, 0, 24, 0.13 * length, 3)
    fill_stroke(ctx, SILVER, shade(SILVER, 0.6), 2)
    # Bristles: a flat brush widening and ending in a rounded tip at the working point.
    b0, b1 = 0.13 * length, 0.38 * length
    ctx.move_to(-12, b0)
    ctx.curve_to(-20, b0 + (b1 - b0) * 0.5, -16, b1 - 6, 0, b1)
    ctx.curve_to(16, b1 - 6, 20, b0 + (b1 - b0) * 0.5, 12, b0)
    ctx.close_path()
    fill_stroke(ctx, rgb('#f3e2c8'), rgb('#b89a70'), 2)
    # The mask on the bristles (a little on the brush at rest too).
    f = 0.35 if loaded else 0.6
    ctx.move_to(-17, b0 + (b1 - b0) * f)
    ctx.curve_to(-17, b1 - 4, -12, b1 - 2, 0, b1)
    ctx.curve_to(12, b1 - 2, 17, b1 - 4, 17, b0 + (b1 - b0) * f)
    ctx.close_path()
    fill_stroke(ctx, c, shade(c, 0.7), 2)
    ctx.restore()


def shower_held(ctx, w, h):
    """The shower in hand: held at (w/2, 0.8h); the head 35 left and 150 up from there,
    where the spray comes out."""
    fx, fy = w / 2, 0.8 * h
    hx, hy = fx - 35, fy + 150
    _rod(ctx, (fx + 14, fy - 56), (hx + 10, hy - 26), 22, SILVER)
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(-0.35)
    ellipse(ctx, 0, 0, 36, 26)
    fill_stroke(ctx, SILVER, shade(SILVER, 0.6), 3)
    ellipse(ctx, 0, -6, 28, 16)
    fill_stroke(ctx, shade(SKY, 1.2), shade(SKY, 0.7), 2)
    for k in range(9):
        a = k * 2 * math.pi / 9
        ellipse(ctx, 16 * math.cos(a), -6 + 9 * math.sin(a), 2.6, 2.6)
        fill_stroke(ctx, shade(SKY, 0.55))
    ctx.restore()


def steamer_machine(ctx, x0, y0, w, h, on):
    """A facial steamer filling the box (x0, y0, w, h): tank at the bottom, a neck and a
    nozzle opening upwards at the top centre."""
    cx = x0 + w / 2
    rounded_rect(ctx, x0 + w * 0.06, y0, w * 0.88, h * 0.42, w * 0.16)
    ctx.set_source(linear(0, y0 + h * 0.42, 0, y0, [(0, shade(MINT, 1.15)), (1, shade(MINT, 0.9))]))
    ctx.fill_preserve()
    set_color(ctx, shade(MINT, 0.55))
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, cx, y0 + h * 0.2, w * 0.13, w * 0.13)
    fill_stroke(ctx, rgb('#ff7f7f') if on else WHITE, shade(MINT, 0.5), 2.5)
    _rod(ctx, (cx, y0 + h * 0.42), (cx, y0 + h * 0.78), w * 0.14, shade(MINT, 0.8))
    ctx.move_to(cx - w * 0.1, y0 + h * 0.76)
    ctx.line_to(cx - w * 0.3, y0 + h * 0.97)
    ctx.curve_to(cx - w * 0.1, y0 + h, cx + w * 0.1, y0 + h, cx + w * 0.3, y0 + h * 0.97)
    ctx.line_to(cx + w * 0.1, y0 + h * 0.76)
    ctx.close_path()
    fill_stroke(ctx, WHITE, shade(MINT, 0.55), 3)


def remover(ctx, a, b, in_use):
    """A comedone remover from handle end a to the working loop b."""
    _rod(ctx, a, _along(a, b, 0.88), 9, SILVER)
    grip0, grip1 = _along(a, b, 0.04), _along(a, b, 0.5)
    _rod(ctx, grip0, grip1, 17, PINK_DEEP if in_use else PINK)
    ctx.arc(b[0], b[1], 11, 0, 2 * math.pi)
    set_color(ctx, shade(SILVER, 0.5))
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.arc(b[0], b[1], 11, 0, 2 * math.pi)
    set_color(ctx, SILVER)
    ctx.set_line_width(3)
    ctx.stroke()


def tweezer_pair(ctx, hinge, tip, gap):
    """Tweezers from the hinge to the tips; gap: how far the tips stand apart."""
    dx, dy = tip[0] - hinge[0], tip[1] - hinge[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    for side in (-1, 1):
        mid = _along(hinge, tip, 0.55)
        mid = (mid[0] + side * nx * (gap + 9), mid[1] + side * ny * (gap + 9))
        end = (tip[0] + side * nx * gap / 2, tip[1] + side * ny * gap / 2)
        ctx.move_to(*hinge)
        ctx.line_to(*mid)
        ctx.line_to(*end)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        set_color(ctx, shade(SILVER, 0.6))
        ctx.set_line_width(10)
        ctx.stroke_preserve()
        set_color(ctx, SILVER)
        ctx.set_line_width(6)
        ctx.stroke()
    ellipse(ctx, hinge[0], hinge[1], 8, 8)
    fill_stroke(ctx, PINK_DEEP)


def plate(ctx, w, h):
    ellipse(ctx, w / 2, h * 0.45, w * 0.47, h * 0.22)
    fill_stroke(ctx, WHITE, SILVER, 4)
    ellipse(ctx, w / 2, h * 0.46, w * 0.34, h * 0.14)
    fill_stroke(ctx, rgb('#f4f8fc'), shade(SILVER, 1.1), 2)
    for k, (x, y) in enumerate(((0.14, 0.5), (0.86, 0.5))):
        ctx.save()
        ctx.translate(w * x, h * y)
        ctx.rotate(0.5 if k else -0.5)
        ellipse(ctx, 0, 0, w * 0.07, h * 0.035)
        fill_stroke(ctx, rgb('#8fd96a'), rgb('#4a9a3a'), 1.5)
        ctx.restore()


def spa_tool(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ctx.translate(-w / 2, -h / 2)
    kind, args = p['tool'], p.get('args', [])
    if kind == 'brush':
        mask_brush(ctx, *args)
    elif kind == 'shower_held':
        shower_held(ctx, w, h)
    elif kind == 'steamer':
        # The panel picture keeps its lower part free: the pimple remover lies there.
        top = args[1] if len(args) > 1 else 0
        steamer_machine(ctx, 4, top, w - 8, h - top - 4, args[0])
    elif kind == 'remover':
        (a, b), in_use = args[0], args[1]
        remover(ctx, a, b, in_use)
    elif kind == 'tweezers':
        (hinge, tip), gap = args
        tweezer_pair(ctx, hinge, tip, gap)
    elif kind == 'plate':
        plate(ctx, w, h)
    return pic
