#!/usr/bin/python3
"""Review of the palette pictures: every picture the asset build stored as a palette, beside
its full-colour original (drawn again) and their difference (times 8, on black), with its
error; and a table of every picture's sizes and error.

usage: quantise_sheet.py --assets OUT --dest DIR

DIR gets quantise.txt (one line a picture: name, how it is stored, bytes in full colour and as
stored, PSNR in dB, largest change in levels) and quantise_NN.png, the sheets.
"""
import argparse
import math
import multiprocessing
import os
import sys

import cairo
import numpy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402
from lumi import quantise  # noqa: E402

CELL, LABEL, PER_SHEET = 200, 28, 36  # a cell's side, its label's height, pictures a sheet


def _measure(args):
    entry, assets = args
    from lumi.recipes import RECIPES
    quantise.ENABLED = False
    original = RECIPES[entry['recipe']](entry['name'], entry['params'])
    with open(os.path.join(assets, entry['name']), 'rb') as f:
        stored = f.read()
    a, _ = quantise.premultiplied(original)
    b, _ = quantise.premultiplied(stored)
    psnr, levels = quantise.error(a, b) if a.shape == b.shape else (0.0, 255)
    return {'name': entry['name'], 'palette': stored[25] == 3, 'full': len(original),
            'stored': len(stored), 'psnr': psnr, 'levels': levels, 'original': original}


def _surface(png):
    import io
    return cairo.ImageSurface.create_from_png(io.BytesIO(png))


def _difference(row, assets):
    """The premultiplied difference times 8 as an opaque picture."""
    a, _ = quantise.premultiplied(row['original'])
    with open(os.path.join(assets, row['name']), 'rb') as f:
        b, surface = quantise.premultiplied(f.read())
    h, w = a.shape[0], a.shape[1] // 4
    d = numpy.minimum(numpy.abs(a - b) * 8, 255).astype(numpy.uint8).reshape(h, w, 4)
    # Cairo's bytes are B, G, R, A on a little-endian machine: the largest of the colour
    # changes and the alpha change, shown grey.
    grey = d.max(axis=2)
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    stride = out.get_stride()
    buf = numpy.zeros((h, stride), numpy.uint8)
    for c in range(3):
        buf[:, c:w * 4:4] = grey
    out.get_data()[:] = buf.tobytes()
    out.mark_dirty()
    return out


def _cell(c, img, x, y):
    c.save()
    c.rectangle(x, y, CELL, CELL)
    c.clip()
    for a in range(0, CELL, 10):
        for b in range(0, CELL, 10):
            c.set_source_rgb(*((0.8, 0.8, 0.84) if (a + b) // 10 % 2 else (0.93, 0.93, 0.96)))
            c.rectangle(x + a, y + b, 10, 10)
            c.fill()
    k = min((CELL - 4) / img.get_width(), (CELL - 4) / img.get_height(), 1.0)
    c.translate(x + (CELL - img.get_width() * k) / 2, y + (CELL - img.get_height() * k) / 2)
    c.scale(k, k)
    c.set_source_surface(img, 0, 0)
    c.paint()
    c.restore()


def sheet(rows, assets, path):
    cols = 2  # three cells a picture, two pictures a row
    lines = math.ceil(len(rows) / cols)
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * (3 * CELL + 20), lines * (CELL + LABEL))
    c = cairo.Context(s)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    c.select_font_face('DejaVu Sans')
    c.set_font_size(12)
    for i, row in enumerate(rows):
        x, y = (i % cols) * (3 * CELL + 20), (i // cols) * (CELL + LABEL)
        with open(os.path.join(assets, row['name']), 'rb') as f:
            stored = _surface(f.read())
        for j, img in enumerate((_surface(row['original']), stored, _difference(row, assets))):
            _cell(c, img, x + j * CELL, y)
        c.set_source_rgb(0.15, 0.15, 0.2)
        c.move_to(x + 4, y + CELL + 17)
        c.show_text('%s  %.1f dB, %d levels, %d -> %d bytes' % (
            row['name'][:34], row['psnr'], row['levels'], row['full'], row['stored']))
    s.write_to_png(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--assets', required=True)
    ap.add_argument('--dest', required=True)
    a = ap.parse_args()
    os.makedirs(a.dest, exist_ok=True)
    entries = [e for e in manifest.expand() if e['kind'] == 'png']
    with multiprocessing.Pool(len(os.sched_getaffinity(0)) or 2) as pool:
        rows = pool.map(_measure, [(e, a.assets) for e in entries], chunksize=4)
    rows.sort(key=lambda r: r['name'])
    with open(os.path.join(a.dest, 'quantise.txt'), 'w') as f:
        f.write('# name\tstored as\tfull-colour bytes\tstored bytes\tPSNR dB\tmost levels\n')
        for r in rows:
            f.write('%s\t%s\t%d\t%d\t%.2f\t%d\n' % (r['name'], 'palette' if r['palette'] else
                                                    'full colour', r['full'], r['stored'],
                                                    r['psnr'], r['levels']))
    palette = [r for r in rows if r['palette']]
    for old in os.listdir(a.dest):
        if old.startswith('quantise_') and old.endswith('.png'):
            os.remove(os.path.join(a.dest, old))
    for n in range(0, len(palette), PER_SHEET):
        sheet(palette[n:n + PER_SHEET], a.assets,
              os.path.join(a.dest, 'quantise_%02d.png' % (n // PER_SHEET + 1)))
    full = sum(r['full'] for r in rows)
    stored = sum(r['stored'] for r in rows)
    worst = min(palette, key=lambda r: r['psnr'], default=None)
    print('quantise: %d of %d pictures as a palette; %.2f MB in full colour, %.2f MB stored; '
          'lowest PSNR %.1f dB (%s), most levels %d; sheets in %s' % (
              len(palette), len(rows), full / 1e6, stored / 1e6, worst['psnr'] if worst else 0,
              worst['name'] if worst else '-', max((r['levels'] for r in palette), default=0),
              a.dest))


if __name__ == '__main__':
    main()
