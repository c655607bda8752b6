"""Hand and leg models of the body-art scenes, in coordinates relative to the limb's
centre (the point where the scene places the limb picture). The mehndi designs,
ornaments and tattoos are drawn in the same frame, so they line up with the limb."""
import math

import cairo

from .draw import (ellipse, fill_stroke, flower, heart, linear, radial, rgb, set_color, shade,
                   smooth_path, sparkle, star, HENNA, SKIN, SKIN_SHADE, SKIN_LINE, GOLD, WHITE,
                   HUE_ITEM_COLOURS, PINK)
from .face import bead_chain, jewel

# Fingers: (x of the finger's axis, base y, tip y, half width), relative to the centre.
FINGERS = [(-92, 130, 330, 24), (-38, 150, 420, 27), (18, 155, 445, 28), (74, 145, 400, 27)]
# The thumb spreads from the lower palm; the web between it and the index finger runs high,
# so a tattoo on the back of the hand, right of centre, stays on skin.
THUMB = ((130, -40), (245, 250), 30)
PALM = (-130, 170, -250)   # left x, top y, wrist y (mirrored for the right edge)


def hand_path(ctx, o):
    ox, oy = o
    ctx.move_to(ox - 125, oy - 460)
    ctx.line_to(ox - 118, oy - 250)
    ctx.curve_to(ox - 140, oy - 100, ox - 130, oy + 60, ox - 116, oy + 130)
    for x, base, tip, w in FINGERS:
        ctx.line_to(ox + x - w, oy + base)
        ctx.line_to(ox + x - w, oy + tip - w)
        ctx.curve_to(ox + x - w, oy + tip + w * 0.35, ox + x + w, oy + tip + w * 0.35,
                     ox + x + w, oy + tip - w)
        ctx.line_to(ox + x + w, oy + base)
    # The web, then the thumb, pointing up and out.
    (bx, by), (tx, ty), w = THUMB
    ctx.curve_to(ox + 120, oy + 150, ox + 150, oy + 160, ox + 180, oy + 178)
    ctx.curve_to(ox + 200, oy + 190, ox + tx - w, oy + ty - 40, ox + tx - w * 0.8, oy + ty)
    ctx.curve_to(ox + tx - w * 0.4, oy + ty + w * 1.1, ox + tx + w * 1.1, oy + ty + w * 0.4,
                 ox + tx + w * 0.9, oy + ty - 10)
    ctx.curve_to(ox + tx + w * 1.2, oy + ty - 130, ox + 200, oy - 100, ox + 125, oy - 250)
    ctx.line_to(ox + 122, oy - 460)
    ctx.close_path()


def hand(ctx, o, shade_only=False):
    hand_path(ctx, o)
    ctx.set_source(linear(o[0] - 140, 0, o[0] + 200, 0,
                          [(0, shade(SKIN, 0.97)), (0.5, shade(SKIN, 1.06)), (1, SKIN_SHADE)]))
    ctx.fill_preserve()
    set_color(ctx, SKIN_LINE)
    ctx.set_line_width(3)
    ctx.stroke()
    ox, oy = o
    # Palm creases and finger joints.
    set_color(ctx, (*SKIN_LINE[:3], 0.45))
    ctx.set_line_width(2.5)
    ctx.move_to(ox - 110, oy + 40)
    ctx.curve_to(ox - 40, oy + 10, ox + 30, oy + 30, ox + 90, oy + 90)
    ctx.stroke()
    ctx.move_to(ox - 115, oy - 30)
    ctx.curve_to(ox - 40, oy - 50, ox + 20, oy - 10, ox + 60, oy + 30)
    ctx.stroke()
    for x, base, tip, w in FINGERS:
        for f in (0.45, 0.72):
            y = oy + base + (tip - base) * f
            ctx.move_to(ox + x - w * 0.6, y)
            ctx.line_to(ox + x + w * 0.6, y)
            ctx.stroke()


def hand_nails(ctx, o, colour=rgb('#f06292')):
    ox, oy = o
    for x, base, tip, w in FINGERS:
        ellipse(ctx, ox + x, oy + tip - w * 0.55, w * 0.62, w * 0.75)
        fill_stroke(ctx, colour, shade(colour, 0.7), 2)
        ellipse(ctx, ox + x - w * 0.2, oy + tip - w * 0.3, w * 0.18, w * 0.28)
        set_color(ctx, (1, 1, 1, 0.6))
        ctx.fill()
    (bx, by), (tx, ty), w = THUMB
    ellipse(ctx, ox + tx + 4, oy + ty + 4, w * 0.55, w * 0.7, -0.5)
    fill_stroke(ctx, colour, shade(colour, 0.7), 2)


def fingertip_paint(ctx, o, tips, colour):
    """Traditional henna caps on the tips (the default paint of both limbs)."""
    ctx.save()
    tips_path = []
    for (x, y, w) in tips:
        ellipse(ctx, o[0] + x, o[1] + y, w, w * 1.3)
    set_color(ctx, (*colour[:3], 0.55))
    ctx.fill()
    ctx.restore()


def hand_default_paint(ctx, o):
    ctx.save()
    hand_path(ctx, o)
    ctx.clip()
    fingertip_paint(ctx, o, [(x, tip - w * 0.6, w * 1.05) for x, _, tip, w in FINGERS]
                    + [(THUMB[1][0] + 4, THUMB[1][1] + 4, 32)], HENNA)
    ctx.restore()


# ---- mehndi designs --------------------------------------------------------------------
def _paisley(ctx, x, y, s, rot, c, lw):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(rot)
    ctx.move_to(0, -s)
    ctx.curve_to(s * 1.2, -s * 0.6, s * 0.9, s * 0.9, 0, s * 0.8)
    ctx.curve_to(-s * 0.9, s * 0.7, -s * 0.5, -s * 0.2, 0, -s)
    ctx.curve_to(-s * 0.3, -s * 1.3, s * 0.4, -s * 1.6, s * 0.6, -s * 1.5)
    set_color(ctx, c)
    ctx.set_line_width(lw)
    ctx.stroke()
    for k in range(3):
        ellipse(ctx, s * 0.05, s * (0.35 - 0.35 * k), s * 0.12, s * 0.12)
        ctx.fill()
    ctx.restore()


def _mandala(ctx, x, y, r, petals, c, lw):
    set_color(ctx, c)
    ctx.set_line_width(lw)
    for ring in (0.25, 0.55, 1.0):
        ctx.arc(x, y, r * ring, 0, 2 * math.pi)
        ctx.stroke()
    for i in range(petals):
        a = i * 2 * math.pi / petals
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.move_to(r * 0.55, 0)
        ctx.curve_to(r * 0.7, r * 0.25, r * 0.95, r * 0.12, r * 1.0, 0)
        ctx.curve_to(r * 0.95, -r * 0.12, r * 0.7, -r * 0.25, r * 0.55, 0)
        ctx.stroke()
        ellipse(ctx, r * 1.18, 0, lw * 1.2, lw * 1.2)
        ctx.fill()
        ctx.restore()
    ellipse(ctx, x, y, r * 0.12, r * 0.12)
    ctx.fill()


def _vine(ctx, pts, c, lw, leaf=10):
    smooth_path(ctx, pts)
    set_color(ctx, c)
    ctx.set_line_width(lw)
    ctx.stroke()
    for i, (a, b) in enumerate(zip(pts, pts[1:])):
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        ang = math.atan2(b[1] - a[1], b[0] - a[0]) + (0.9 if i % 2 else -0.9)
        ellipse(ctx, mx + math.cos(ang) * leaf, my + math.sin(ang) * leaf, leaf, leaf * 0.45, ang)
        ctx.fill()


def _lattice(ctx, x0, y0, x1, y1, step, c, lw):
    set_color(ctx, c)
    ctx.set_line_width(lw)
    k = x0 - (y1 - y0)
    while k < x1:
        ctx.move_to(k, y0)
        ctx.line_to(k + (y1 - y0), y1)
        ctx.move_to(k + (y1 - y0), y0)
        ctx.line_to(k, y1)
        k += step
    ctx.stroke()


def _bands(ctx, x, y, w, c, lw, kind):
    set_color(ctx, c)
    ctx.set_line_width(lw)
    if kind == 0:
        for d in (0, 10):
            ctx.move_to(x - w, y + d)
            ctx.line_to(x + w, y + d)
        ctx.stroke()
    elif kind == 1:
        for k in range(5):
            ellipse(ctx, x - w * 0.8 + k * w * 0.4, y, lw * 1.3, lw * 1.3)
            ctx.fill()
    elif kind == 2:
        ctx.move_to(x - w, y)
        for k in range(6):
            ctx.line_to(x - w + (k + 0.5) * w / 3, y + (8 if k % 2 == 0 else -8))
        ctx.line_to(x + w, y)
        ctx.stroke()
    else:
        flower(ctx, x, y, w * 0.7, 6, None)
        ctx.arc(x, y, w * 0.45, 0, 2 * math.pi)
        ctx.stroke()


def mehndi_hand(ctx, o, n, colour=HENNA):
    """Design n (1..20): palm motif x finger motif is unique for every n."""
    palm_kind = (n - 1) % 5
    finger_kind = (n - 1) // 5
    ox, oy = o
    lw = 3.2
    ctx.save()
    hand_path(ctx, o)
    ctx.clip()
    c = colour
    if palm_kind == 0:
        _mandala(ctx, ox - 5, oy - 20, 95, 8 + finger_kind * 2, c, lw)
    elif palm_kind == 1:
        _paisley(ctx, ox - 10, oy - 30, 70, 0.5, c, lw)
        _paisley(ctx, ox + 60, oy + 70, 35, -0.6, c, lw)
        _vine(ctx, [(ox - 110, oy - 200), (ox - 60, oy - 140), (ox - 70, oy - 80)], c, lw)
    elif palm_kind == 2:
        for k in range(3):
            flower(ctx, ox - 60 + k * 60, oy - 40 + (k % 2) * 60, 32, 6 + k, None)
            _mandala(ctx, ox - 60 + k * 60, oy - 40 + (k % 2) * 60, 30, 6 + k, c, lw * 0.8)
    elif palm_kind == 3:
        _lattice(ctx, ox - 120, oy - 120, ox + 120, oy + 100, 38, c, lw * 0.8)
        _mandala(ctx, ox, oy - 10, 50, 10, c, lw)
    else:
        _vine(ctx, [(ox - 100, oy - 230), (ox - 40, oy - 150), (ox + 40, oy - 90), (ox - 10, oy),
                    (ox + 70, oy + 70), (ox + 30, oy + 130)], c, lw, 14)
        heart(ctx, ox - 40, oy + 60, 26)
        set_color(ctx, c)
        ctx.set_line_width(lw)
        ctx.stroke()
    # An accent on the lower palm that differs with the finger motif, so that designs that
    # share a palm motif still differ at a glance.
    if finger_kind == 1:
        for k in range(9):
            a = math.pi * (1.1 + 0.8 * k / 8)
            ellipse(ctx, ox + 120 * math.cos(a) * 0.9, oy - 60 + 90 * math.sin(a), 5, 5)
            set_color(ctx, c)
            ctx.fill()
    elif finger_kind == 2:
        for dx in (-85, 85):
            _mandala(ctx, ox + dx, oy - 170, 26, 6, c, lw * 0.8)
    elif finger_kind == 3:
        _vine(ctx, [(ox - 110, oy - 190), (ox - 50, oy - 160), (ox + 10, oy - 185), (ox + 70, oy - 160),
                    (ox + 115, oy - 185)], c, lw, 9)
    for dy in (-240, -275):
        _bands(ctx, ox, oy + dy, 130, c, lw, (finger_kind + (dy == -275)) % 3)
    # Fingers.
    for i, (x, base, tip, w) in enumerate(FINGERS + [(THUMB[1][0] - 20, 130, 240, 24)]):
        if finger_kind == 0:
            for f in (0.3, 0.58, 0.85):
                _bands(ctx, ox + x, oy + base + (tip - base) * f, w * 0.9, c, lw * 0.8, i % 3)
        elif finger_kind == 1:
            _vine(ctx, [(ox + x, oy + base + 10), (ox + x + 6, oy + (base + tip) / 2),
                        (ox + x, oy + tip - 40)], c, lw * 0.8, 7)
        elif finger_kind == 2:
            for f in (0.25, 0.45, 0.65):
                ellipse(ctx, ox + x, oy + base + (tip - base) * f, 5, 5)
                set_color(ctx, c)
                ctx.fill()
            _bands(ctx, ox + x, oy + tip - 55, w * 0.9, c, lw, 3)
        else:
            if i == len(FINGERS):
                # The thumb leans out: its cap follows the thumb's own end, as its nail does.
                (_, _), (tx, ty), tw = THUMB
                ellipse(ctx, ox + tx + 4, oy + ty - 4, tw * 0.92, tw * 1.08, -0.25)
            else:
                ellipse(ctx, ox + x, oy + tip - w * 0.8, w * 1.1, w * 1.3)
            set_color(ctx, (*c[:3], 0.85))
            ctx.fill()
            _bands(ctx, ox + x, oy + base + (tip - base) * 0.5, w * 0.9, c, lw, 2)
    ctx.restore()


# ---- leg -----------------------------------------------------------------------------
TOES = [(62, 240, 345, 34), (8, 252, 330, 26), (-38, 240, 310, 23), (-76, 222, 286, 20),
        (-104, 198, 258, 17)]


LEG_TURN = math.radians(22)   # the foot turns clockwise about the ankle, toes to the right
ANKLE = (0, -170)


def leg_frame(ctx, o):
    """Turns the context so that leg drawing in the upright model lands on the turned foot.
    Every leg part draws inside it; the ornaments, placed by fixed points, do not."""
    ax, ay = o[0] + ANKLE[0], o[1] + ANKLE[1]
    ctx.translate(ax, ay)
    ctx.rotate(-LEG_TURN)
    ctx.translate(-ax, -ay)


def turned(o, x, y):
    """Where the point (x, y) of the upright leg model (relative to o) lies on the turned foot."""
    ax, ay = ANKLE
    c, s = math.cos(LEG_TURN), math.sin(LEG_TURN)
    dx, dy = x - ax, y - ay
    return o[0] + ax + dx * c + dy * s, o[1] + ay - dx * s + dy * c


def toe_top(base, tip, w):
    """The height the toe's outline reaches (its curve stops short of `tip`)."""
    return base + 0.75 * (tip + w * 0.4 - base)


def leg_path(ctx, o):
    ox, oy = o
    ctx.move_to(ox - 95, oy - 470)
    ctx.curve_to(ox - 100, oy - 300, ox - 105, oy - 200, ox - 120, oy - 80)
    ctx.curve_to(ox - 135, oy + 40, ox - 130, oy + 150, ox - 115, oy + 205)
    for x, base, tip, w in reversed(TOES):
        ctx.line_to(ox + x - w, oy + base)
        ctx.curve_to(ox + x - w, oy + tip + w * 0.4, ox + x + w, oy + tip + w * 0.4,
                     ox + x + w, oy + base - 4)
    ctx.curve_to(ox + 120, oy + 220, ox + 150, oy + 100, ox + 130, oy - 40)
    ctx.curve_to(ox + 112, oy - 160, ox + 95, oy - 300, ox + 95, oy - 470)
    ctx.close_path()


def leg(ctx, o):
    ctx.save()
    leg_frame(ctx, o)
    _leg(ctx, o)
    ctx.restore()


def _leg(ctx, o):
    leg_path(ctx, o)
    ctx.set_source(linear(o[0] - 130, 0, o[0] + 130, 0,
                          [(0, SKIN_SHADE), (0.45, shade(SKIN, 1.06)), (1, SKIN_SHADE)]))
    ctx.fill_preserve()
    set_color(ctx, SKIN_LINE)
    ctx.set_line_width(3)
    ctx.stroke()
    ox, oy = o
    set_color(ctx, (*SKIN_LINE[:3], 0.4))
    ctx.set_line_width(2.5)
    for x, base, tip, w in TOES:
        ctx.move_to(ox + x - w * 0.6, oy + base + 8)
        ctx.line_to(ox + x + w * 0.6, oy + base + 8)
    ctx.stroke()
    # Ankle bones.
    ctx.arc(ox - 100, oy - 170, 16, -1.2, 1.2)
    ctx.stroke()
    ctx.arc(ox + 95, oy - 175, 16, math.pi - 1.2, math.pi + 1.2)
    ctx.stroke()


def leg_nails(ctx, o, colour=rgb('#f06292')):
    ox, oy = o
    ctx.save()
    leg_frame(ctx, o)
    for x, base, tip, w in TOES:
        ellipse(ctx, ox + x, oy + toe_top(base, tip, w) - w * 0.55, w * 0.55, w * 0.45)
        fill_stroke(ctx, colour, shade(colour, 0.7), 2)
    ctx.restore()


def _toes_region(ctx, o):
    """The toes above their bases, as one outline from the little toe to the big toe; the
    steps between neighbours lie in the middle of the notch, below the lower of the two."""
    ox, oy = o
    row = list(reversed(TOES))
    low = [min(t[1] for t in row[max(0, i - 1):i + 2]) - 20 for i in range(len(row))]
    pts = [(ox + row[0][0] - row[0][3] - 30, oy + low[0])]
    for i, (x, base, tip, w) in enumerate(row):
        left = ox + x - w if i == 0 else (ox + row[i - 1][0] + row[i - 1][3] + ox + x - w) / 2
        right = ox + x + w + 30 if i == len(row) - 1 else (ox + x + w + ox + row[i + 1][0]
                                                           - row[i + 1][3]) / 2
        pts += [(max(left, pts[-1][0]), oy + low[i]), (right, oy + low[i])]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.line_to(pts[-1][0], oy + 1000)
    ctx.line_to(pts[0][0], oy + 1000)
    ctx.close_path()


def leg_default_paint(ctx, o):
    ctx.save()
    leg_frame(ctx, o)
    leg_path(ctx, o)
    ctx.clip()
    fingertip_paint(ctx, o, [(x, toe_top(b, tip, w) - w * 0.5, w * 1.05) for x, b, tip, w in TOES],
                    HENNA)
    # The sole's edge line of the traditional alta, along the foot's sides up to the toes: on
    # the toes' sides it would meet in the notches and spike down between them.
    ctx.save()
    ctx.rectangle(o[0] - 500, o[1] - 700, 1000, 1400)
    _toes_region(ctx, o)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    leg_path(ctx, o)
    set_color(ctx, (*HENNA[:3], 0.55))
    ctx.set_line_width(16)
    # A mitred corner in a notch is a long spike.
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.restore()
    ctx.restore()


def mehndi_leg(ctx, o, n, colour=HENNA):
    top_kind = (n - 1) % 5
    toe_kind = (n - 1) // 5
    ox, oy = o
    lw = 3.2
    c = colour
    ctx.save()
    leg_frame(ctx, o)
    leg_path(ctx, o)
    ctx.clip()
    cy = oy - 20
    if top_kind == 0:
        _mandala(ctx, ox, cy, 80, 8 + toe_kind * 2, c, lw)
    elif top_kind == 1:
        _paisley(ctx, ox - 20, cy - 10, 60, 0.3, c, lw)
        _paisley(ctx, ox + 45, cy + 80, 30, -0.5, c, lw)
    elif top_kind == 2:
        for k in range(3):
            _mandala(ctx, ox - 50 + k * 50, cy + 40 - (k % 2) * 70, 28, 6 + k, c, lw * 0.8)
    elif top_kind == 3:
        _lattice(ctx, ox - 110, cy - 120, ox + 110, cy + 120, 36, c, lw * 0.8)
        _mandala(ctx, ox, cy, 44, 10, c, lw)
    else:
        _vine(ctx, [(ox - 60, oy - 300), (ox + 20, oy - 200), (ox - 30, oy - 90), (ox + 40, oy + 20),
                    (ox - 10, oy + 120), (ox + 50, oy + 200)], c, lw, 13)
    for dy in (-230, -265, -300):
        _bands(ctx, ox, oy + dy, 120, c, lw, (toe_kind + dy // 35) % 3)
    if toe_kind == 1:
        for k in range(7):
            ellipse(ctx, ox - 75 + k * 25, oy + 160, 5, 5)
            set_color(ctx, c)
            ctx.fill()
    elif toe_kind == 2:
        _mandala(ctx, ox, oy - 160, 30, 8, c, lw * 0.8)
    elif toe_kind == 3:
        heart(ctx, ox, oy + 150, 22)
        set_color(ctx, c)
        ctx.set_line_width(lw)
        ctx.stroke()
    for i, (x, base, tip, w) in enumerate(TOES):
        if toe_kind == 0:
            _bands(ctx, ox + x, oy + base + 12, w * 0.9, c, lw * 0.8, i % 3)
        elif toe_kind == 1:
            ellipse(ctx, ox + x, oy + base + 15, 4, 4)
            set_color(ctx, c)
            ctx.fill()
        elif toe_kind == 2:
            ellipse(ctx, ox + x, oy + toe_top(base, tip, w) - w * 0.5, w * 1.05, w * 1.2)
            set_color(ctx, (*c[:3], 0.85))
            ctx.fill()
        else:
            _bands(ctx, ox + x, oy + base + 18, w * 0.9, c, lw, 2)
            ellipse(ctx, ox + x, oy + base - 6, 4, 4)
            set_color(ctx, c)
            ctx.fill()
    ctx.restore()


# ---- ornaments -------------------------------------------------------------------------
def _item_colour(n):
    return HUE_ITEM_COLOURS[n % len(HUE_ITEM_COLOURS)]


def ring(ctx, at, n, w=30):
    """A ring across a finger (or toe) centred at `at`."""
    c = _item_colour(n)
    x, y = at
    band = (n - 1) // 4             # 0 gold, 1 coloured, 2 double gold: with kind, unique
    for dy in ((0,) if band < 2 else (-7, 5)):
        ctx.move_to(x - w, y + 6 + dy)
        ctx.curve_to(x - w * 0.5, y - 6 + dy, x + w * 0.5, y - 6 + dy, x + w, y + 6 + dy)
        set_color(ctx, shade(c, 0.9) if band == 1 else GOLD)
        ctx.set_line_width(9 if band < 2 else 6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    kind = (n - 1) % 4
    if kind == 0:
        flower(ctx, x, y + 8, 22, 6, c, GOLD)
    elif kind == 1:
        jewel(ctx, x, y + 10, 17, c, n)
    elif kind == 2:
        for dx in (-12, 0, 12):
            jewel(ctx, x + dx, y + 8 + (dx == 0) * 6, 9, c, n)
    else:
        heart(ctx, x, y + 8, 16)
        fill_stroke(ctx, c, shade(c, 0.6), 2)


# The toe that wears the ring: the fourth, the one nearest the ring's place in the scene.
RING_TOE = 3


def toe_ring(ctx, o, n):
    """A ring across the ring toe of the turned foot, two fifths of the way up from its base."""
    x, base, tip, w = TOES[RING_TOE]
    ctx.save()
    leg_frame(ctx, o)
    at = (o[0] + x, o[1] + base + (toe_top(base, tip, w) - base) * 0.4)
    # Its band stays on its own toe, not on the neighbours that overlap it.
    ctx.rectangle(o[0] + x - w, o[1] + base - 40, 2 * w, tip - base + 80)
    ctx.clip()
    k = 0.8     # a toe is narrower than a finger: the whole ring smaller, its band wider
    ctx.translate(*at)
    ctx.scale(k, k)
    ctx.translate(-at[0], -at[1])
    ring(ctx, at, n, w=(w + 4) / k)
    ctx.restore()


def chain_piece(ctx, pts, n, bracelet=None, row_step=(0, -20)):
    """A bead chain through pts with jewels on its points and a bracelet band at the end.

    `bracelet` is the path of the band's first row; the second row lies `row_step` from it.
    Drawn bold and saturated: the hue slider recolours it, and it must read as jewellery in
    a 100-point thumbnail too."""
    c = _item_colour(n)
    if bracelet is not None:
        for k, col, r in ((0, GOLD, 8.0), (1, c, 7.0)):
            row = [(x + row_step[0] * k, y + row_step[1] * k) for x, y in bracelet]
            bead_chain(ctx, row, r, col, gap=15)
    bead_chain(ctx, pts, 6.0 + (n % 3), c, gap=14 + (n % 4) * 2)
    for k, p in enumerate(pts):
        if k == 0:
            flower(ctx, p[0], p[1], 24 + n % 3 * 3, 5 + n % 3, c, GOLD)
        elif k % 2 == n % 2 or k == len(pts) - 1:
            jewel(ctx, p[0], p[1], 15 + n % 3 * 3, shade(c, 1.1), n + k)
        else:
            ellipse(ctx, p[0], p[1], 8, 8)
            fill_stroke(ctx, GOLD, shade(GOLD, 0.7), 2)


def clip_to_limb(ctx, o, leg_limb):
    """Ornaments stay on the skin: whatever passes the limb's edge is cut."""
    if leg_limb:
        ctx.save()
        leg_frame(ctx, o)
        leg_path(ctx, o)
        ctx.restore()
    else:
        hand_path(ctx, o)
    ctx.clip()
