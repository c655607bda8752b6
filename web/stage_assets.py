#!/usr/bin/python3
"""Stages the generated asset set for the browser in two parts: what the splash and the main
screen use (with the celebrations and every small file), which the page
loads before the game starts; and the rest, which it loads behind them. Each distinct file is
kept once (the generator's own state files left out); names whose bytes another file carries
become links.

usage: stage_assets.py ASSETS GAME OUT

GAME is the game's source folder: the first part is every asset named in the sources of the
first screens (FIRST_SOURCES), the pictures their particle descriptions name, and every file
that is neither a picture nor a sound.

OUT/first/assets/ gets the first part's files (hard links where the file system allows, else
copies); OUT/first/asset-aliases.txt one line per repeated name of the first part: "name<TAB>
name of the file it repeats"; OUT/first/asset-rest.txt the names that arrive later, one a
line; OUT/rest.pack the rest: a 4-byte big-endian length, that many bytes of JSON
{"files": [[name, size], ...], "aliases": [[name, target], ...]}, then the files' bytes in
that order.
"""
import glob
import hashlib
import json
import os
import plistlib
import re
import shutil
import struct
import sys

# The language popup is left out: no screen opens it (only the runner's start scene).
FIRST_SOURCES = ['menus/SplashScreen.cpp', 'menus/SplashActivity.cpp', 'menus/Main_Scren*.cpp',
                 'menus/MoreAppBTNCommon.cpp', 'menus/BlackStrip.cpp', 'app/*.cpp',
                 'toolkit/*.cpp']
LATER = ('.png', '.mp3')  # kinds that may wait; everything else is small and goes first
QUOTED = re.compile(r'"([^"\\]+)"')


def first_names(source, game, names):
    wanted = set(n for n in names if not n.endswith(LATER))
    for pattern in FIRST_SOURCES:
        for path in sorted(glob.glob(os.path.join(game, pattern))):
            with open(path, encoding='utf-8') as f:
                wanted.update(n for n in QUOTED.findall(f.read()) if n in names)
    for name in sorted(wanted):
        if name.endswith('.plist') and name != 'MultiLanguage.plist':
            try:
                with open(os.path.join(source, name), 'rb') as f:
                    texture = plistlib.load(f).get('textureFileName')
            except Exception:  # not an emitter description
                texture = None
            if isinstance(texture, str) and texture in names:
                wanted.add(texture)
    return wanted


def place(path, target):
    try:
        os.link(path, target)
    except OSError:
        shutil.copyfile(path, target)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, game, out = sys.argv[1:]
    first_dir = os.path.join(out, 'first')
    staged = os.path.join(first_dir, 'assets')
    shutil.rmtree(first_dir, ignore_errors=True)
    os.makedirs(staged)
    names = sorted(n for n in os.listdir(source)
                   if not n.startswith('.') and os.path.isfile(os.path.join(source, n)))
    first_by_hash, target_of = {}, {}
    for name in names:
        with open(os.path.join(source, name), 'rb') as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        target_of[name] = first_by_hash.setdefault(digest, name)
    wanted = first_names(source, game, set(names))
    # A file goes first when any of its names is wanted first.
    first_files = {target_of[n] for n in wanted}
    files = sorted(set(target_of.values()))
    rest_files = [n for n in files if n not in first_files]
    aliases = [(n, target_of[n]) for n in names if target_of[n] != n]
    for name in files:
        if name in first_files:
            place(os.path.join(source, name), os.path.join(staged, name))
    with open(os.path.join(first_dir, 'asset-aliases.txt'), 'w', encoding='utf-8') as f:
        for name, target in aliases:
            if target in first_files:
                f.write('%s\t%s\n' % (name, target))
    rest_aliases = [[n, t] for n, t in aliases if t not in first_files]
    with open(os.path.join(first_dir, 'asset-rest.txt'), 'w', encoding='utf-8') as f:
        for name in sorted(rest_files + [n for n, _ in rest_aliases]):
            f.write(name + '\n')
    sizes = [[n, os.path.getsize(os.path.join(source, n))] for n in rest_files]
    index = json.dumps({'files': sizes, 'aliases': rest_aliases}).encode()
    with open(os.path.join(out, 'rest.pack.part'), 'wb') as pack:
        pack.write(struct.pack('>I', len(index)) + index)
        for name in rest_files:
            with open(os.path.join(source, name), 'rb') as f:
                shutil.copyfileobj(f, pack)
    os.replace(os.path.join(out, 'rest.pack.part'), os.path.join(out, 'rest.pack'))
    first_bytes = sum(os.path.getsize(os.path.join(staged, n)) for n in first_files)
    print('stage_assets: %d files first (%.2f MB), %d later (%.2f MB), %d more names for '
          'repeated ones' % (len(first_files), first_bytes / 1e6, len(rest_files),
                             sum(s for _, s in sizes) / 1e6, len(aliases)))


if __name__ == '__main__':
    main()
