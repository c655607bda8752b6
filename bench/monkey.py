#!/usr/bin/python3
"""The monkey at length (not part of the tests): random play from launch for many seeds, in
parallel, and a table of game-seconds, events, scenes reached and failures per seed.

    bench/monkey.py LUMISETTE [--seeds 1-16] [--seconds 600] [--jobs N]

Build the asan or debug preset's lumisette to have the per-frame invariants checked; a
failing seed keeps its record (monkey-SEED.txt in the working directory) to replay."""
import argparse
import concurrent.futures
import os
import re
import subprocess
import tempfile

ACTIVITIES = ['HandMehndi', 'HandOrnaments', 'LegMehendi', 'LegOranaments', 'StickerView',
              'SimpleCharacterMakeUp', 'SimpleCharacterDressUp', 'SimpleCharacterSpa', 'cameraView']
SUMMARY = re.compile(r'monkey: ([\d.]+) game-seconds, (\d+) events, (\d+) scenes, (\d+) failures; '
                     r'scenes:(.*)')


def run(exe, seed, seconds):
    with tempfile.TemporaryDirectory() as tmp:
        record = os.path.join(tmp, 'record.txt')
        done = subprocess.run([exe, '--headless', '--monkey', '%d:%g' % (seed, seconds),
                               '--data', os.path.join(tmp, 'data'), '--album', os.path.join(tmp, 'album'),
                               '--record', record],
                              capture_output=True, text=True)
        m = SUMMARY.search(done.stderr)
        failures = [line for line in done.stderr.splitlines() if 'monkey: at ' in line]
        if done.returncode != 0 or not m:
            with open(record) if os.path.exists(record) else open(os.devnull) as src, \
                    open('monkey-%d.txt' % seed, 'w') as dst:
                dst.write(src.read())
        if not m:
            return seed, 0.0, 0, set(), ['exit %d: %s' % (done.returncode, done.stderr[-400:])]
        return seed, float(m.group(1)), int(m.group(2)), set(m.group(5).split()), failures


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('exe')
    ap.add_argument('--seeds', default='1-16')
    ap.add_argument('--seconds', type=float, default=600)
    ap.add_argument('--jobs', type=int, default=os.cpu_count())
    a = ap.parse_args()
    lo, _, hi = a.seeds.partition('-')
    seeds = range(int(lo), int(hi or lo) + 1)
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda s: run(a.exe, s, a.seconds), seeds))
    print('| seed | game-seconds | events | scenes | failures |')
    print('|---|---|---|---|---|')
    reached = set()
    for seed, game, events, scenes, failures in results:
        reached |= scenes
        print('| %d | %.0f | %d | %d | %d |' % (seed, game, events, len(scenes), len(failures)))
    total = sum(r[1] for r in results), sum(r[2] for r in results), sum(len(r[4]) for r in results)
    print('\n%d seeds: %.0f game-seconds, %d events, %d failures' % (len(results), *total))
    print('activities reached: %s' % ', '.join(x for x in ACTIVITIES if x in reached))
    print('activities not reached: %s' % (', '.join(x for x in ACTIVITIES if x not in reached)
                                         or 'none'))
    for seed, _, _, _, failures in results:
        for f in failures:
            print('seed %d: %s' % (seed, f))
    return 1 if total[2] else 0


if __name__ == '__main__':
    raise SystemExit(main())
