"""Palette pictures: a picture is stored as pngquant's 8-bit palette PNG (with alpha) where
that stays close to the full-colour PNG, and full colour where it does not or is not smaller.
The fewest colours that stay close win (TARGETS).

Close means, with both read as the engine reads them (premultiplied RGBA, 8 bits a channel,
every pixel of the picture counted):
- a PSNR of at least MIN_PSNR dB over the four channels, and
- no channel of any pixel moved by more than MAX_LEVELS levels.
The palette is dithered, which spreads a colour's error over neighbours: it keeps gradients
smooth, and the per-pixel bound keeps any one pixel from straying.
"""
import io
import os
import shutil
import subprocess

import cairo
import numpy

MIN_PSNR = 40.0
MAX_LEVELS = 32
# The review sheet turns it off to draw the originals.
ENABLED = True


def premultiplied(png):
    """(pixels, surface) of PNG bytes as cairo reads them: premultiplied, one int16 per
    channel, rows of width * 4 (the surface's padding left out)."""
    surface = cairo.ImageSurface.create_from_png(io.BytesIO(png))
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    pixels = numpy.frombuffer(bytes(surface.get_data()), numpy.uint8).reshape(h, stride)
    return pixels[:, :w * 4].astype(numpy.int16), surface


def error(original, changed):
    """(PSNR in dB, largest per-channel change in levels) of `changed` against `original`,
    pixel arrays from `premultiplied`; the PSNR of identical pictures is infinite."""
    difference = numpy.abs(original - changed)
    mse = float(numpy.mean(difference.astype(numpy.float64) ** 2))
    psnr = float('inf') if mse == 0 else 10 * numpy.log10(255.0 ** 2 / mse)
    return psnr, int(difference.max(initial=0))


# pngquant's quality targets, tried in turn: the lower, the fewer colours it settles for (a
# smaller file); the last has no target (up to 256 colours).
TARGETS = (['--quality', '0-60'], ['--quality', '0-75'], ['--quality', '0-90'], [])


def palette_png(png, target=()):
    """pngquant's palette version of PNG bytes (with its quality arguments `target`); None
    where pngquant made none."""
    if not shutil.which('pngquant'):
        raise RuntimeError('pngquant is missing; scripts/setup installs it')
    # One thread: the generator already runs a process per core, and pngquant's idle
    # OpenMP threads spin.
    env = dict(os.environ, OMP_NUM_THREADS='1')
    done = subprocess.run(['pngquant', '--speed', '3', '--strip', *target, '-'], input=png,
                          capture_output=True, env=env)
    return done.stdout if done.returncode == 0 and done.stdout else None


def acceptable(psnr, levels):
    return psnr >= MIN_PSNR and levels <= MAX_LEVELS


def smaller(png):
    """(bytes, surface): the first palette PNG of TARGETS that is acceptable and smaller, with
    the surface it reads back as; else (`png`, None)."""
    if not ENABLED:
        return png, None
    original = None
    for target in TARGETS:
        palette = palette_png(png, target)
        if palette is None or len(palette) >= len(png):
            continue
        if original is None:
            original, _ = premultiplied(png)
        changed, surface = premultiplied(palette)
        if changed.shape == original.shape and acceptable(*error(original, changed)):
            return palette, surface
    return png, None
