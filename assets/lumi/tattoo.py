"""The ten glitter tattoos and their check points.

The sticker scene decides that the player has rubbed enough by hidden check points along
each tattoo's lines. Tattoos 1, 6 and 10 have fixed point lists; the others are shapes of
our own, sampled to the required number of points and scaled to the required ranges. The
table is written to tattoo_points.json so the game can load exactly these points, and the
tattoo pictures draw their outline through every point."""
import math

FIXED = {
    1: [(305, 551), (322, 537), (324, 515), (341, 501), (359, 488), (343, 467), (337, 441),
        (366, 424), (385, 441), (405, 459), (434, 474), (444, 498), (450, 526), (458, 550),
        (425, 532), (431, 560), (424, 593), (396, 597), (395, 572), (378, 558), (382, 532),
        (350, 557), (324, 568)],
    6: [(324, 536), (339, 518), (356, 499), (368, 476), (398, 487), (426, 489), (452, 485),
        (450, 509), (467, 532), (440, 550), (471, 559), (432, 529), (416, 512), (390, 505),
        (367, 521), (346, 534), (384, 529), (411, 542)],
    10: [(318, 538), (299, 506), (290, 477), (309, 451), (340, 463), (374, 474), (364, 507),
         (382, 535), (350, 538), (336, 507), (411, 470), (442, 481), (476, 452), (510, 453),
         (506, 494), (466, 503), (459, 540), (448, 574)],
}

# Tattoo: (count N, x range, y range) in design points.
LIMITS = {
    1: (23, (305, 458), (424, 597)), 2: (26, (295, 504), (406, 623)),
    3: (30, (286, 509), (445, 586)), 4: (36, (280, 519), (442, 588)),
    5: (32, (301, 491), (430, 597)), 6: (18, (324, 471), (476, 559)),
    7: (20, (341, 441), (466, 575)), 8: (32, (284, 495), (410, 618)),
    9: (31, (286, 516), (412, 607)), 10: (18, (290, 510), (451, 574)),
}

# The sticker scene parks point 25 of tattoo 3 and counts it as hit.
PARKED = {3: [25]}


def _heart(t):
    return (16 * math.sin(t) ** 3,
            13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))


def _butterfly(t):
    r = 1.1 + math.cos(2 * t) * 0.9 - 0.25 * math.cos(6 * t)
    return r * math.cos(t) * 1.3, r * math.sin(t) * 0.7


def _flower(t):
    r = 1 + 0.32 * math.cos(6 * t)
    return r * math.cos(t), r * math.sin(t)


def _star(t):
    # Five-pointed star as a polygon walked at constant parameter speed.
    k = t / (2 * math.pi) * 10
    i = int(k) % 10
    f = k - int(k)

    def v(j):
        r = 1.0 if j % 2 == 0 else 0.45
        a = math.pi / 2 + j * math.pi / 5
        return r * math.cos(a), r * math.sin(a)
    a, b = v(i), v(i + 1)
    return a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f


def _moon(t):
    # Crescent: the outer arc, then the inner arc back.
    if t < math.pi:
        a = math.radians(60) + t / math.pi * math.radians(240)
        return math.cos(a), math.sin(a)
    a = math.radians(300) - (t - math.pi) / math.pi * math.radians(240)
    return 0.4 + 0.8 * math.cos(a), 0.85 * math.sin(a)


def _drop(t):
    # Paisley-like teardrop with its point at the top.
    return math.sin(t) * math.sin(t / 2) ** 1.5, math.cos(t)


def _sun(t):
    r = 1 + 0.22 * math.cos(8 * t)
    return r * math.cos(t), r * math.sin(t)


SHAPES = {2: _heart, 3: _butterfly, 4: _flower, 5: _star, 7: _moon, 8: _drop, 9: _sun}


def _pts(*ks, n):
    return [FIXED[n][k - 1] for k in ks]


# Pictures drawn through the fixed point lists, so that a child can name them: tattoo 6 is a
# sailing boat (hull, a stripe on it, mast, two sails, a flag, the waves), tattoo 10 a snake
# coiled once, its head at point 18. Each stroke: (points, closed, tension, width factor);
# tension 0 draws straight lines.
STROKES = {
    6: [(_pts(1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 18, 17, 16, n=6), True, 0.5, 1.0),
        (_pts(15, 14, 13, 12, n=6), False, 0.5, 0.8),
        ([(398, 534), (398, 622)], False, 0.0, 0.8),
        ([(406, 616), (460, 562), (406, 556)], True, 0.0, 0.8),
        ([(390, 606), (390, 558), (346, 560)], True, 0.0, 0.8),
        ([(398, 622), (422, 614), (398, 606)], True, 0.0, 0.7),
        ([(296, 462), (316, 470), (336, 462), (356, 470), (376, 462), (396, 470), (416, 462),
          (436, 470), (456, 462), (476, 470), (496, 462)], False, 0.5, 0.7)],
    10: [(list(FIXED[10]), False, 0.5, 1.5)],
}


def strokes(n):
    """The lines of tattoo n: (points, closed, tension, width factor) each."""
    if n in STROKES:
        return STROKES[n]
    return [(points(n), n not in FIXED, 0.5, 1.0)]


def points(n):
    """The check points of tattoo n, in order, as integer design points."""
    if n in FIXED:
        return list(FIXED[n])
    count, (x0, x1), (y0, y1) = LIMITS[n]
    raw = [SHAPES[n](2 * math.pi * k / count) for k in range(count)]
    xs = [p[0] for p in raw]
    ys = [p[1] for p in raw]
    out = []
    for x, y in raw:
        u = (x - min(xs)) / (max(xs) - min(xs))
        v = (y - min(ys)) / (max(ys) - min(ys))
        out.append((round(x0 + u * (x1 - x0)), round(y0 + v * (y1 - y0))))
    return out


def table():
    return {str(n): {'count': LIMITS[n][0], 'x_range': list(LIMITS[n][1]),
                     'y_range': list(LIMITS[n][2]), 'parked': PARKED.get(n, []),
                     'points': [list(p) for p in points(n)]} for n in range(1, 11)}


def table_json():
    """The table as JSON text, one point list per line so that diffs stay readable."""
    lines = ['{']
    keys = list(range(1, 11))
    for i, n in enumerate(keys):
        t = table()[str(n)]
        pts = ', '.join('[%d, %d]' % tuple(p) for p in t['points'])
        lines.append('  "%d": {"count": %d, "x_range": [%d, %d], "y_range": [%d, %d], '
                     '"parked": %s,' % (n, t['count'], *t['x_range'], *t['y_range'],
                                        t['parked']))
        lines.append('        "points": [%s]}%s' % (pts, ',' if i < len(keys) - 1 else ''))
    lines.append('}')
    return '\n'.join(lines) + '\n'
