"""Menus, backgrounds, buttons, panels and the text pictures."""
import math

import cairo

from . import ui
from .draw import (Crop, ellipse, fill_stroke, flower, heart, linear, radial, rgb, rounded_rect,
                   set_color, shade, sparkle, star, CREAM, GOLD, INK, LILAC, MINT, PINK,
                   PINK_DEEP, SKY, WHITE)

ICONS = {
    'home': (ui.icon_home,), 'play': (ui.icon_play,), 'gear': (ui.icon_gear,),
    'close': (ui.icon_close,), 'check': (ui.icon_check,), 'note': (ui.icon_note,),
    'speaker': (ui.icon_speaker,), 'camera': (ui.icon_camera,), 'picture': (ui.icon_picture,),
    'sparkles': (ui.icon_sparkles,), 'none': (ui.icon_none,),
}

COLOURS = {'pink': PINK_DEEP, 'lilac': rgb('#a98be8'), 'mint': rgb('#4cc9a0'),
           'sky': rgb('#5bb0e8'), 'gold': rgb('#f2b33d'), 'coral': rgb('#ff7f7f'),
           'rose': rgb('#f48fb1')}


def button(p):
    size = p['size'][0]
    pic = Crop(*p['size'])
    r = size * 0.46
    ui.disc_button(pic.ctx, r, COLOURS[p.get('colour', 'pink')])
    icon = p.get('icon')
    ctx = pic.ctx
    if icon == 'arrow':
        ui.icon_arrow(ctx, r * 0.55, p['dir'])
    elif icon == 'chevron':
        ui.icon_chevron(ctx, r * 0.5, p['dir'])
    elif icon == 'eye':
        ui.icon_eye(ctx, r * 0.6, p.get('open', True))
    elif icon == 'none':
        ellipse(ctx, 0, 0, r * 0.7, r * 0.7)
        fill_stroke(ctx, WHITE)
        ui.icon_none(ctx, r * 0.55)
    elif icon:
        ICONS[icon][0](ctx, r * 0.5)
    if p.get('off'):
        ui.icon_slash(ctx, r * 0.55)
    return pic


def slim_arrow(p):
    """Tall narrow page arrow at the ends of the mehndi panel."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    d = p['dir']
    # The arrows stand at the window's edges, so they cannot grow wider: a tall bold tab
    # with a chevron that fills it, dark-edged so that it reads on the pale panel.
    rounded_rect(ctx, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, w * 0.45)
    ctx.set_source(linear(0, h / 2, 0, -h / 2, [(0, shade(COLOURS['lilac'], 1.05)),
                                                (1, shade(COLOURS['lilac'], 0.8))]))
    ctx.fill_preserve()
    set_color(ctx, WHITE)
    ctx.set_line_width(3)
    ctx.stroke()
    s = w * 0.5
    ui.icon_chevron(ctx, s, d, shade(COLOURS['lilac'], 0.55))
    ctx.translate(0, 1.5)
    ui.icon_chevron(ctx, s * 0.92, d)
    return pic


def frame(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    rounded_rect(ctx, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8, w * 0.2)
    set_color(ctx, (1, 1, 1, 0.9))
    ctx.fill_preserve()
    set_color(ctx, COLOURS[p.get('colour', 'pink')])
    ctx.set_line_width(6)
    ctx.stroke()
    rounded_rect(ctx, -w / 2 + 12, -h / 2 + 12, w - 24, h - 24, w * 0.15)
    ctx.set_dash([5, 6])
    set_color(ctx, (*COLOURS[p.get('colour', 'pink')][:3], 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
    return pic


def panel(p):
    w, h = p['size']
    pic = Crop(w, h)
    ui.panel(pic.ctx, w, h, rgb(p.get('rgb', '#f8c8dc')), alpha=p.get('alpha', 0.92))
    return pic


def sparkle_pic(p):
    w, h = p['size']
    pic = Crop(w, h)
    sparkle(pic.ctx, 0, 0, w * 0.46, rgb(p.get('rgb', '#ffffff')))
    return pic


def star_pic(p):
    """A jewel's glint: the make-up scene sets it on the earrings and the necklace without
    moving it, so it is a small, thin twinkle in a faint glow that lets the jewel show."""
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ctx.set_source(radial(ctx, 0, 0, w * 0.4, (1, 0.97, 0.8, 0.45), (1, 0.95, 0.7, 0)))
    ctx.paint()
    star(ctx, 0, 0, w * 0.3, w * 0.035, 4)
    set_color(ctx, (1, 1, 0.93, 0.95))
    ctx.fill()
    star(ctx, w * 0.16, w * 0.15, w * 0.1, w * 0.02, 4)
    ctx.fill()
    return pic


def shadow(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ctx.save()
    ctx.scale(1, h / w)
    ctx.set_source(radial(ctx, 0, 0, w / 2, (0.45, 0.25, 0.4, 0.4), (0.45, 0.25, 0.4, 0)))
    ctx.arc(0, 0, w / 2, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    return pic


def blank(p):
    return Crop(*p['size'])


def soft_disc(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ctx.set_source(radial(ctx, 0, 0, w / 2, (1, 1, 1, 1), (1, 1, 1, 0)))
    ctx.arc(0, 0, w / 2, 0, 2 * math.pi)
    ctx.fill()
    return pic


def ring_pic(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ctx.arc(0, 0, w * 0.4, 0, 2 * math.pi)
    set_color(ctx, (1, 1, 1, 0.9))
    ctx.set_line_width(w * 0.08)
    ctx.stroke()
    ctx.arc(0, 0, w * 0.3, 0, 2 * math.pi)
    set_color(ctx, (*PINK_DEEP[:3], 0.8))
    ctx.set_line_width(w * 0.06)
    ctx.stroke()
    return pic


def dim(p):
    w, h = p['size']
    pic = Crop(w, h)
    set_color(pic.ctx, (0.2, 0.1, 0.25, p.get('alpha', 0.55)))
    pic.ctx.paint()
    return pic


def popup_box(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.panel(ctx, w, h, rgb(p.get('rgb', '#fbe3f0')), r=46, alpha=0.98)
    for k in range(8):
        a = k * math.pi / 4
        flower(ctx, (w / 2 - 40) * math.cos(a) * 0.98, (h / 2 - 40) * math.sin(a) * 0.98, 18, 5,
               rgb('#ffd1e6'), GOLD)
    return pic


def spinner(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    for k in range(10):
        a = k * 2 * math.pi / 10
        r = w * 0.36
        ellipse(ctx, r * math.cos(a), r * math.sin(a), w * 0.06 + k * 0.7, w * 0.06 + k * 0.7)
        set_color(ctx, (*PINK_DEEP[:3], 0.25 + k * 0.075))
        ctx.fill()
    return pic


def hue_track(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    g = cairo.LinearGradient(-w / 2, 0, w / 2, 0)
    for k in range(7):
        r, gg, b, _ = __import__('lumi.draw', fromlist=['hsv']).hsv(k / 6, 0.75, 1.0)
        g.add_color_stop_rgb(k / 6, r, gg, b)
    rounded_rect(ctx, -w / 2 + 3, -h / 2 + 3, w - 6, h - 6, h / 2 - 3)
    ctx.set_source(g)
    ctx.fill_preserve()
    set_color(ctx, WHITE)
    ctx.set_line_width(4)
    ctx.stroke()
    return pic


def hue_thumb(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ellipse(ctx, 0, -2, w * 0.44, w * 0.44)
    set_color(ctx, (0, 0, 0, 0.15))
    ctx.fill()
    ellipse(ctx, 0, 0, w * 0.42, w * 0.42)
    fill_stroke(ctx, WHITE, PINK_DEEP, 4)
    heart(ctx, 0, 0, w * 0.18)
    fill_stroke(ctx, PINK_DEEP)
    return pic


# ---- backgrounds ---------------------------------------------------------------------
THEMES = {
    'main': ('#ffd6e8', '#fff3f8', 'hearts'),
    'loading': ('#e8d6ff', '#fff3fb', 'stars'),
    'splash': ('#ffc4de', '#fff0f7', 'flowers'),
    'level': ('#d9ccff', '#fff0fa', 'stars'),
    'makeup': ('#ffe0ec', '#fff8fb', 'mirror'),
    'dressup': ('#f6dcff', '#fff6fb', 'boutique'),
    'spa': ('#cdf3e6', '#f4fffb', 'tiles'),
    'mehndi': ('#ffe3cc', '#fff8f0', 'mandala'),
    'sticker': ('#e0f0ff', '#fffaf4', 'dots'),
    'photo1': ('#bfe9ff', '#f4fff0', 'garden'),
    'photo2': ('#3a2d6b', '#8a5fb8', 'night'),
    'photo3': ('#ffe7c4', '#fff6e8', 'palace'),
}


def background(p):
    w, h = p['size']
    pic = Crop(w, h, w / 2, h / 2)   # design space, origin bottom-left
    ctx = pic.ctx
    top, bottom, deco = THEMES[p['theme']]
    ctx.set_source(linear(0, h, 0, 0, [(0, rgb(top)), (1, rgb(bottom))]))
    ctx.paint()
    import random
    rnd = random.Random(p['theme'])   # fixed seed: the same picture every build
    if deco in ('hearts', 'flowers', 'stars', 'dots'):
        for k in range(38):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            s = rnd.uniform(10, 30)
            c = rnd.choice([PINK, LILAC, SKY, MINT, rgb('#ffe08a')])
            c = (*c[:3], 0.45)
            if deco == 'hearts':
                heart(ctx, x, y, s)
                fill_stroke(ctx, c)
            elif deco == 'flowers':
                flower(ctx, x, y, s * 1.3, 5, c, (1, 1, 1, 0.6))
            elif deco == 'stars':
                star(ctx, x, y, s, s * 0.45, 5, rnd.uniform(0, 1))
                fill_stroke(ctx, c)
            else:
                ellipse(ctx, x, y, s * 0.6, s * 0.6)
                fill_stroke(ctx, c)
        if deco in ('hearts', 'flowers'):
            # Stage curtains framing the screen.
            for side in (0, 1):
                x0 = 0 if side == 0 else w
                ctx.move_to(x0, h)
                ctx.curve_to(x0 + (1 - 2 * side) * 180, h * 0.7, x0 + (1 - 2 * side) * 60,
                             h * 0.35, x0 + (1 - 2 * side) * 110, 0)
                ctx.line_to(x0, 0)
                ctx.close_path()
                fill_stroke(ctx, (*PINK_DEEP[:3], 0.55))
            for k in range(12):
                x = k * w / 11
                ellipse(ctx, x, h - 10, w / 20, 44)
                fill_stroke(ctx, (*PINK_DEEP[:3], 0.7))
    elif deco == 'mirror':
        ellipse(ctx, w / 2, h * 0.6, w * 0.42, h * 0.4)
        fill_stroke(ctx, rgb('#eaf6ff'), rgb('#f5c542'), 22)
        for k in range(14):
            a = math.pi * (0.05 + 0.9 * k / 13)
            ellipse(ctx, w / 2 + w * 0.46 * math.cos(a), h * 0.6 + h * 0.43 * math.sin(a), 14, 14)
            ctx.set_source(radial(ctx, w / 2 + w * 0.46 * math.cos(a),
                                  h * 0.6 + h * 0.43 * math.sin(a), 16, (1, 1, 0.85, 1),
                                  (1, 0.9, 0.5, 0.6)))
            ctx.fill()
        ctx.rectangle(0, 0, w, h * 0.18)
        ctx.set_source(linear(0, h * 0.18, 0, 0, [(0, rgb('#f3b6cf')), (1, rgb('#d98ab0'))]))
        ctx.fill()
    elif deco == 'boutique':
        for k in range(6):
            x = 40 + k * (w - 80) / 5
            ctx.move_to(x, h * 0.92)
            ctx.line_to(x, h * 0.86)
            set_color(ctx, (0.7, 0.6, 0.75, 0.6))
            ctx.set_line_width(3)
            ctx.stroke()
            ctx.move_to(x - 40, h * 0.84)
            ctx.line_to(x, h * 0.86)
            ctx.line_to(x + 40, h * 0.84)
            ctx.line_to(x + 55, h * 0.6)
            ctx.line_to(x - 55, h * 0.6)
            ctx.close_path()
            c = [PINK, LILAC, SKY, MINT, rgb('#ffe08a'), rgb('#ffc1a8')][k]
            fill_stroke(ctx, (*c[:3], 0.55))
        ctx.move_to(0, h * 0.92)
        ctx.line_to(w, h * 0.92)
        set_color(ctx, (0.8, 0.65, 0.4, 0.7))
        ctx.set_line_width(8)
        ctx.stroke()
        ctx.rectangle(0, 0, w, h * 0.2)
        ctx.set_source(linear(0, h * 0.2, 0, 0, [(0, rgb('#e8c8f0')), (1, rgb('#c9a0dc'))]))
        ctx.fill()
        ellipse(ctx, w / 2, h * 0.22, w * 0.38, 40)
        fill_stroke(ctx, rgb('#fbe3f0'), rgb('#e8a8c8'), 4)
    elif deco == 'tiles':
        for i in range(0, w + 1, 96):
            for j in range(0, h + 1, 96):
                rounded_rect(ctx, i + 4, j + 4, 88, 88, 14)
                set_color(ctx, (1, 1, 1, 0.35 if (i + j) % 192 else 0.2))
                ctx.fill()
        for x in (70, w - 70):
            for k in range(5):
                ellipse(ctx, x + (k - 2) * 18, 160 + k % 2 * 30, 14, 60, (k - 2) * 0.3)
                fill_stroke(ctx, (0.35, 0.7, 0.5, 0.7))
            rounded_rect(ctx, x - 40, 40, 80, 90, 14)
            fill_stroke(ctx, rgb('#f7c6a5'))
    elif deco == 'mandala':
        for cx, cy, r in ((0, h, 260), (w, h, 260), (0, 0, 230), (w, 0, 230), (w / 2, h / 2, 340)):
            for k in range(24):
                a = k * math.pi / 12
                ellipse(ctx, cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a), r * 0.3,
                        r * 0.1, a)
                fill_stroke(ctx, None, (0.85, 0.5, 0.3, 0.25), 3)
            ctx.arc(cx, cy, r * 0.35, 0, 2 * math.pi)
            fill_stroke(ctx, None, (0.85, 0.5, 0.3, 0.25), 3)
    elif deco == 'garden':
        ctx.rectangle(0, 0, w, h * 0.3)
        ctx.set_source(linear(0, h * 0.3, 0, 0, [(0, rgb('#a8e6a0')), (1, rgb('#6cc48a'))]))
        ctx.fill()
        # A blossom tree on the right (its glow comes from the tree particles).
        ctx.move_to(w * 0.78, h * 0.3)
        ctx.curve_to(w * 0.8, h * 0.5, w * 0.72, h * 0.6, w * 0.75, h * 0.7)
        set_color(ctx, rgb('#a5744f'))
        ctx.set_line_width(34)
        ctx.stroke()
        for k in range(30):
            x = w * 0.75 + rnd.uniform(-170, 170)
            y = h * 0.78 + rnd.uniform(-110, 130)
            ellipse(ctx, x, y, rnd.uniform(40, 70), rnd.uniform(30, 55))
            fill_stroke(ctx, (*rnd.choice([PINK, rgb('#ffc1d9'), rgb('#ffe3ef')])[:3], 0.85))
        for k in range(25):
            flower(ctx, rnd.uniform(0, w), rnd.uniform(10, h * 0.28), rnd.uniform(10, 18), 5,
                   rnd.choice([PINK, rgb('#fff07a'), LILAC, WHITE]), GOLD)
    elif deco == 'night':
        for k in range(90):
            star(ctx, rnd.uniform(0, w), rnd.uniform(h * 0.25, h), rnd.uniform(3, 9),
                 rnd.uniform(1, 3), 5)
            fill_stroke(ctx, (1, 1, 0.85, rnd.uniform(0.5, 1)))
        ctx.arc(w * 0.2, h * 0.85, 60, 0, 2 * math.pi)
        fill_stroke(ctx, rgb('#fff5c8'))
        ctx.arc(w * 0.2 + 28, h * 0.85 + 18, 52, 0, 2 * math.pi)
        fill_stroke(ctx, rgb('#3f3172'))
        ctx.rectangle(0, 0, w, h * 0.25)
        ctx.set_source(linear(0, h * 0.25, 0, 0, [(0, rgb('#5a4a9a')), (1, rgb('#2d2358'))]))
        ctx.fill()
    elif deco == 'palace':
        for k in range(4):
            x = 90 + k * (w - 180) / 3
            ctx.rectangle(x - 28, h * 0.2, 56, h * 0.62)
            fill_stroke(ctx, rgb('#fbe0c0'), rgb('#e0b080'), 3)
            ellipse(ctx, x, h * 0.83, 44, 20)
            fill_stroke(ctx, rgb('#f5c542'))
        for k in range(3):
            x = 90 + (k + 0.5) * (w - 180) / 3
            ctx.move_to(x - 95, h * 0.75)
            ctx.curve_to(x - 95, h * 0.88, x, h * 0.92, x, h * 0.95)
            ctx.curve_to(x, h * 0.92, x + 95, h * 0.88, x + 95, h * 0.75)
            fill_stroke(ctx, None, rgb('#e8a860'), 6)
        ctx.rectangle(0, 0, w, h * 0.2)
        ctx.set_source(linear(0, h * 0.2, 0, 0, [(0, rgb('#e85a7a')), (1, rgb('#b8304f'))]))
        ctx.fill()
    return pic


# ---- text pictures (title and language buttons) ----------------------------------------
def _pango_text(ctx, text, size, colour, outline=None, font='Sans Bold', max_w=None):
    import gi
    gi.require_version('Pango', '1.0')
    gi.require_version('PangoCairo', '1.0')
    from gi.repository import Pango, PangoCairo
    ctx.save()
    ctx.scale(1, -1)   # back to y-down for text
    layout = PangoCairo.create_layout(ctx)
    fo = cairo.FontOptions()
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    PangoCairo.context_set_font_options(layout.get_context(), fo)
    desc = Pango.FontDescription.from_string(f'{font} {size}')
    layout.set_font_description(desc)
    layout.set_text(text, -1)
    ink, logical = layout.get_pixel_extents()
    if max_w and logical.width > max_w:
        k = max_w / logical.width
        ctx.scale(k, k)
    ctx.move_to(-logical.width / 2, -logical.height / 2)
    PangoCairo.layout_path(ctx, layout)
    if outline:
        set_color(ctx, outline)
        ctx.set_line_width(size * 0.22)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    set_color(ctx, colour)
    ctx.fill()
    ctx.restore()


def title(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    # A ribbon banner behind the name.
    ctx.move_to(-w / 2 + 10, 10)
    ctx.line_to(-w / 2 + 40, -h * 0.28)
    ctx.line_to(w / 2 - 40, -h * 0.28)
    ctx.line_to(w / 2 - 10, 10)
    ctx.curve_to(w / 4, h * 0.25, -w / 4, h * 0.25, -w / 2 + 10, 10)
    fill_stroke(ctx, (*PINK[:3], 0.9), WHITE, 5)
    _pango_text(ctx, p['text'], p.get('font_size', 56), WHITE, outline=PINK_DEEP,
                max_w=w - 90)
    for x, y, r in ((-w / 2 + 40, h / 2 - 30, 16), (w / 2 - 40, h / 2 - 26, 13),
                    (w / 2 - 70, -h / 2 + 26, 10)):
        sparkle(ctx, x, y, r, rgb('#fff2a0'))
    return pic


def language(p):
    w, h = p['size']
    pic = Crop(w, h)
    ctx = pic.ctx
    ui.tile(ctx, w - 8, h - 8, COLOURS[p.get('colour', 'rose')], r=36)
    _pango_text(ctx, p['text'], p.get('font_size', 44), WHITE, outline=shade(PINK_DEEP, 0.8),
                max_w=w - 50)
    return pic


def splash(p):
    pic = background({'size': p['size'], 'theme': 'splash'})
    ctx = pic.ctx
    w, h = p['size']
    # Logo: a mirror with a heart and sparkles (no text on the splash).
    ellipse(ctx, w / 2, h / 2 + 40, 150, 190)
    fill_stroke(ctx, rgb('#eaf6ff'), GOLD, 18)
    heart(ctx, w / 2, h / 2 + 40, 70)
    fill_stroke(ctx, PINK_DEEP, WHITE, 6)
    ctx.rectangle(w / 2 - 18, h / 2 - 250, 36, 110)
    fill_stroke(ctx, GOLD)
    for k in range(6):
        a = k * math.pi / 3 + 0.3
        sparkle(ctx, w / 2 + 230 * math.cos(a), h / 2 + 40 + 260 * math.sin(a), 22,
                rgb('#fff2a0'))
    return pic
