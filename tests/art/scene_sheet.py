#!/usr/bin/python3
"""Plays every scene script headless and puts the runner's screenshots on one contact sheet,
one row per script, to look at after every change to the art.

usage: scene_sheet.py LUMISETTE OUT_DIR SCRIPT...
Writes OUT_DIR/shots/*.png (full size) and OUT_DIR/scene_sheet.png. A script line
"# runner: ARGS" passes ARGS to the runner (for example --start SimpleCharacterSpa).
"""
import concurrent.futures
import os
import subprocess
import sys

import cairo

CELL_W = 240
CELL_H = 320
LABEL = 18


def play(runner, out, script):
    name = os.path.splitext(os.path.basename(script))[0]
    shots = os.path.join(out, 'shots')
    data = os.path.join(out, 'data', name)
    os.makedirs(data, exist_ok=True)
    wanted = [line.split()[2] for line in open(script)
              if len(line.split()) > 2 and line.split()[1] == 'screenshot']
    for w in wanted:  # no stale picture passes for a new one
        if os.path.exists(os.path.join(shots, w)):
            os.remove(os.path.join(shots, w))
    # Screenshot paths in the scripts are relative: they land in the working directory.
    # A line "# runner: ARGS" adds runner options (such as --start CLASS).
    extra = [w for line in open(script) if line.startswith('# runner:')
             for w in line.split()[2:]]
    r = subprocess.run([runner, '--headless', '--seed', '1', '--data', data,
                        '--script', os.path.abspath(script)] + extra,
                       cwd=shots, capture_output=True, text=True)
    return name, r, wanted


def sheet(out, rows):
    width = CELL_W * max(len(shots) for _, shots in rows)
    height = (CELL_H + LABEL) * len(rows)
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    c = cairo.Context(s)
    c.set_source_rgb(0.15, 0.15, 0.18)
    c.paint()
    for row, (_, shots) in enumerate(rows):
        for col, shot in enumerate(shots):
            x, y = col * CELL_W, row * (CELL_H + LABEL)
            path = os.path.join(out, 'shots', shot)
            if os.path.exists(path):
                img = cairo.ImageSurface.create_from_png(path)
                k = min((CELL_W - 4) / img.get_width(), CELL_H / img.get_height())
                c.save()
                c.translate(x + 2, y)
                c.scale(k, k)
                c.set_source_surface(img, 0, 0)
                c.paint()
                c.restore()
            c.set_source_rgb(0.95, 0.95, 0.95)
            c.select_font_face('DejaVu Sans')
            c.set_font_size(11)
            c.move_to(x + 4, y + CELL_H + 13)
            c.show_text(os.path.splitext(shot)[0][:36])
    path = os.path.join(out, 'scene_sheet.png')
    s.write_to_png(path)
    return path


def main():
    runner, out, scripts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3:]
    os.makedirs(os.path.join(out, 'shots'), exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max(1, (os.cpu_count() or 2) // 2)) as pool:
        results = list(pool.map(lambda s: play(runner, out, s), scripts))
    failed = False
    rows = []
    for name, r, wanted in results:
        missing = [w for w in wanted if not os.path.exists(os.path.join(out, 'shots', w))]
        if r.returncode != 0 or missing:
            failed = True
            print('%s: exit %d, missing %s\n%s' % (name, r.returncode, missing, r.stderr[-2000:]))
        rows.append((name, wanted))
    print(sheet(out, rows))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
