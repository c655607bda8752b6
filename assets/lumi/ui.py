"""Buttons, panels and icons. Every icon is drawn in local space: origin at the
picture's centre, y up, unit = points."""
import math

import cairo

from .draw import (Crop, ellipse, fill_stroke, heart, linear, rounded_rect, set_color,
                   shade, sparkle, star, rgb, WHITE, PINK, PINK_DEEP, GOLD, INK, LILAC, SKY,
                   MINT, CREAM)


def disc_button(ctx, r, colour):
    """Glossy round button face of radius r."""
    ellipse(ctx, 0, -r * 0.06, r, r)
    set_color(ctx, (0, 0, 0, 0.12))
    ctx.fill()
    ellipse(ctx, 0, 0, r * 0.94, r * 0.94)
    ctx.set_source(linear(0, r, 0, -r, [(0, shade(colour, 1.25)), (1, shade(colour, 0.85))]))
    ctx.fill_preserve()
    set_color(ctx, WHITE)
    ctx.set_line_width(max(2.0, r * 0.08))
    ctx.stroke()
    ellipse(ctx, -r * 0.25, r * 0.45, r * 0.45, r * 0.22, -0.3)
    set_color(ctx, (1, 1, 1, 0.35))
    ctx.fill()


def tile(ctx, w, h, colour, r=None):
    """Rounded card centred on the origin."""
    r = r if r is not None else min(w, h) * 0.16
    rounded_rect(ctx, -w / 2, -h / 2 - 3, w, h, r)
    set_color(ctx, (0, 0, 0, 0.12))
    ctx.fill()
    rounded_rect(ctx, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, r)
    ctx.set_source(linear(0, h / 2, 0, -h / 2, [(0, shade(colour, 1.3)), (1, shade(colour, 0.95))]))
    ctx.fill_preserve()
    set_color(ctx, WHITE)
    ctx.set_line_width(max(3.0, min(w, h) * 0.03))
    ctx.stroke()


def panel(ctx, w, h, colour, r=None, alpha=0.92):
    r = r if r is not None else min(w, h) * 0.2
    rounded_rect(ctx, -w / 2 + 3, -h / 2 + 3, w - 6, h - 6, r)
    c = (colour[0], colour[1], colour[2], alpha)
    ctx.set_source(linear(0, h / 2, 0, -h / 2, [(0, shade(c, 1.25)), (1, c)]))
    ctx.fill_preserve()
    set_color(ctx, shade(colour, 0.8))
    ctx.set_line_width(5)
    ctx.stroke()
    # Dotted seam inside the border: a stitched fabric look.
    rounded_rect(ctx, -w / 2 + 12, -h / 2 + 12, w - 24, h - 24, max(2, r - 9))
    ctx.set_dash([6, 8])
    set_color(ctx, (1, 1, 1, 0.8))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.set_dash([])


# ---- icons (white glyphs on a button face) -------------------------------------------
def icon_home(ctx, s, c=WHITE):
    ctx.move_to(-s, 0)
    ctx.line_to(0, s * 0.9)
    ctx.line_to(s, 0)
    ctx.line_to(s * 0.7, 0)
    ctx.line_to(s * 0.7, -s * 0.8)
    ctx.line_to(s * 0.18, -s * 0.8)
    ctx.line_to(s * 0.18, -s * 0.3)
    ctx.line_to(-s * 0.18, -s * 0.3)
    ctx.line_to(-s * 0.18, -s * 0.8)
    ctx.line_to(-s * 0.7, -s * 0.8)
    ctx.line_to(-s * 0.7, 0)
    ctx.close_path()
    fill_stroke(ctx, c, shade(c, 0.9), 2)


def icon_arrow(ctx, s, direction, c=WHITE):
    """direction: 0 right, 90 up, 180 left, 270 down (degrees)."""
    ctx.save()
    ctx.rotate(math.radians(direction))
    ctx.move_to(s, 0)
    ctx.line_to(-s * 0.1, s * 0.85)
    ctx.line_to(-s * 0.1, s * 0.35)
    ctx.line_to(-s * 0.9, s * 0.35)
    ctx.line_to(-s * 0.9, -s * 0.35)
    ctx.line_to(-s * 0.1, -s * 0.35)
    ctx.line_to(-s * 0.1, -s * 0.85)
    ctx.close_path()
    ctx.restore()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fill_stroke(ctx, c, shade(c, 0.85), 3)


def icon_chevron(ctx, s, direction, c=WHITE):
    ctx.save()
    ctx.rotate(math.radians(direction))
    ctx.move_to(-s * 0.4, s * 0.8)
    ctx.line_to(s * 0.45, 0)
    ctx.line_to(-s * 0.4, -s * 0.8)
    ctx.restore()
    set_color(ctx, c)
    ctx.set_line_width(s * 0.38)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def icon_gear(ctx, s, c=WHITE):
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        r = s if i % 2 == 0 else s * 0.78
        for da in (-0.17, 0.17):
            x, y = r * math.cos(a + da), r * math.sin(a + da)
            ctx.line_to(x, y)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0, 0, s * 0.35, 2 * math.pi, 0)
    set_color(ctx, c)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def icon_note(ctx, s, c=WHITE):
    ellipse(ctx, -s * 0.45, -s * 0.55, s * 0.32, s * 0.24, 0.4)
    ellipse(ctx, s * 0.45, -s * 0.35, s * 0.32, s * 0.24, 0.4)
    set_color(ctx, c)
    ctx.fill()
    ctx.rectangle(-s * 0.22, -s * 0.55, s * 0.13, s * 1.3)
    ctx.rectangle(s * 0.68, -s * 0.35, s * 0.13, s * 1.1)
    ctx.fill()
    ctx.move_to(-s * 0.22, s * 0.75)
    ctx.line_to(s * 0.81, s * 0.95)
    ctx.line_to(s * 0.81, s * 0.65)
    ctx.line_to(-s * 0.22, s * 0.45)
    ctx.close_path()
    ctx.fill()


def icon_speaker(ctx, s, c=WHITE, waves=True):
    ctx.move_to(-s * 0.9, s * 0.3)
    ctx.line_to(-s * 0.45, s * 0.3)
    ctx.line_to(s * 0.1, s * 0.8)
    ctx.line_to(s * 0.1, -s * 0.8)
    ctx.line_to(-s * 0.45, -s * 0.3)
    ctx.line_to(-s * 0.9, -s * 0.3)
    ctx.close_path()
    set_color(ctx, c)
    ctx.fill()
    if waves:
        ctx.set_line_width(s * 0.14)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for r in (0.45, 0.8):
            ctx.arc(s * 0.1, 0, s * r, -0.8, 0.8)
            ctx.stroke()


def icon_slash(ctx, s):
    ctx.move_to(-s, -s)
    ctx.line_to(s, s)
    set_color(ctx, rgb('#e5484d'))
    ctx.set_line_width(s * 0.22)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def icon_play(ctx, s, c=WHITE):
    ctx.move_to(-s * 0.55, s * 0.85)
    ctx.line_to(s * 0.9, 0)
    ctx.line_to(-s * 0.55, -s * 0.85)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fill_stroke(ctx, c, c, s * 0.2)


def icon_close(ctx, s, c=WHITE):
    set_color(ctx, c)
    ctx.set_line_width(s * 0.35)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for a, b in (((-s, -s), (s, s)), ((-s, s), (s, -s))):
        ctx.move_to(*a)
        ctx.line_to(*b)
        ctx.stroke()


def icon_check(ctx, s, c=WHITE):
    set_color(ctx, c)
    ctx.set_line_width(s * 0.32)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(-s * 0.85, 0)
    ctx.line_to(-s * 0.25, -s * 0.6)
    ctx.line_to(s * 0.9, s * 0.7)
    ctx.stroke()


def icon_eye(ctx, s, open_=True, c=WHITE):
    ctx.move_to(-s, 0)
    ctx.curve_to(-s * 0.5, s * 0.7, s * 0.5, s * 0.7, s, 0)
    if open_:
        ctx.curve_to(s * 0.5, -s * 0.7, -s * 0.5, -s * 0.7, -s, 0)
        fill_stroke(ctx, c)
        ellipse(ctx, 0, 0, s * 0.33, s * 0.33)
        fill_stroke(ctx, INK)
        ellipse(ctx, s * 0.1, s * 0.1, s * 0.1, s * 0.1)
        fill_stroke(ctx, c)
    else:
        set_color(ctx, c)
        ctx.set_line_width(s * 0.18)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        for x in (-0.55, 0, 0.55):
            ctx.move_to(s * x, s * 0.3)
            ctx.line_to(s * x * 1.3, s * 0.6)
            ctx.stroke()


def icon_none(ctx, s, c=rgb('#e5484d')):
    ctx.arc(0, 0, s * 0.8, 0, 2 * math.pi)
    set_color(ctx, c)
    ctx.set_line_width(s * 0.22)
    ctx.stroke()
    ctx.move_to(-s * 0.56, -s * 0.56)
    ctx.line_to(s * 0.56, s * 0.56)
    ctx.stroke()


def icon_camera(ctx, s, c=WHITE):
    rounded_rect(ctx, -s, -s * 0.65, 2 * s, s * 1.3, s * 0.25)
    set_color(ctx, c)
    ctx.fill()
    rounded_rect(ctx, -s * 0.4, s * 0.55, s * 0.8, s * 0.3, s * 0.1)
    ctx.fill()
    ctx.arc(0, 0, s * 0.48, 0, 2 * math.pi)
    set_color(ctx, rgb('#7a6ad8'))
    ctx.fill()
    ctx.arc(0, 0, s * 0.28, 0, 2 * math.pi)
    set_color(ctx, rgb('#b8c8ff'))
    ctx.fill()


def icon_picture(ctx, s, c=WHITE):
    rounded_rect(ctx, -s, -s * 0.8, 2 * s, s * 1.6, s * 0.2)
    set_color(ctx, c)
    ctx.fill()
    ctx.move_to(-s * 0.8, -s * 0.6)
    ctx.line_to(-s * 0.25, s * 0.15)
    ctx.line_to(s * 0.1, -s * 0.25)
    ctx.line_to(s * 0.4, s * 0.05)
    ctx.line_to(s * 0.8, -s * 0.6)
    ctx.close_path()
    set_color(ctx, rgb('#7ccf9a'))
    ctx.fill()
    ctx.arc(s * 0.45, s * 0.4, s * 0.18, 0, 2 * math.pi)
    set_color(ctx, GOLD)
    ctx.fill()


def icon_sparkles(ctx, s):
    sparkle(ctx, -s * 0.3, s * 0.1, s * 0.75, WHITE)
    sparkle(ctx, s * 0.55, s * 0.55, s * 0.4, rgb('#fff1a8'))
    sparkle(ctx, s * 0.5, -s * 0.55, s * 0.35, rgb('#ffd1ec'))


def button_picture(size, colour, icon, *args, radius=None):
    """A square picture holding a round button with an icon."""
    pic = Crop(size, size)
    r = radius if radius is not None else size * 0.46
    disc_button(pic.ctx, r, colour)
    if icon is not None:
        icon(pic.ctx, r * 0.5, *args)
    return pic
