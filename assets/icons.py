"""Draws the desktop icons (hicolor PNGs) from the generated set: the main screen's girl,
head and shoulders, on the title screen's pink in a rounded square."""
import argparse
import math
import os

import cairo

SIZES = (48, 64, 128, 256, 512)
# The girl's head and hair in Char1.png (360 x 620), as a square.
CROP = (30, 118, 170)
PINK_TOP = (0.99, 0.82, 0.89)
PINK_BOTTOM = (0.93, 0.45, 0.65)


def rounded_square(ctx, size, radius):
    ctx.new_sub_path()
    for x, y, start in ((size - radius, radius, -90), (size - radius, size - radius, 0),
                        (radius, size - radius, 90), (radius, radius, 180)):
        ctx.arc(x, y, radius, math.radians(start), math.radians(start + 90))
    ctx.close_path()


def draw(girl, size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    margin = size / 16
    inner = size - 2 * margin
    ctx.translate(margin, margin)
    rounded_square(ctx, inner, inner * 0.2)
    gradient = cairo.LinearGradient(0, 0, 0, inner)
    gradient.add_color_stop_rgb(0, *PINK_TOP)
    gradient.add_color_stop_rgb(1, *PINK_BOTTOM)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.clip()
    x, y, side = CROP
    scale = inner / side
    ctx.scale(scale, scale)
    ctx.set_source_surface(girl, -x, -y + side * 0.06)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return surface


def draw_full(girl, size, safe=0.8):
    """The same girl on pink filling the whole square, for icons the system shapes itself (a
    web app's maskable icon, Apple's touch icon): she keeps within the middle `safe` of it."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, size, size)
    ctx = cairo.Context(surface)
    gradient = cairo.LinearGradient(0, 0, 0, size)
    gradient.add_color_stop_rgb(0, *PINK_TOP)
    gradient.add_color_stop_rgb(1, *PINK_BOTTOM)
    ctx.set_source(gradient)
    ctx.paint()
    inner = size * safe
    ctx.translate((size - inner) / 2, (size - inner) / 2)
    ctx.rectangle(0, 0, inner, size)
    ctx.clip()
    x, y, side = CROP
    ctx.scale(inner / side, inner / side)
    ctx.set_source_surface(girl, -x, -y + side * 0.06)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return surface


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--assets', required=True, help='the generated asset set')
    parser.add_argument('--out', required=True, help='where lumisette-SIZE.png go')
    args = parser.parse_args()
    girl = cairo.ImageSurface.create_from_png(os.path.join(args.assets, 'Char1.png'))
    os.makedirs(args.out, exist_ok=True)
    for size in SIZES:
        path = os.path.join(args.out, 'lumisette-%d.png' % size)
        draw(girl, size).write_to_png(path + '.tmp')
        os.replace(path + '.tmp', path)


if __name__ == '__main__':
    main()
