"""The full-figure model of the dress-up and photo scenes. The head is the close-up
model of face.py seen from further away: one affine map takes close-up points onto the
small head, so every face layer of both scenes comes from the same drawing."""
import math

import cairo

from . import face as F
from .draw import (ellipse, fill_stroke, linear, radial, rgb, set_color, shade, sparkle, star,
                   flower, HUE_ITEM_COLOURS, SKIN, SKIN_SHADE, SKIN_LINE, GOLD, WHITE, INK)

HEAD_AT = (387.0, 890.0)    # figure point of the close-up's eye midpoint
CLOSEUP_AT = (402.0, 643.0)
K = 0.32


def to_head(ctx):
    """Transform the context so close-up coordinates draw onto the figure's head."""
    ctx.translate(HEAD_AT[0], HEAD_AT[1])
    ctx.scale(K, K)
    ctx.translate(-CLOSEUP_AT[0], -CLOSEUP_AT[1])


def head_layer(ctx, fn, *args, **kw):
    ctx.save()
    to_head(ctx)
    fn(ctx, *args, **kw)
    ctx.restore()


def body(ctx):
    """Arms, neck, shoulders, feet and a simple slip under the dress."""
    skin = SKIN
    # Left arm hanging, right arm bent with the hand on the hip.
    for pts in (((340, 780), (312, 690), (300, 600)), ((436, 780), (498, 700), (470, 640))):
        for colour, width in ((SKIN_LINE, 27), (skin, 23)):   # outline, then the arm
            ctx.move_to(*pts[0])
            ctx.curve_to(pts[0][0] + (pts[1][0] - pts[0][0]) * 0.5, pts[1][1] + 30,
                         pts[1][0], pts[1][1], pts[2][0], pts[2][1])
            set_color(ctx, colour)
            ctx.set_line_width(width)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
        # Bangles: the bride wears a stack on each wrist.
        for k in range(3):
            t = 0.82 + k * 0.05
            x = pts[1][0] + (pts[2][0] - pts[1][0]) * t
            y = pts[1][1] + (pts[2][1] - pts[1][1]) * t
            ellipse(ctx, x, y, 13, 4, math.atan2(pts[2][1] - pts[1][1], pts[2][0] - pts[1][0])
                    + math.pi / 2)
            set_color(ctx, GOLD if k % 2 == 0 else rgb('#e8335a'))
            ctx.set_line_width(3)
            ctx.stroke()
    ellipse(ctx, 298, 590, 14, 18)
    fill_stroke(ctx, skin, SKIN_LINE, 1.5)
    ellipse(ctx, 466, 640, 14, 14)
    fill_stroke(ctx, skin, SKIN_LINE, 1.5)
    # Legs and feet below the skirt.
    for x in (366, 408):
        ctx.rectangle(x - 9, 262, 18, 120)
        set_color(ctx, skin)
        ctx.fill()
        ellipse(ctx, x + (-6 if x < 387 else 6), 258, 18, 9)
        fill_stroke(ctx, rgb('#f27aa8'), shade(rgb('#f27aa8'), 0.7), 1.5)
    # Torso in a cream slip.
    ctx.move_to(342, 792)
    ctx.curve_to(362, 800, 412, 800, 432, 792)
    ctx.line_to(420, 640)
    ctx.curve_to(440, 560, 440, 470, 430, 380)
    ctx.line_to(344, 380)
    ctx.curve_to(334, 470, 334, 560, 354, 640)
    ctx.close_path()
    fill_stroke(ctx, rgb('#fff4ea'), rgb('#e8cdb8'), 2)
    # Neck and shoulders.
    ctx.rectangle(376, 790, 22, 40)
    set_color(ctx, skin)
    ctx.fill()
    ctx.move_to(338, 790)
    ctx.curve_to(350, 806, 424, 806, 436, 790)
    ctx.curve_to(420, 780, 354, 780, 338, 790)
    set_color(ctx, skin)
    ctx.fill()


def _to_closeup(ctx):
    """The inverse of to_head: figure points drawn under a close-up transform."""
    ctx.translate(CLOSEUP_AT[0], CLOSEUP_AT[1])
    ctx.scale(1 / K, 1 / K)
    ctx.translate(-HEAD_AT[0], -HEAD_AT[1])


def in_front_of_back_hair(ctx):
    """Close-up coordinates: the head as the figure shows it (the close-up face and ears
    on the figure's own neck), and the figure's shoulders and everything below them, in
    front of the back hair."""
    F.fill_head(ctx, neck=None)
    ctx.save()
    _to_closeup(ctx)
    ctx.rectangle(376, 786, 22, 60)      # the figure's neck
    ctx.fill()
    ctx.move_to(338, 790)                # shoulders
    ctx.curve_to(350, 806, 424, 806, 436, 790)
    ctx.line_to(436, 700)
    ctx.line_to(338, 700)
    ctx.close_path()
    ctx.fill()
    ctx.rectangle(0, 0, 800, 792)        # the back hair ends behind the shoulders
    ctx.fill()
    ctx.restore()


def hair(ctx, n):
    """Hair item n in close-up coordinates, fitted to the figure's neck and shoulders."""
    F.hair(ctx, n, front=in_front_of_back_hair)


def face_and_body(ctx):
    body(ctx)
    ctx.save()
    to_head(ctx)
    for ex, ey in F.EARS:
        ellipse(ctx, ex, ey, 26, 42)
        fill_stroke(ctx, SKIN, SKIN_LINE, 4)
    F.face(ctx)
    ctx.restore()


# Dress-up turns the dress's hue by 0.2 and the photo shoot does not; in pinks, purples, blues
# and teals that turn is slight, where orange would turn gold.
DRESS_COLOURS = [rgb(c) for c in ('#f06292', '#c2185b', '#9c5de0', '#2fa3a0', '#3f7fd6',
                                  '#d81b60', '#5c6bc0', '#7e57c2', '#ab47bc', '#26a69a', '#ec407a')]


def dress(ctx, n):
    """n = 0 is the default dress; 1..11 are the items (saturated: the dress takes a hue)."""
    c = DRESS_COLOURS[n % 11] if n else rgb('#f48fb1')
    hem_w = [150, 160, 175, 140, 170, 185, 155, 165, 180, 150, 170, 160][n % 12]
    hem_y = 268
    # Skirt.
    ctx.move_to(352, 640)
    ctx.curve_to(330, 520, 387 - hem_w * 0.9, 380, 387 - hem_w, hem_y)
    for k in range(9):  # scalloped hem
        x0 = 387 - hem_w + k * 2 * hem_w / 9
        ctx.curve_to(x0 + hem_w / 9 * 0.3, hem_y - 14, x0 + hem_w / 9 * 1.7, hem_y - 14,
                     x0 + 2 * hem_w / 9, hem_y)
    ctx.curve_to(387 + hem_w * 0.9, 380, 444, 520, 422, 640)
    ctx.close_path()
    ctx.set_source(linear(0, 640, 0, hem_y, [(0, shade(c, 1.15)), (1, shade(c, 0.85))]))
    ctx.fill_preserve()
    set_color(ctx, shade(c, 0.6))
    ctx.set_line_width(2.5)
    ctx.stroke_preserve()
    ctx.save()
    ctx.clip()   # the border and the pattern stay on the skirt
    # Border and pattern so each dress reads differently.
    style = n % 4
    for k in range(12):
        t = (k + 0.5) / 12
        x = 387 - hem_w * 0.92 + t * 2 * hem_w * 0.92
        if style == 0:
            star(ctx, x, hem_y + 22, 7, 3, 5)
            fill_stroke(ctx, GOLD)
        elif style == 1:
            flower(ctx, x, hem_y + 24, 9, 5, shade(c, 1.6), GOLD)
        elif style == 2:
            ellipse(ctx, x, hem_y + 20, 5, 5)
            fill_stroke(ctx, WHITE)
        else:
            ctx.move_to(x - 8, hem_y + 14)
            ctx.line_to(x, hem_y + 30)
            ctx.line_to(x + 8, hem_y + 14)
            set_color(ctx, GOLD)
            ctx.set_line_width(3)
            ctx.stroke()
    for row in range(3):
        y = 340 + row * 90
        for k in range(-3, 4):
            x = 387 + k * (30 + row * 6) * (1 - row * 0.15)
            if n % 3 == 0:
                sparkle(ctx, x, y, 6, (1, 0.95, 0.7, 1))
            elif n % 3 == 1:
                ellipse(ctx, x, y, 4, 4)
                fill_stroke(ctx, (*shade(c, 1.6)[:3], 0.9))
            else:
                flower(ctx, x, y, 8, 4, (*shade(c, 1.5)[:3], 0.9))
    ctx.restore()
    # Bodice with a sweetheart neckline.
    ctx.move_to(346, 770)
    ctx.curve_to(362, 760, 378, 766, 387, 752)
    ctx.curve_to(396, 766, 412, 760, 428, 770)
    ctx.line_to(424, 640)
    ctx.line_to(350, 640)
    ctx.close_path()
    fill_stroke(ctx, shade(c, 0.92), shade(c, 0.6), 2.5)
    ctx.rectangle(350, 632, 74, 12)
    fill_stroke(ctx, GOLD, GOLD, 1)
    # Sleeves (short puffs) and a dupatta on n > 5.
    for x in (340, 434):
        ellipse(ctx, x, 772, 16, 14)
        fill_stroke(ctx, shade(c, 1.05), shade(c, 0.6), 2)
    if n > 5:
        ctx.move_to(436, 782)
        ctx.curve_to(520, 700, 500, 520, 540, 380)
        ctx.line_to(555, 392)
        ctx.curve_to(520, 540, 540, 700, 444, 792)
        ctx.close_path()
        set_color(ctx, (*shade(c, 1.5)[:3], 0.7))
        ctx.fill()


def shadow(ctx, at=(378, 240), rx=120, ry=22):
    ctx.set_source(radial(ctx, at[0], at[1], rx, (0.45, 0.25, 0.4, 0.35), (0.45, 0.25, 0.4, 0)))
    ellipse(ctx, at[0], at[1], rx, ry)
    ctx.fill()


def full_character(ctx, blink=False, n_hair=1, n_dress=0):
    """The whole default character, for the main screen and the contact sheets."""
    face_and_body(ctx)
    dress(ctx, n_dress)
    head_layer(ctx, F.eye_whites)
    head_layer(ctx, F.lens, 1)
    ctx.save()
    to_head(ctx)
    if blink:
        for ex, ey in F.EYES:
            F._eye_path(ctx, ex, ey, F.EYE_RX + 3, F.EYE_RY + 3)
            fill_stroke(ctx, F.SKIN)
            ctx.move_to(ex - F.EYE_RX, ey - 2)
            ctx.curve_to(ex - 15, ey - 16, ex + 15, ey - 16, ex + F.EYE_RX, ey - 2)
            set_color(ctx, rgb('#3a2430'))
            ctx.set_line_width(6)
            ctx.stroke()
    else:
        F.eyeliner(ctx)
        F.eyelashes(ctx, 1)
    F.eyebrows(ctx, 1)
    F.lips(ctx, 1)
    F.blusher(ctx, 1)
    hair(ctx, n_hair)
    ctx.restore()
