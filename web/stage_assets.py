#!/usr/bin/python3
"""Stages the generated asset set for the browser's bundle: each distinct file once (the
generator's own state files left out), and a list of the names whose bytes another file
already carries, which the page makes into links at start.

usage: stage_assets.py ASSETS OUT

OUT/assets/ gets the files (hard links where the file system allows, else copies);
OUT/asset-aliases.txt one line per duplicate: "name<TAB>name of the file it repeats".
"""
import hashlib
import os
import shutil
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    staged = os.path.join(out, 'assets')
    shutil.rmtree(staged, ignore_errors=True)
    os.makedirs(staged)
    first_by_hash = {}
    aliases = []
    for name in sorted(os.listdir(source)):
        path = os.path.join(source, name)
        if name.startswith('.') or not os.path.isfile(path):
            continue
        with open(path, 'rb') as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        if digest in first_by_hash:
            aliases.append((name, first_by_hash[digest]))
            continue
        first_by_hash[digest] = name
        try:
            os.link(path, os.path.join(staged, name))
        except OSError:
            shutil.copyfile(path, os.path.join(staged, name))
    with open(os.path.join(out, 'asset-aliases.txt'), 'w', encoding='utf-8') as f:
        for name, target in aliases:
            f.write('%s\t%s\n' % (name, target))
    print('stage_assets: %d files, %d more names for repeated ones' % (len(first_by_hash),
                                                                       len(aliases)))


if __name__ == '__main__':
    main()
