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
    c = [rgb('#9fdc8a'), rgb('#f5b5c8'), rgb('#e8f0ff')][(n - 1) % 3]
    ellipse(ctx, 0, 0, s, s * 0.3)
    fill_stroke(ctx, shade(c, 0.9))
    ctx.move_to(-s, 0)
    ctx.curve_to(-s, -s * 0.9, s, -s * 0.9, s, 0)
    fill_stroke(ctx, rgb('#fff4e0'), rgb('#d9b890'), 3)
    ellipse(ctx, 0, 0, s * 0.92, s * 0.25)
    fill_stroke(ctx, c)


def brush(ctx, s, n, loaded):
    """A mask brush standing on its handle end (the scene anchors it at the bottom)."""
    c = [rgb('#9fdc8a'), rgb('#f5b5c8'), rgb('#e8f0ff')][(n - 1) % 3]
    rounded_rect(ctx, -s * 0.12, -s, s * 0.24, s * 1.2, s * 0.1)
    fill_stroke(ctx, rgb('#c9a0dc'), shade(rgb('#c9a0dc'), 0.7), 2)
    rounded_rect(ctx, -s * 0.16, s * 0.15, s * 0.32, s * 0.2, 3)
    fill_stroke(ctx, SILVER)
    ctx.move_to(-s * 0.2, s * 0.35)
    ctx.curve_to(-s * 0.25, s * 0.8, s * 0.25, s * 0.8, s * 0.2, s * 0.35)
    fill_stroke(ctx, c if loaded else rgb('#f5e6d0'), shade(c, 0.7), 2)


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


def shower(ctx, s, on=False):
    _handle(ctx, -s * 0.1, -s, s * 0.1, s * 0.2, s * 0.22, SILVER)
    ellipse(ctx, s * 0.2, s * 0.45, s * 0.55, s * 0.35, -0.3)
    fill_stroke(ctx, SILVER, shade(SILVER, 0.7), 3)
    for k in range(7):
        ellipse(ctx, s * (-0.15 + k * 0.11), s * (0.32 + (k % 2) * 0.1), 3, 3)
        fill_stroke(ctx, shade(SKY, 0.7))
    if on:
        for k in range(6):
            ctx.move_to(s * (-0.2 + k * 0.12), s * 0.2)
            ctx.line_to(s * (-0.4 + k * 0.12), -s * 0.7)
        set_color(ctx, (*SKY[:3], 0.8))
        ctx.set_line_width(3)
        ctx.stroke()


def steamer(ctx, s, on=False):
    rounded_rect(ctx, -s * 0.6, -s, s * 1.2, s * 0.9, s * 0.2)
    fill_stroke(ctx, MINT, shade(MINT, 0.6), 3)
    ctx.move_to(-s * 0.1, -s * 0.1)
    ctx.curve_to(-s * 0.1, s * 0.4, s * 0.5, s * 0.3, s * 0.5, s * 0.7)
    set_color(ctx, shade(MINT, 0.6))
    ctx.set_line_width(s * 0.16)
    ctx.stroke()
    ellipse(ctx, s * 0.5, s * 0.8, s * 0.3, s * 0.16)
    fill_stroke(ctx, WHITE, shade(MINT, 0.6), 3)
    ellipse(ctx, 0, -s * 0.55, s * 0.18, s * 0.18)
    fill_stroke(ctx, rgb('#ff7f7f') if on else WHITE)
    if on:
        for k in range(3):
            ellipse(ctx, s * (0.35 + k * 0.15), s * (0.95 + k * 0.05), s * 0.12, s * 0.08)
            fill_stroke(ctx, (1, 1, 1, 0.8))


def pimple_tool(ctx, s, in_use=False):
    _handle(ctx, -s * 0.8, -s * 0.8, s * 0.5, s * 0.5, s * 0.14, SILVER)
    ctx.arc(s * 0.62, s * 0.62, s * 0.2, 0, 2 * math.pi)
    set_color(ctx, shade(SILVER, 0.7))
    ctx.set_line_width(5)
    ctx.stroke()
    rounded_rect(ctx, -s * 0.7, -s * 0.7, s * 0.5, s * 0.2, 5)
    fill_stroke(ctx, PINK_DEEP if in_use else PINK)


def tweezers(ctx, s, state='rest'):
    gap = {'rest': 0.18, 'open': 0.22, 'closed': 0.02}[state]
    for side in (-1, 1):
        ctx.move_to(0, -s)
        ctx.line_to(side * s * gap + s * 0.05 * side, s * 0.85)
        set_color(ctx, SILVER)
        ctx.set_line_width(s * 0.13)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    ellipse(ctx, 0, -s * 0.9, s * 0.12, s * 0.12)
    fill_stroke(ctx, PINK_DEEP)


def dish(ctx, s):
    ellipse(ctx, 0, 0, s, s * 0.45)
    fill_stroke(ctx, WHITE, rgb('#c9d3e0'), 4)
    for k in range(4):
        x = -s * 0.45 + k * s * 0.3
        ellipse(ctx, x, s * 0.05 * (k % 2), s * 0.22, s * 0.2)
        fill_stroke(ctx, rgb('#c8f0a0'), rgb('#4a9a3a'), 4)
        ellipse(ctx, x, s * 0.05 * (k % 2), s * 0.12, s * 0.1)
        fill_stroke(ctx, rgb('#eaffd0'))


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
    'mask_bowl': mask_bowl, 'brush_rest': lambda c, s, n: brush(c, s, n, False),
    'brush_use': lambda c, s, n: brush(c, s, n, True),
    'towel': towel, 'towel_use': lambda c, s: towel(c, s, True),
    'shower': shower, 'shower_use': lambda c, s: shower(c, s, True),
    'steamer': steamer, 'steamer_use': lambda c, s: steamer(c, s, True),
    'pimple': pimple_tool, 'pimple_use': lambda c, s: pimple_tool(c, s, True),
    'tweezers': tweezers, 'tweezers_open': lambda c, s: tweezers(c, s, 'open'),
    'tweezers_closed': lambda c, s: tweezers(c, s, 'closed'),
    'dish': dish, 'slice': cucumber_slice, 'bottle': bottle, 'sponge': sponge,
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
