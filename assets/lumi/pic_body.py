"""Hand and leg pictures: limbs, mehndi designs, ornaments, tattoos and the sticker
scene's glitter brushes; and the photo-shoot pictures."""
import math
import random

import cairo

from . import limbs as L
from . import tattoo as T
from . import ui
from .draw import (Crop, ellipse, fill_stroke, flower, heart, linear, radial, rgb, rounded_rect,
                   set_color, shade, smooth_path, sparkle, star, GOLD, HENNA, PINK, PINK_DEEP,
                   WHITE, LILAC, MINT, SKY, HUE_ITEM_COLOURS)
from .face import bead_chain, jewel

I = 120  # the body-art scenes' tall-screen offset

# Where the scene puts its glitter sparkles per selected item; the chains run through
# these points so that the sparkles sit on the jewels.
HAND_CHAIN = {
    1: [(402, 599), (391, 477), (399, 390), (389, 281), (399, 109)],
    2: [(383, 519), (385, 449), (379, 334), (389, 336), (373, 273)],
    3: [(400, 601), (402, 485), (372, 422), (422, 368), (401, 274)],
    4: [(393, 578), (390, 492), (393, 386), (355, 332), (393, 282)],
    5: [(396, 615), (355, 469), (443, 355), (397, 73), (470, 92)],
    6: [(388, 615), (394, 471), (406, 323), (409, 37), (344, 29)],
    7: [(390, 629), (445, 359), (335, 338), (402, 78), (303, 118)],
    8: [(387, 613), (425, 410), (308, 47), (497, 82), (378, 335)],
}
LEG_CHAIN = {
    1: [(302, 558), (365, 472), (300, 350), (389, 102), (260, 33)],
    2: [(341, 529), (349, 369), (345, 471), (286, 29), (425, 17)],
    3: [(276, 588), (368, 560), (268, 336), (260, 58), (325, 64)],
    4: [(307, 528), (376, 327), (218, 51), (322, 33), (415, 101)],
    5: [(325, 612), (355, 469), (355, 355), (397, 73), (355, 92)],
    6: [(334, 618), (326, 531), (335, 323), (287, 11), (326, 95)],
    7: [(330, 594), (533, 568), (340, 292), (455, 323), (338, 16)],
    8: [(325, 628), (327, 520), (321, 294), (330, 15), (262, 286)],
    9: [(336, 629), (308, 436), (366, 384), (340, 15), (315, 88)],
    10: [(341, 614), (330, 452), (256, 64), (439, 46), (370, 358)],
}
HAND_RING = {1: [(319, 666), (294, 618)], 2: [(291, 627), (326, 620)], 3: [(309, 637), (304, 603)],
             4: [(294, 664), (327, 621)], 5: [(317, 672), (305, 604)], 6: [(319, 663), (302, 623)],
             7: [(319, 666), (295, 606)], 8: [(314, 661), (309, 603)], 9: [(301, 631), (307, 597)],
             10: [(288, 630), (310, 613)]}
LEG_RING = {1: [(458, 623), (424, 603)], 2: [(454, 640), (436, 600)], 3: [(443, 647), (444, 581)],
            4: [(417, 622), (460, 616)], 5: [(423, 615), (468, 619)], 6: [(455, 625), (436, 620)],
            7: [(433, 633), (459, 608)], 8: [(446, 618)], 9: [(443, 618)],
            10: [(432, 648), (436, 593)]}


def _lowered(pts):
    return [(x, y - I) for x, y in pts]


# The bottom bar covers the layer up to y = 153; a chain ends in its bracelet just above it
# instead of hanging out below the bar.
BRACELET_Y = 178
# The anklet's upper row in the upright leg model, relative to the leg's centre: above the
# ankle bones (-170) so that, turned with the foot, its lower end stays clear of the bar.
LEG_BAND_Y = -150


def _chain_points(table, n, fallback_from):
    if n in table:
        pts = _lowered(table[n])
    else:
        # Items without a sparkle row (hand items 9, 10) get a chain of their own.
        base = _lowered(table[fallback_from])
        pts = [(x + (-1) ** k * 14, y) for k, (x, y) in enumerate(base)]
    pts = [p for p in pts if p[1] >= BRACELET_Y + 20]
    return sorted(pts, key=lambda p: -p[1])


def _ornament(ctx, o, part, n):
    """A chain or a ring, cut at the limb's edge."""
    ctx.save()
    L.clip_to_limb(ctx, o, part.startswith('leg'))
    if part == 'hand_chain':
        pts = _chain_points(HAND_CHAIN, n, (n - 1) % 8 + 1)
        # The band runs past both sides of the wrist; the limb's edge cuts it.
        L.chain_piece(ctx, pts, n, bracelet=[(o[0] - 200, BRACELET_Y), (o[0] + 220, BRACELET_Y)])
    elif part == 'leg_chain':
        pts = _chain_points(LEG_CHAIN, n, 1)
        # The anklet goes round the turned leg just above the ankle bones, across the leg's
        # slant, sagging a little towards the foot in front.
        row = [L.turned(o, x, LEG_BAND_Y + 14 * (1 - (x / 170) ** 2)) for x in range(-170, 171, 17)]
        c, s = math.cos(L.LEG_TURN), math.sin(L.LEG_TURN)
        L.chain_piece(ctx, pts, n, bracelet=row, row_step=(-20 * s, -20 * c))
    elif part == 'hand_ring':
        L.ring(ctx, (o[0] - 92, o[1] + 165), n, w=27)
    elif part == 'leg_ring':
        L.toe_ring(ctx, o, n)
    ctx.restore()


def limb(p):
    w, h = p['size']
    cx, cy = p['at']
    pic = Crop(w, h, cx, cy)
    ctx = pic.ctx
    o = tuple(p['origin'])
    part = p['part']
    n = p.get('n', 0)
    if p.get('only'):
        # Only this box of the limb (x, y, w, h around its centre) is drawn.
        x, y, bw, bh = p['only']
        rounded_rect(ctx, x - bw / 2, y - bh / 2, bw, bh, 24)
        ctx.clip()
    if part == 'hand':
        L.hand(ctx, o)
    elif part == 'hand_nails':
        ctx.save()
        L.clip_to_limb(ctx, o, False)
        L.hand_nails(ctx, o)
        ctx.restore()
    elif part == 'hand_paint':
        L.hand_default_paint(ctx, o)
    elif part == 'hand_design':
        L.mehndi_hand(ctx, o, n)
    elif part == 'leg':
        L.leg(ctx, o)
    elif part == 'leg_nails':
        L.leg_nails(ctx, o)
    elif part == 'leg_paint':
        L.leg_default_paint(ctx, o)
    elif part == 'leg_design':
        L.mehndi_leg(ctx, o, n)
    else:
        _ornament(ctx, o, part, n)
    return pic


def limb_thumb(p):
    """A card with the whole limb shrunk, showing one design or ornament."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    # `lift`: the card sits that much above the picture's centre (the hand's thumbnails are
    # placed 17 points below their frame's centre); the card is w x w then.
    lift = p.get('lift', 0)
    if lift:
        ctx.translate(0, lift)
        h = w
    ui.tile(ctx, w - 6, h - 6, rgb(p.get('card', '#ffe9d6')))
    rx, ry, rw, rh = p['region']
    k = 0.86 * min(w / rw, h / rh)
    ctx.save()
    rounded_rect(ctx, -w / 2 + 7, -h / 2 + 7, w - 14, h - 14, w * 0.14)
    ctx.clip()
    ctx.scale(k, k)
    ctx.translate(-rx, -ry)
    o = tuple(p['origin'])
    n = p['n']
    part = p['part']
    if part.startswith('hand'):
        L.hand(ctx, o)
    else:
        L.leg(ctx, o)
    if part == 'hand_design':
        L.mehndi_hand(ctx, o, n)
    elif part == 'leg_design':
        L.mehndi_leg(ctx, o, n)
    else:
        _ornament(ctx, o, part, n)
    ctx.restore()
    return pic


# ---- tattoos -------------------------------------------------------------------------
TATTOO_CENTRE = (397, 515)


def _tattoo_lines(ctx, n, draw):
    """Lays each line of tattoo n as the current path and calls draw(width factor) on it."""
    for pts, closed, tension, k in T.strokes(n):
        smooth_path(ctx, pts, closed=closed, tension=tension)
        draw(k)


def _snake_head(n):
    """Tattoo 10's head beyond its last point: centre, direction along the body, normal."""
    (x0, y0), (x1, y1) = T.FIXED[n][-2:]
    d = math.hypot(x1 - x0, y1 - y0)
    u = ((x1 - x0) / d, (y1 - y0) / d)
    return (x1 + u[0] * 9, y1 + u[1] * 9), u, (-u[1], u[0])


def _head_path(ctx, n):
    (cx, cy), u, _ = _snake_head(n)
    ellipse(ctx, cx, cy, 17, 12, math.atan2(u[1], u[0]))


def draw_tattoo(ctx, n, metal, width=7.0):
    base = rgb('#f5c542') if metal == 'gold' else rgb('#cfd8e6')
    deep = rgb('#c8901a') if metal == 'gold' else rgb('#7f8ea8')
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)

    def stroke(colour, extra):
        def draw(k):
            set_color(ctx, colour)
            ctx.set_line_width(width * k + extra)
            ctx.stroke()
        return draw
    _tattoo_lines(ctx, n, stroke(deep, 4))
    _tattoo_lines(ctx, n, stroke(base, 0))
    if n == 10:
        (cx, cy), u, v = _snake_head(n)
        # The tongue, forked, then the head over the body's end, two eyes.
        tip = (cx + u[0] * 17, cy + u[1] * 17)
        ctx.move_to(*tip)
        ctx.line_to(tip[0] + u[0] * 9, tip[1] + u[1] * 9)
        for side in (-1, 1):
            ctx.move_to(tip[0] + u[0] * 9, tip[1] + u[1] * 9)
            ctx.line_to(tip[0] + u[0] * 15 + v[0] * 5 * side, tip[1] + u[1] * 15 + v[1] * 5 * side)
        set_color(ctx, rgb('#e0506e'))
        ctx.set_line_width(2.5)
        ctx.stroke()
        _head_path(ctx, n)
        fill_stroke(ctx, base, deep, 3)
        for side in (-1, 1):
            ellipse(ctx, cx + u[0] * 4 + v[0] * 6 * side, cy + u[1] * 4 + v[1] * 6 * side, 3.2, 3.2)
            set_color(ctx, deep)
            ctx.fill()
    pts = T.points(n)
    rnd = random.Random(n * 7 + (metal == 'gold'))
    if n == 10:
        # The snake's stripes, across the body at its points, and its thin tail.
        for k, (x, y) in enumerate(pts):
            (ax, ay), (bx, by) = pts[max(0, k - 1)], pts[min(len(pts) - 1, k + 1)]
            d = math.hypot(bx - ax, by - ay)
            nx, ny = -(by - ay) / d * width * 0.7, (bx - ax) / d * width * 0.7
            ctx.move_to(x - nx, y - ny)
            ctx.line_to(x + nx, y + ny)
        set_color(ctx, deep)
        ctx.set_line_width(3)
        ctx.stroke()
        (x1, y1), (x2, y2) = pts[:2]
        d = math.hypot(x1 - x2, y1 - y2)
        ctx.move_to(x1, y1)
        ctx.line_to(x1 + (x1 - x2) / d * 16, y1 + (y1 - y2) / d * 16)
        set_color(ctx, base)
        ctx.set_line_width(width * 0.6)
        ctx.stroke()
    else:
        for x, y in pts:
            ellipse(ctx, x, y, width * 0.75, width * 0.75)
            fill_stroke(ctx, shade(base, 1.3))
    for k in range(30):
        x, y = pts[rnd.randrange(len(pts))]
        sparkle(ctx, x + rnd.uniform(-6, 6), y + rnd.uniform(-6, 6), rnd.uniform(3, 6), WHITE)


def tattoo(p):
    w, h = p['size']
    cx, cy = p.get('at', TATTOO_CENTRE)
    pic = Crop(w, h, TATTOO_CENTRE[0], TATTOO_CENTRE[1])
    draw_tattoo(pic.ctx, p['n'], p['metal'])
    return pic


# The stencil's cut is as wide as the tattoo's glitter with its sparkles.
CUT_WIDTH = 24


def stencil(p):
    """The tattoo's stencil sheet; on_limb: the sheet without its backing paper."""
    w, h = p['size']
    pic = Crop(w, h, TATTOO_CENTRE[0], TATTOO_CENTRE[1])
    ctx = pic.ctx
    if not p.get('on_limb'):
        rounded_rect(ctx, TATTOO_CENTRE[0] - w / 2 + 4, TATTOO_CENTRE[1] - h / 2 + 4, w - 8, h - 8, 18)
        fill_stroke(ctx, (1, 1, 1, 0.95), rgb('#c8b8e8'), 3)
        ctx.move_to(TATTOO_CENTRE[0] + w / 2 - 40, TATTOO_CENTRE[1] + h / 2 - 4)
        ctx.line_to(TATTOO_CENTRE[0] + w / 2 - 4, TATTOO_CENTRE[1] + h / 2 - 40)
        ctx.line_to(TATTOO_CENTRE[0] + w / 2 - 40, TATTOO_CENTRE[1] + h / 2 - 40)
        ctx.close_path()
        fill_stroke(ctx, rgb('#e8e0f8'), rgb('#c8b8e8'), 2)
    else:
        # On the limb the sheet is a cut-out: the tattoo's line is open, so the glitter
        # rubbed through it shows whole and nothing of the sheet lies over it.
        n = p['n']
        rounded_rect(ctx, TATTOO_CENTRE[0] - w / 2 + 4, TATTOO_CENTRE[1] - h / 2 + 4, w - 8, h - 8, 18)
        fill_stroke(ctx, (1, 1, 1, 0.3), (0.78, 0.72, 0.9, 0.6), 2)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)

        def cut(extra):
            def draw(k):
                ctx.set_line_width(CUT_WIDTH + extra)
                ctx.stroke()
            return draw
        set_color(ctx, rgb('#8a6ad0'))
        _tattoo_lines(ctx, n, cut(5))
        if n == 10:
            _head_path(ctx, n)
            ctx.set_line_width(5)
            ctx.stroke_preserve()
            ctx.fill()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        _tattoo_lines(ctx, n, cut(0))
        if n == 10:
            _head_path(ctx, n)
            ctx.fill()
        return pic
    ctx.set_dash([8, 6])
    set_color(ctx, rgb('#8a6ad0'))

    def dashed(k):
        ctx.set_line_width(4)
        ctx.stroke()
    _tattoo_lines(ctx, p['n'], dashed)
    if p['n'] == 10:
        _head_path(ctx, p['n'])
        dashed(1)
    ctx.set_dash([])
    return pic


def tattoo_button(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.tile(ctx, w - 6, h - 6, rgb('#efe6ff'))
    ctx.save()
    k = 0.72 * w / 240
    ctx.scale(k, k)
    ctx.translate(-TATTOO_CENTRE[0], -TATTOO_CENTRE[1])
    draw_tattoo(ctx, p['n'], 'gold', 9)
    ctx.restore()
    return pic


# ---- photo shoot ---------------------------------------------------------------------
def star_overlay(p):
    if p['n'] == 5:
        return big_star(p)
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    rnd = random.Random(p['n'])
    for k in range(p.get('count', 26)):
        x, y = rnd.uniform(-w / 2, w / 2), rnd.uniform(-h / 2 + h * 0.2, h / 2)
        r = rnd.uniform(6, 16)
        star(ctx, x, y, r, r * 0.42, 5, rnd.uniform(0, 1))
        fill_stroke(ctx, (1, 0.95, 0.6, rnd.uniform(0.6, 1)))
        sparkle(ctx, x, y, r * 1.6, (1, 1, 0.9, 0.8))
    return pic


def big_star(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ctx.set_source(radial(ctx, 0, 0, w / 2, (1, 0.95, 0.6, 0.8), (1, 0.9, 0.5, 0)))
    ctx.paint()
    star(ctx, 0, 0, w * 0.4, w * 0.17, 5)
    fill_stroke(ctx, rgb('#ffe066'), WHITE, 4)
    return pic


EFFECT_ICONS = {1: 'hearts', 2: 'snow', 3: 'bubbles', 4: 'balloons', 5: 'petals', 6: 'fireworks'}


def effect_icon(ctx, kind, s):
    if kind == 'hearts':
        for x, y, r in ((-0.3, -0.1, 0.35), (0.35, 0.3, 0.25), (0.3, -0.45, 0.18)):
            heart(ctx, x * s, y * s, r * s)
            fill_stroke(ctx, PINK_DEEP, WHITE, 2)
    elif kind == 'snow':
        for x, y, r in ((-0.3, 0.2, 0.3), (0.35, -0.2, 0.25), (0.3, 0.5, 0.15)):
            star(ctx, x * s, y * s, r * s, r * s * 0.35, 6)
            fill_stroke(ctx, WHITE, SKY, 2)
    elif kind == 'bubbles':
        for x, y, r in ((-0.25, -0.2, 0.35), (0.35, 0.25, 0.25), (0.3, -0.45, 0.15)):
            ctx.arc(x * s, y * s, r * s, 0, 2 * math.pi)
            fill_stroke(ctx, (*SKY[:3], 0.4), WHITE, 3)
    elif kind == 'balloons':
        for x, c in ((-0.3, PINK_DEEP), (0.3, rgb('#ffc845'))):
            ellipse(ctx, x * s, 0.2 * s, 0.28 * s, 0.36 * s)
            fill_stroke(ctx, c, WHITE, 2)
            ctx.move_to(x * s, -0.16 * s)
            ctx.line_to(x * s * 0.6, -0.7 * s)
            set_color(ctx, WHITE)
            ctx.set_line_width(2)
            ctx.stroke()
    elif kind == 'petals':
        for x, y in ((-0.3, 0.2), (0.3, -0.1), (0.0, -0.5)):
            flower(ctx, x * s, y * s, 0.32 * s, 5, PINK, GOLD)
    else:
        for k in range(10):
            a = k * math.pi / 5
            ctx.move_to(0.15 * s * math.cos(a), 0.15 * s * math.sin(a))
            ctx.line_to(0.7 * s * math.cos(a), 0.7 * s * math.sin(a))
        set_color(ctx, rgb('#ffc845'))
        ctx.set_line_width(4)
        ctx.stroke()
        sparkle(ctx, 0, 0, 0.3 * s, WHITE)


def effect_thumb(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.tile(ctx, w - 6, h - 6, rgb('#fbd3e4') if p.get('selected') else rgb('#e6e0f8'))
    if p.get('selected'):
        rounded_rect(ctx, -w / 2 + 5, -h / 2 + 5, w - 10, h - 10, w * 0.16)
        set_color(ctx, rgb('#ffc845'))
        ctx.set_line_width(6)
        ctx.stroke()
    effect_icon(ctx, EFFECT_ICONS[p['n']], w * 0.45)
    return pic


def bg_thumb(p):
    from .pic_ui import background
    w, h = p['size']
    big = background({'size': (768, 1024), 'theme': 'photo%d' % p['n']})
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.tile(ctx, w - 4, h - 4, WHITE)
    ctx.save()
    rounded_rect(ctx, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, w * 0.12)
    ctx.clip()
    ctx.scale(1, -1)
    k = (w - 16) / 768
    ctx.scale(k, k)
    ctx.translate(-384, -512)
    ctx.set_source_surface(big.surface, 0, 0)
    ctx.paint()
    ctx.restore()
    return pic


def photo_frame(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    rounded_rect(ctx, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 40)
    rounded_rect(ctx, -w / 2 + 44, -h / 2 + 44, w - 88, h - 88, 20)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(linear(0, h / 2, 0, -h / 2, [(0, rgb('#ffd1e6')), (1, rgb('#e8a0d0'))]))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # Daisies on the band, one in each corner and evenly between: their centres keep 28
    # points from the edges, so the corner ones sit whole inside the band's rounded corner.
    inset, r = 28, 15
    x0, x1, y0, y1 = -w / 2 + inset, w / 2 - inset, -h / 2 + inset, h / 2 - inset
    spots = set()
    for a, b, steps in (((x0, y0), (x1, y0), 3), ((x0, y1), (x1, y1), 3),
                        ((x0, y0), (x0, y1), 4), ((x1, y0), (x1, y1), 4)):
        for k in range(steps + 1):
            spots.add((round(a[0] + (b[0] - a[0]) * k / steps, 3),
                       round(a[1] + (b[1] - a[1]) * k / steps, 3)))
    for x, y in sorted(spots):
        flower(ctx, x, y, r, 5, WHITE, GOLD)
    return pic
