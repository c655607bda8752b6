#!/usr/bin/python3
"""Generates the asset set into one flat folder.

Only files whose recipe or parameters changed since the last run are made again: a hash
of the recipe's code and the row's parameters is kept per file in .asset-state.json
beside the outputs. Files that left the manifest are removed."""
import argparse
import hashlib
import json
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402

STATE = '.asset-state.json'
PICTURE_CODE = ['draw.py', 'ui.py', 'face.py', 'figure.py', 'limbs.py', 'tattoo.py',
                'pic_ui.py', 'pic_face.py', 'pic_tools.py', 'pic_body.py', 'pic_extra.py',
                'visible.py', 'quantise.py']
CODE = {
    'voice': ['sounds.py'], 'sfx': ['sounds.py'], 'music': ['sounds.py'],
    'particle': ['particles.py'], 'language_table': ['language.py'],
    'skeleton_json': ['skeleton.py', 'pic_extra.py'], 'skeleton_atlas': ['skeleton.py', 'pic_extra.py'],
}


def _code_hash(files, cache={}):
    key = tuple(files)
    if key not in cache:
        h = hashlib.sha256()
        for f in files:
            with open(os.path.join(HERE, 'lumi', f), 'rb') as fh:
                h.update(f.encode() + b'\0' + fh.read())
        cache[key] = h.hexdigest()
    return cache[key]


def entry_hash(e):
    code = _code_hash(CODE.get(e['recipe'], PICTURE_CODE))
    blob = json.dumps([e['name'], e['recipe'], e['params'], code], sort_keys=True, default=str)
    return hashlib.sha256(blob.encode()).hexdigest()


def _make(args):
    e, out = args
    from lumi.recipes import RECIPES
    data = RECIPES[e['recipe']](e['name'], e['params'])
    path = os.path.join(out, e['name'])
    tmp = path + '.part'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)
    return e['name']


SIZE_TABLE = 'picture-sizes.txt'


def write_size_table(out, entries):
    """The pictures' pixel sizes, "<width> <height> <name>" a line: the engine draws a missing
    picture as a placeholder of its size, so that its control can still be touched."""
    lines = ['%d %d %s\n' % (e['params']['size'][0], e['params']['size'][1], e['name'])
             for e in sorted(entries, key=lambda e: e['name'])
             if e['name'].endswith('.png') and 'size' in e['params']]
    path = os.path.join(out, SIZE_TABLE)
    with open(path + '.part', 'w') as f:
        f.writelines(lines)
    os.replace(path + '.part', path)


def generate(out, jobs, quiet=False):
    os.makedirs(out, exist_ok=True)
    entries = manifest.expand()
    state_path = os.path.join(out, STATE)
    try:
        with open(state_path) as f:
            state = json.load(f)
    except (OSError, ValueError):
        state = {}
    wanted = {e['name']: entry_hash(e) for e in entries}
    todo = [e for e in entries
            if state.get(e['name']) != wanted[e['name']]
            or not os.path.exists(os.path.join(out, e['name']))]
    for stale in sorted(set(state) - set(wanted)):
        try:
            os.remove(os.path.join(out, stale))
        except OSError:
            pass
    start = time.time()
    done = 0
    if todo:
        # Slow recipes first so the pool stays busy until the end.
        todo.sort(key=lambda e: (e['kind'] != 'mp3', e['name']))
        with multiprocessing.Pool(jobs) as pool:
            for name in pool.imap_unordered(_make, [(e, out) for e in todo], chunksize=2):
                done += 1
                state[name] = wanted[name]
                if not quiet and (done % 50 == 0 or done == len(todo)):
                    print('assets: %4d/%d generated (%.1f s)' % (done, len(todo),
                                                                time.time() - start), flush=True)
    write_size_table(out, entries)
    state = {k: v for k, v in state.items() if k in wanted}
    with open(state_path + '.part', 'w') as f:
        json.dump(state, f, indent=0, sort_keys=True)
    os.replace(state_path + '.part', state_path)
    if not quiet:
        print('assets: %d files, %d regenerated in %.1f s -> %s' % (len(entries), len(todo),
                                                                   time.time() - start, out))
    return [e['name'] for e in todo]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--out', required=True, help='output folder (flat)')
    ap.add_argument('--jobs', type=int, default=len(os.sched_getaffinity(0)) or 2)
    ap.add_argument('--stamp', help='file to touch when done')
    ap.add_argument('--sheets', help='folder for contact sheets')
    ap.add_argument('--docs', help='also write small review sheets into this folder')
    ap.add_argument('--tattoo-table', help='write the tattoo check-point table here')
    a = ap.parse_args()
    changed = generate(a.out, a.jobs)
    if a.sheets:
        from lumi import contact
        contact.sheets(a.out, a.sheets, changed, docs=a.docs)
    if a.tattoo_table:
        from lumi import tattoo
        with open(a.tattoo_table, 'w') as f:
            f.write(tattoo.table_json())
    if a.stamp:
        with open(a.stamp, 'w') as f:
            f.write('ok\n')


if __name__ == '__main__':
    main()
