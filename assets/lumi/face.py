"""The close-up model of the make-up and spa scenes: face, neck and shoulders in design
space. Each function draws one layer at its place in the model; a Crop picks the window
the scene shows it in."""
import math

import cairo

from .draw import (ellipse, fill_stroke, flower, heart, linear, radial, rgb, set_color, shade,
                   smooth_path, sparkle, star, HUE_ITEM_COLOURS, SKIN, SKIN_SHADE, SKIN_LINE,
                   LIP, INK, WHITE, GOLD, GOLD_DEEP, PINK, PINK_DEEP)

FACE_C = (403, 628)
FACE_RX, FACE_RY = 165, 205
EYES = ((336, 643), (468, 643))
EYE_RX, EYE_RY = 42, 25
BROW_Y = 699
MOUTH = (401, 503)
EARS = ((240, 600), (566, 600))
CHEEKS = ((300, 548), (506, 548))
HAIRLINE_Y = 800
CROWN_Y = 880

# Eleven choices per make-up category: distinct and gentle.
LENS_COLOURS = [rgb(c) for c in ('#7a4e2d', '#3d8bd9', '#2fa36b', '#8a5ad8', '#d94f8a', '#1fb5b0',
                                 '#c2882f', '#5564d8', '#e26a3c', '#6a9c2f', '#b03ab8')]
SHADOW_COLOURS = [None] + [rgb(c) for c in ('#c77dd9', '#f59fc4', '#7fb8f0', '#8fd9a8', '#f7c86a',
                                            '#e88d7a', '#a98de8', '#6fd1d1', '#f2a0e0', '#d9b36f')]
LIP_COLOURS = [rgb(c) for c in ('#e0787f', '#e8335a', '#f26d9a', '#c0306a', '#ff7f6a', '#d9456f',
                                '#b84a8a', '#ff5f8f', '#e25555', '#f29bb5', '#a8326e')]
BLUSH_COLOURS = [rgb(c) for c in ('#f5a3a3', '#ff8fb0', '#ffa07a', '#f7889a', '#e89ad6', '#ffb38a',
                                  '#f27d8c', '#f5a0c8', '#ff9e9e', '#e8a0b0', '#ffaf9e')]
# The spa's three face masks (clay green, lavender, milk white): each stands out on the skin.
MASK_COLOURS = [rgb('#9fdc8a'), rgb('#c9aef5'), rgb('#e8f0ff')]
BROW_COLOURS = [rgb(c) for c in ('#6b4230', '#4a2e22', '#8a5a3a', '#3a2a2a', '#a0643c', '#5a3a2a',
                                 '#7a4a30', '#2e1e18', '#94603e', '#684030', '#503024')]


def _eye_path(ctx, x, y, rx=EYE_RX, ry=EYE_RY):
    ctx.move_to(x - rx, y)
    ctx.curve_to(x - rx * 0.5, y + ry * 1.25, x + rx * 0.5, y + ry * 1.25, x + rx, y + ry * 0.15)
    ctx.curve_to(x + rx * 0.5, y - ry * 1.05, x - rx * 0.5, y - ry * 1.05, x - rx, y)
    ctx.close_path()


def face_path(ctx):
    x, y = FACE_C
    ctx.move_to(x, y + FACE_RY)
    ctx.curve_to(x + FACE_RX * 1.05, y + FACE_RY, x + FACE_RX * 1.05, y - FACE_RY * 0.35,
                 x + FACE_RX * 0.45, y - FACE_RY * 0.85)
    ctx.curve_to(x + FACE_RX * 0.2, y - FACE_RY * 1.02, x - FACE_RX * 0.2, y - FACE_RY * 1.02,
                 x - FACE_RX * 0.45, y - FACE_RY * 0.85)
    ctx.curve_to(x - FACE_RX * 1.05, y - FACE_RY * 0.35, x - FACE_RX * 1.05, y + FACE_RY,
                 x, y + FACE_RY)
    ctx.close_path()


def _eye_holes(ctx):
    for ex, ey in EYES:
        _eye_path(ctx, ex, ey)


def body(ctx, with_face=True, robe=False):
    """Neck, shoulders, ears and (optionally) the face with open eye holes."""
    # Shoulders and chest.
    shoulders_path(ctx)
    ctx.set_source(linear(0, 330, 0, 0, [(0, SKIN), (1, SKIN_SHADE)]))
    ctx.fill()
    # Neck.
    ctx.rectangle(350, 320, 106, 160)
    set_color(ctx, SKIN)
    ctx.fill()
    ellipse(ctx, 403, 330, 60, 22)
    set_color(ctx, (*SKIN_SHADE[:3], 0.7))
    ctx.fill()
    for ex, ey in EARS:
        ellipse(ctx, ex, ey, 26, 42)
        fill_stroke(ctx, SKIN, SKIN_LINE, 2.5)
    if robe:
        # A soft towel robe for the spa.
        for side in (-1, 1):
            ctx.move_to(403 + side * 410, -40)
            ctx.curve_to(403 + side * 370, 200, 403 + side * 260, 300, 403 + side * 120, 325)
            ctx.line_to(403 + side * 10, 150)
            ctx.line_to(403 + side * 10, -40)
            ctx.close_path()
            fill_stroke(ctx, rgb('#fde2ee'), rgb('#f0b8d0'), 4)
    if with_face:
        face(ctx)


def face(ctx, holes=True):
    face_path(ctx)
    if holes:
        _eye_holes(ctx)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(radial(ctx, FACE_C[0] - 30, FACE_C[1] + 40, 260, shade(SKIN, 1.12), SKIN))
    ctx.fill_preserve()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    face_path(ctx)
    set_color(ctx, SKIN_LINE)
    ctx.set_line_width(3)
    ctx.new_path()
    face_path(ctx)
    ctx.stroke()
    # Nose: a gentle curve.
    ctx.move_to(395, 600)
    ctx.curve_to(388, 580, 398, 570, 412, 574)
    set_color(ctx, SKIN_LINE)
    ctx.set_line_width(3)
    ctx.stroke()


def eye_whites(ctx):
    for ex, ey in EYES:
        _eye_path(ctx, ex, ey, EYE_RX + 2, EYE_RY + 2)
        fill_stroke(ctx, WHITE)


def eye_balls(ctx, colour=None, dx=0.0):
    c = colour or LENS_COLOURS[0]
    for ex, ey in EYES:
        x = ex + dx
        ellipse(ctx, x, ey, 20, 20)
        ctx.set_source(radial(ctx, x, ey - 6, 22, shade(c, 1.3), shade(c, 0.7)))
        ctx.fill()
        ellipse(ctx, x, ey, 9, 9)
        set_color(ctx, rgb('#2a1a22'))
        ctx.fill()
        ellipse(ctx, x + 7, ey + 7, 5, 5)
        set_color(ctx, WHITE)
        ctx.fill()


def lens(ctx, n):
    eye_balls(ctx, LENS_COLOURS[(n - 1) % 11], dx=1)


def eyeliner(ctx):
    for ex, ey in EYES:
        ctx.move_to(ex - EYE_RX - 2, ey + 1)
        ctx.curve_to(ex - EYE_RX * 0.5, ey + EYE_RY * 1.3, ex + EYE_RX * 0.5, ey + EYE_RY * 1.3,
                     ex + EYE_RX + 4, ey + EYE_RY * 0.35)
        set_color(ctx, rgb('#3a2430'))
        ctx.set_line_width(4.5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()


def eyelashes(ctx, n=1):
    """Lashes along the outer two thirds of each upper lid, flicking outwards."""
    length = 9 + (n - 1) % 4 * 3.5
    count = 4 + (n - 1) // 4        # with the length: one combination per item
    width = 3.0 + (n - 1) % 2 * 1.2
    for side, (ex, ey) in zip((-1, 1), EYES):
        for i in range(count):
            t = 0.3 + 0.7 * i / max(1, count - 1)          # 0.3 near the nose .. 1 outer corner
            u = 0.5 + side * t * 0.5                        # position along the lid, 0..1
            bx = ex - EYE_RX + 2 * EYE_RX * u
            by = ey + EYE_RY * 0.95 * (1 - (2 * u - 1) ** 2) + 1
            l = length * (0.7 + 0.5 * t)
            tip = (bx + side * l * (0.25 + 0.6 * t), by + l * (1.0 - 0.35 * t))
            ctx.move_to(bx, by)
            ctx.curve_to(bx, by + l * 0.5, tip[0] - side * l * 0.2, tip[1], tip[0], tip[1])
        set_color(ctx, rgb('#2a1a22'))
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()


def brow_edges(n, side):
    """The two edges of brow n on a side (-1 left, 1 right) as cubic Beziers: the upper
    edge from the inner end to the outer end, then the lower edge back."""
    arch = 10 + (n - 1) % 4 * 5
    thick = 7 + (n - 1) % 3 * 3
    tilt = ((n - 1) % 5 - 2) * 3
    ex = EYES[0 if side < 0 else 1][0]
    inner = ex - side * 40
    outer = ex + side * 48
    upper = [(inner, BROW_Y - 6), (inner + side * 25, BROW_Y + arch),
             (outer - side * 25, BROW_Y + arch + tilt), (outer, BROW_Y - 12 + tilt)]
    lower = [(outer, BROW_Y - 12 + tilt), (outer - side * 25, BROW_Y + arch - thick + tilt),
             (inner + side * 25, BROW_Y + arch - thick - 2), (inner, BROW_Y - 6 - thick)]
    return upper, lower


def eyebrows(ctx, n=1, colour=None):
    c = colour or BROW_COLOURS[(n - 1) % 11]
    for side in (-1, 1):
        upper, lower = brow_edges(n, side)
        ctx.move_to(*upper[0])
        ctx.curve_to(*upper[1], *upper[2], *upper[3])
        ctx.curve_to(*lower[1], *lower[2], *lower[3])
        ctx.close_path()
        fill_stroke(ctx, c)


def eyeshadow(ctx, n):
    c = SHADOW_COLOURS[(n - 1) % 11]
    if c is None:
        return  # item 1: no eyeshadow
    for ex, ey in EYES:
        ctx.move_to(ex - EYE_RX - 6, ey + 6)
        ctx.curve_to(ex - EYE_RX * 0.6, ey + EYE_RY + 30, ex + EYE_RX * 0.6, ey + EYE_RY + 30,
                     ex + EYE_RX + 8, ey + 10)
        ctx.curve_to(ex + EYE_RX * 0.5, ey + EYE_RY + 6, ex - EYE_RX * 0.5, ey + EYE_RY + 6,
                     ex - EYE_RX - 6, ey + 6)
        ctx.set_source(linear(0, ey + EYE_RY + 28, 0, ey + 8,
                              [(0, (*c[:3], 0.1)), (1, (*c[:3], 0.85))]))
        ctx.fill()
        if n % 3 == 0:  # shimmer dots on every third shade
            for k in range(5):
                sparkle(ctx, ex - 24 + k * 12, ey + EYE_RY + 12 + (k % 2) * 5, 3.5, WHITE)


def blusher(ctx, n):
    c = BLUSH_COLOURS[(n - 1) % 11]
    a = 0.45 + 0.04 * ((n - 1) % 5)
    ctx.save()
    face_path(ctx)  # the glow stays on the cheeks, not past the face's edge
    ctx.clip()
    for cx, cy in CHEEKS:
        ctx.set_source(radial(ctx, cx, cy, 44, (*c[:3], a), (*c[:3], 0.0)))
        ellipse(ctx, cx, cy, 46, 34)
        ctx.fill()
        if n > 1 and n % 4 == 0:
            heart(ctx, cx, cy, 8)
            set_color(ctx, (*shade(c, 0.8)[:3], 0.5))
            ctx.fill()
    ctx.restore()


def lips(ctx, n=1, colour=None):
    c = colour or LIP_COLOURS[(n - 1) % 11]
    x, y = MOUTH
    w = 42 + (n - 1) % 3 * 3
    ctx.move_to(x - w, y + 2)
    ctx.curve_to(x - w * 0.6, y + 18, x - w * 0.25, y + 24, x, y + 14)
    ctx.curve_to(x + w * 0.25, y + 24, x + w * 0.6, y + 18, x + w, y + 2)
    ctx.curve_to(x + w * 0.6, y - 26, x - w * 0.6, y - 26, x - w, y + 2)
    ctx.close_path()
    fill_stroke(ctx, c, shade(c, 0.75), 2)
    ctx.move_to(x - w + 4, y + 2)
    ctx.curve_to(x - w * 0.3, y - 2, x + w * 0.3, y - 2, x + w - 4, y + 2)
    set_color(ctx, shade(c, 0.65))
    ctx.set_line_width(2)
    ctx.stroke()
    ellipse(ctx, x - 10, y - 10, 10, 4)
    set_color(ctx, (1, 1, 1, 0.45))
    ctx.fill()


# ---- hue-recoloured jewellery and hair -----------------------------------------------
def _colour(n, k=0):
    return HUE_ITEM_COLOURS[(n + k) % len(HUE_ITEM_COLOURS)]


def bead_chain(ctx, pts, r, c, gap=None):
    """Beads along a curve through pts (used by every necklace, chain and anklet)."""
    import itertools
    seg = []
    for a, b in zip(pts, pts[1:]):
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        seg.append((a, b, d))
    total = sum(s[2] for s in seg)
    step = gap or r * 2.2
    t = 0.0
    while t <= total:
        acc = t
        for a, b, d in seg:
            if acc <= d or (a, b, d) == seg[-1]:
                f = acc / d if d else 0
                x, y = a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f
                break
            acc -= d
        ellipse(ctx, x, y, r, r)
        ctx.set_source(radial(ctx, x - r * 0.3, y + r * 0.3, r * 1.2, shade(c, 1.5), shade(c, 0.8)))
        ctx.fill()
        t += step


def jewel(ctx, x, y, r, c, kind=0):
    if kind % 3 == 0:
        star(ctx, x, y, r, r * 0.5, 6)
    elif kind % 3 == 1:
        heart(ctx, x, y, r * 0.8)
    else:
        ellipse(ctx, x, y, r * 0.75, r)
    ctx.set_source(radial(ctx, x - r * 0.3, y + r * 0.3, r * 1.3, shade(c, 1.6), shade(c, 0.75)))
    ctx.fill_preserve()
    set_color(ctx, shade(c, 0.55))
    ctx.set_line_width(max(1.5, r * 0.12))
    ctx.stroke()
    ellipse(ctx, x - r * 0.25, y + r * 0.3, r * 0.22, r * 0.15)
    set_color(ctx, (1, 1, 1, 0.8))
    ctx.fill()


def earrings(ctx, n, ears=((230, 565), (576, 565)), drop=110, scale=1.0):
    if n == 1:
        return  # item 1: none worn
    c = _colour(n)
    variant = (n - 2) // 4          # 0..2 across items 2..11
    drop *= (1.0, 1.18, 0.85)[variant]
    for ex, ey in ears:
        style = (n - 2) % 4
        if style == 0:  # hoop: a bold rim with beads, so it reads as metal even small
            hx, hy, hr = ex, ey - drop * 0.45 * scale, drop * 0.42 * scale
            for width, col in ((13, shade(c, 0.55)), (9, c)):
                ctx.arc(hx, hy, hr, 0, 2 * math.pi)
                set_color(ctx, col)
                ctx.set_line_width(width * scale)
                ctx.stroke()
            ctx.arc(hx, hy, hr, math.pi * 0.55, math.pi * 0.95)
            set_color(ctx, (1, 1, 1, 0.7))
            ctx.set_line_width(3 * scale)
            ctx.stroke()
            for k in range(5):
                a = math.pi * (1.2 + 0.15 * k)
                ellipse(ctx, hx + hr * math.cos(a), hy + hr * math.sin(a), 5 * scale, 5 * scale)
                fill_stroke(ctx, GOLD, shade(GOLD, 0.6), 1.5 * scale)
            jewel(ctx, ex, ey - drop * 0.87 * scale, (9 + 4 * variant) * scale, shade(c, 1.2), variant)
        elif style == 1:  # jhumka bell
            bead_chain(ctx, [(ex, ey), (ex, ey - drop * 0.4 * scale)], 4 * scale, c)
            by = ey - drop * 0.62 * scale
            ctx.move_to(ex - 28 * scale, by - 18 * scale)
            ctx.curve_to(ex - 24 * scale, by + 22 * scale, ex + 24 * scale, by + 22 * scale,
                         ex + 28 * scale, by - 18 * scale)
            ctx.close_path()
            fill_stroke(ctx, c, shade(c, 0.6), 2.5 * scale)
            for k in range(5):
                ellipse(ctx, ex - 22 * scale + k * 11 * scale, by - 24 * scale, 4 * scale, 4 * scale)
                fill_stroke(ctx, shade(c, 1.4))
        elif style == 2:  # drop chain
            bead_chain(ctx, [(ex, ey), (ex, ey - drop * 0.75 * scale)], 4.5 * scale, c)
            jewel(ctx, ex, ey - drop * 0.88 * scale, 14 * scale, c, variant)
        else:  # stud with dangle
            jewel(ctx, ex, ey, 12 * scale, c, variant)
            bead_chain(ctx, [(ex, ey - 12 * scale), (ex, ey - drop * 0.7 * scale)], 3.5 * scale,
                       shade(c, 1.2))
            flower(ctx, ex, ey - drop * 0.8 * scale, 16 * scale, 5 + variant, c, shade(c, 1.6))


def necklace(ctx, n, centre=(401, 303), w=120, depth=70, scale=1.0):
    if n == 1:
        return
    c = _colour(n, 3)
    x, y = centre
    top = y + depth * 0.55 * scale
    pts = []
    for i in range(21):
        t = i / 20
        a = math.pi * (1 + t)
        pts.append((x + w * scale * math.cos(a), top + depth * scale * math.sin(a)))
    style = n % 3
    bead_chain(ctx, pts, (4.5 + style) * scale, c)
    if style != 1:
        # A second, lower strand.
        pts2 = [(px, top + (py - top) * 1.25) for px, py in pts]
        bead_chain(ctx, pts2, 3.5 * scale, shade(c, 1.25))
    jewel(ctx, x, top - depth * (1.25 if style != 1 else 1.1) * scale - 14 * scale,
          (18 + (n % 4) * 3) * scale, c, n)


def bindi(ctx, n, at=(403, 702), scale=1.0):
    if n == 1:
        return
    c = _colour(n, 6)
    x, y = at
    k = (n - 2) % 4
    variant = (n - 2) // 4          # 0..2: size and the dots above
    scale *= (1.0, 1.3, 0.85)[variant]
    if k == 0:
        ellipse(ctx, x, y, 9 * scale, 9 * scale)
        fill_stroke(ctx, c)
    elif k == 1:
        ellipse(ctx, x, y, 6 * scale, 12 * scale)
        fill_stroke(ctx, c)
        ellipse(ctx, x, y + 16 * scale, 3 * scale, 3 * scale)
        fill_stroke(ctx, shade(c, 1.4))
    elif k == 2:
        star(ctx, x, y, 12 * scale, 5 * scale, 5)
        fill_stroke(ctx, c, shade(c, 0.6), 1.5)
    else:
        heart(ctx, x, y, 10 * scale)
        fill_stroke(ctx, c)
    if variant == 2:
        for dx in (-9, 9):
            ellipse(ctx, x + dx * scale, y + 14 * scale, 2.5 * scale, 2.5 * scale)
            fill_stroke(ctx, GOLD)
    ellipse(ctx, x - 2 * scale, y + 3 * scale, 2.5 * scale, 2 * scale)
    set_color(ctx, (1, 1, 1, 0.7))
    ctx.fill()


def tikka(ctx, n, at=(399, 807), scale=1.0, chain=80):
    if n == 1:
        return
    c = _colour(n, 8)
    x, y = at
    kind = (n - 2) % 3              # pendant shape
    extra = (n - 2) // 3            # 0..3: what hangs around it
    bead_chain(ctx, [(x, y + chain * scale), (x, y + 18 * scale)], 3.2 * scale, GOLD)
    jewel(ctx, x, y, (14 + extra * 2) * scale, c, kind)
    if extra == 1:
        ellipse(ctx, x, y - 24 * scale, 4 * scale, 5 * scale)
        fill_stroke(ctx, shade(c, 1.3))
    elif extra == 2:
        for dx in (-1, 0, 1):
            ellipse(ctx, x + dx * 9 * scale, y - (20 + (dx == 0) * 5) * scale, 3.5 * scale,
                    3.5 * scale)
            fill_stroke(ctx, GOLD)
    elif extra == 3:
        for dx in (-1, 1):
            ctx.arc(x + dx * 14 * scale, y + 2 * scale, 7 * scale, 0, 2 * math.pi)
            fill_stroke(ctx, shade(c, 1.2), GOLD, 1.5 * scale)


# ---- hair ----------------------------------------------------------------------------
def shoulders_path(ctx):
    ctx.move_to(40, -40)
    ctx.curve_to(50, 200, 150, 300, 330, 330)
    ctx.line_to(476, 330)
    ctx.curve_to(656, 300, 756, 200, 766, -40)
    ctx.close_path()


def fill_head(ctx, neck=(350, 320, 106, 160)):
    """Fill the face, the ears and the neck (x, y, w, h), one shape at a time: what sits
    in front of the back hair; neck None leaves the neck out."""
    face_path(ctx)
    ctx.fill()
    for ex, ey in EARS:
        ellipse(ctx, ex, ey, 28, 44)
        ctx.fill()
    if neck:
        ctx.rectangle(*neck)
        ctx.fill()


def in_front_of_back_hair(ctx):
    """The close-up: face, ears, neck and shoulders (the body layer's shapes)."""
    fill_head(ctx)
    shoulders_path(ctx)
    ctx.fill()


def hair(ctx, n, scale=1.0, origin=(403, 628), bottom=-100, front=None):
    """Hair style n around a face centred at origin; scale 1 for the close-up.

    The hair never covers the face: the area inside the hairline is cut out, so the hair
    layer can sit above the face layer. Behind the locks a back part fills the hair mass
    around the head and neck; `front` fills what stands in front of it (the face, ears,
    neck and shoulders of the model the hair is drawn on) and is cleared from it."""
    c = _colour(n, 0) if n > 0 else HUE_ITEM_COLOURS[0]
    front = front or in_front_of_back_hair
    ox, oy = origin
    s = scale

    def P(x, y):
        return ox + x * s, oy + y * s

    style = (n - 1) % 11
    ctx.save()
    # Outline of the hair mass (in face-relative units, face half width 165).
    length = [-560, -300, -620, -150, -520, -420, -660, -200, -480, -560, -380][style]
    width = [250, 235, 270, 225, 290, 245, 255, 230, 300, 240, 260][style]
    wave = [0, 0, 12, 0, 18, 6, 0, 0, 22, 10, 0][style]
    pts = []
    for i in range(0, 181, 10):  # crown arc
        a = math.radians(i)
        pts.append(P(width * math.cos(a), 80 + 205 * math.sin(a)))
    right = [P(width + 12 * math.sin(k * 0.4) + wave * math.sin(k), 80 - k * (80 - length) / 8)
             for k in range(9)]
    left = [P(-width - 12 * math.sin(k * 0.4) - wave * math.sin(k), 80 - k * (80 - length) / 8)
            for k in range(9)]

    def outline():
        ctx.move_to(*left[-1])
        for p in left[::-1]:
            ctx.line_to(*p)
        for p in pts[::-1]:
            ctx.line_to(*p)
        for p in right:
            ctx.line_to(*p)
        ctx.curve_to(right[-1][0], right[-1][1] - 40 * s, left[-1][0], left[-1][1] - 40 * s,
                     left[-1][0], left[-1][1])
        ctx.close_path()

    cut_w = 150 if style not in (3, 7) else 160

    def cut():
        # The face and the neck/chest area between the locks stay free.
        ctx.move_to(*P(-cut_w, 80))
        ctx.curve_to(*P(-cut_w - 10, -150), *P(-120, -210), *P(-90, -240))
        ctx.curve_to(*P(-100, -330), *P(-88, -420), *P(-96, length - 400))
        ctx.line_to(*P(96, length - 400))
        ctx.curve_to(*P(88, -420), *P(100, -330), *P(90, -240))
        ctx.curve_to(*P(120, -210), *P(cut_w + 10, -150), *P(cut_w, 80))
        fringe = style % 4
        if fringe == 0:  # middle parting
            ctx.curve_to(*P(120, 165), *P(40, 180), *P(0, 168))
            ctx.curve_to(*P(-40, 180), *P(-120, 165), *P(-cut_w, 80))
        elif fringe == 1:  # side swept
            ctx.curve_to(*P(110, 200), *P(-30, 150), *P(-80, 120))
            ctx.curve_to(*P(-120, 100), *P(-140, 100), *P(-cut_w, 80))
        elif fringe == 2:  # straight bangs, softly rounded at the sides
            ctx.curve_to(*P(cut_w, 118), *P(cut_w - 12, 130), *P(cut_w - 40, 130))
            ctx.line_to(*P(-cut_w + 40, 130))
            ctx.curve_to(*P(-cut_w + 12, 130), *P(-cut_w, 118), *P(-cut_w, 80))
        else:  # soft curls
            for k in range(6):
                x0 = cut_w - k * (2 * cut_w / 6)
                ctx.curve_to(*P(x0 - 10, 175), *P(x0 - 40, 175), *P(x0 - 2 * cut_w / 6, 120))
        ctx.close_path()

    # The back part: the whole hair mass in a deeper shade of the hair colour, with a few
    # strands, minus what stands in front of it. The front locks are drawn over it.
    back = shade(c, 0.78)
    ctx.push_group()
    outline()
    ctx.set_source(linear(*P(0, 285), *P(0, length),
                          [(0, shade(back, 1.1)), (0.6, back), (1, shade(back, 0.85))]))
    ctx.fill_preserve()
    set_color(ctx, shade(c, 0.6))
    ctx.set_line_width(6 * s)
    ctx.stroke_preserve()
    ctx.clip()
    for k in range(-5, 6):
        ctx.move_to(*P(k * 22, 260))
        ctx.curve_to(*P(k * 30, 100), *P(k * 34, -150), *P(k * 30, length))
    set_color(ctx, (*shade(back, 1.3)[:3], 0.45))
    ctx.set_line_width(3 * s)
    ctx.stroke()
    ctx.reset_clip()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    front(ctx)
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source()
    ctx.paint()

    ctx.push_group()
    outline()
    ctx.set_source(linear(*P(0, 285), *P(0, length),
                          [(0, shade(c, 1.15)), (0.5, c), (1, shade(c, 0.8))]))
    ctx.fill_preserve()
    set_color(ctx, shade(c, 0.6))
    ctx.set_line_width(6 * s)
    ctx.stroke_preserve()
    ctx.clip()
    # Strands and shine.
    for k in range(-4, 5):
        ctx.move_to(*P(k * 45, 285))
        ctx.curve_to(*P(k * 62, 200), *P(k * 66, 60), *P(k * 62, length))
    set_color(ctx, (*shade(c, 1.35)[:3], 0.5))
    ctx.set_line_width(4 * s)
    ctx.stroke()
    # The locks' inner edges: a line along the cut, half of which the cut clears.
    cut()
    set_color(ctx, shade(c, 0.6))
    ctx.set_line_width(8 * s)
    ctx.stroke()
    ctx.reset_clip()
    cut()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source()
    ctx.paint()
    # Extras that make each style recognisable.
    if style in (1, 6):  # bun on top
        ellipse(ctx, *P(0, 300), 80 * s, 55 * s)
        fill_stroke(ctx, c, shade(c, 0.6), 3 * s)
    if style in (4, 9):  # flower clip
        flower(ctx, *P(-150, 200), 30 * s, 5, rgb('#ffd1e6'), GOLD)
    if style == 7:  # braid down the right
        for k in range(8):
            ellipse(ctx, *P(width - 20, 40 - k * 60), 28 * s, 34 * s, 0.3 * (-1) ** k)
            fill_stroke(ctx, shade(c, 1.05), shade(c, 0.6), 2.5 * s)
    if style == 10:  # hair band
        ctx.arc(*P(0, 90), 220 * s, math.radians(25), math.radians(155))
        set_color(ctx, rgb('#ff8fc8'))
        ctx.set_line_width(16 * s)
        ctx.stroke()
    ctx.restore()
