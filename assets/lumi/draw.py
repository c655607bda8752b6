"""Drawing primitives shared by every picture recipe.

Pictures are drawn in design space: 768 x 1024 points, y pointing up as in the game.
A Crop maps a window of that space onto a picture, so a layer drawn from a model lands
exactly where the scene puts its sprite (the sprite's anchor is the picture's centre).
"""
import colorsys
import math

import cairo

DESIGN_W, DESIGN_H = 768, 1024


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) version of a colour, keeping its hue."""
    h, l, s = colorsys.rgb_to_hls(c[0], c[1], c[2])
    l = max(0.0, min(1.0, l * f if f < 1 else l + (1 - l) * (f - 1)))
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return (r, g, b, c[3] if len(c) > 3 else 1.0)


def hsv(h, s, v, a=1.0):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (r, g, b, a)


class Crop:
    """A picture of w x h pixels showing design space around (cx, cy).

    sx, sy: the scale the scene gives the sprite; the picture is drawn at 1/s so that
    after the scene scales it the content matches the model again.
    """

    def __init__(self, w, h, cx=None, cy=None, sx=1.0, sy=1.0):
        self.w, self.h = int(w), int(h)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_antialias(cairo.ANTIALIAS_BEST)
        if cx is None:
            # Local drawing: origin at the picture's centre, y up.
            cx, cy = 0.0, 0.0
        self.ctx.translate(self.w / 2, self.h / 2)
        self.ctx.scale(1 / sx, -1 / sy)
        self.ctx.translate(-cx, -cy)

    def png_bytes(self):
        """The PNG, as a palette where that stays close to it (see quantise.py), with where it
        is visible recorded in it (see visible.py)."""
        import io
        from . import quantise, visible
        buf = io.BytesIO()
        self.surface.write_to_png(buf)
        png, read_back = quantise.smaller(buf.getvalue())
        # Recorded from the pixels the file holds, which a palette may have moved.
        return visible.with_chunk(png, *visible.visible_area(read_back or self.surface))


def set_color(ctx, c):
    ctx.set_source_rgba(*c) if len(c) == 4 else ctx.set_source_rgb(*c)


def fill_stroke(ctx, fill, stroke=None, width=3.0):
    if fill is not None:
        set_color(ctx, fill)
        if stroke is not None:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if stroke is not None:
        set_color(ctx, stroke)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()


def ellipse(ctx, x, y, rx, ry, angle=0.0):
    ctx.new_sub_path()
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rounded_rect(ctx, x, y, w, h, r):
    """Rectangle with corner (x, y) (lower-left in y-up space) and size w x h."""
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def star(ctx, x, y, r_out, r_in, points=5, rot=math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        px, py = x + r * math.cos(a), y + r * math.sin(a)
        ctx.line_to(px, py) if i else ctx.move_to(px, py)
    ctx.close_path()


def heart(ctx, x, y, s):
    ctx.move_to(x, y - s)
    ctx.curve_to(x - 1.6 * s, y - 0.1 * s, x - 0.9 * s, y + 1.1 * s, x, y + 0.45 * s)
    ctx.curve_to(x + 0.9 * s, y + 1.1 * s, x + 1.6 * s, y - 0.1 * s, x, y - s)
    ctx.close_path()


def flower(ctx, x, y, r, petals=5, fill=None, centre=None, rot=0.0, stroke=None):
    for i in range(petals):
        a = rot + i * 2 * math.pi / petals
        ellipse(ctx, x + r * 0.55 * math.cos(a), y + r * 0.55 * math.sin(a), r * 0.5, r * 0.3, a)
        fill_stroke(ctx, fill, stroke, max(1.0, r * 0.06))
    if centre:
        ellipse(ctx, x, y, r * 0.28, r * 0.28)
        fill_stroke(ctx, centre)


def sparkle(ctx, x, y, r, c=(1, 1, 1, 1)):
    """Four-pointed twinkle with a soft glow."""
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, c[0], c[1], c[2], 0.8)
    g.add_color_stop_rgba(1, c[0], c[1], c[2], 0.0)
    ctx.set_source(g)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()
    star(ctx, x, y, r, r * 0.18, 4)
    set_color(ctx, c)
    ctx.fill()


def radial(ctx, x, y, r, inner, outer):
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, *inner)
    g.add_color_stop_rgba(1, *outer)
    return g


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def smooth_path(ctx, pts, closed=False, tension=0.5):
    """Catmull-Rom curve through every point (the tattoos rely on passing through them)."""
    n = len(pts)
    if n < 2:
        return
    ctx.move_to(*pts[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 3
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


# ---- palette -------------------------------------------------------------------------
SKIN = rgb('#f6d2b8')
SKIN_SHADE = rgb('#e9b597')
SKIN_LINE = rgb('#c98b6d')
LIP = rgb('#e0787f')
PINK = rgb('#f7a8c4')
PINK_DEEP = rgb('#e25f95')
LILAC = rgb('#c8a8f0')
MINT = rgb('#a8e6cf')
SKY = rgb('#a8d8f5')
CREAM = rgb('#fff4e0')
GOLD = rgb('#f5c542')
GOLD_DEEP = rgb('#c8901a')
WHITE = (1, 1, 1, 1)
INK = rgb('#6b4a5e')
HENNA = rgb('#b5341f')
HAIR_RED = rgb('#d0402a')

# Saturated colours for the items the hue slider recolours: mostly red and orange, so a
# hue rotation is clearly visible.
HUE_ITEM_COLOURS = [rgb(c) for c in (
    '#e8332a', '#f06a1d', '#e8252f', '#f28a16', '#d8262e', '#ef5a24',
    '#e0341c', '#f37c20', '#c8202c', '#ea4f1c', '#f0a01a')]
