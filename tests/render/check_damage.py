#!/usr/bin/env python3
"""Plays a scene script, or random taps, headless with GL, drawing each frame only where it
changed, and has the runner draw the frames checked whole beside it: they must be the same,
pixel for pixel but where llvmpipe's 8-bit path rounds a tile differently (within 3/255; the
runner says how many frames). A fade's frame is checked against its scene drawn whole with the
fade's black quad over it. The first frame that differs more is saved, kept and whole, in
the data directory.

  check_damage.py RUNNER --script SCRIPT      (the frames of the script's screenshots)
  check_damage.py RUNNER --fades SCRIPT       (every frame of the script: its fades among them)
  check_damage.py RUNNER --monkey SEED:SECONDS (every frame)
"""
import os
import re
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ('--script', '--fades', '--monkey'):
        print(__doc__)
        return 2
    runner, kind, what = sys.argv[1:]
    keep = os.environ.get('LUMISETTE_DAMAGE_DIR')
    work = keep or tempfile.mkdtemp(prefix='lumisette-damage-')
    data = os.path.join(work, 'data')
    os.makedirs(data, exist_ok=True)
    if kind in ('--script', '--fades'):
        # A line "# runner: ARGS" adds runner options (such as --start CLASS).
        extra = [w for line in open(what) if line.startswith('# runner:')
                 for w in line.split()[2:]]
        frames = 'screenshots' if kind == '--script' else 'frames'
        args = ['--script', os.path.abspath(what), '--check-damage', frames] + extra
    else:
        args = ['--monkey', what, '--check-damage', 'frames']
    r = subprocess.run([runner, '--headless', '--seed', '1', '--data', data,
                        '--album', os.path.join(work, 'album')] + args,
                       cwd=work, capture_output=True, text=True)
    both = re.search(r'(\d+) frames drawn both ways, ([^;]*); (.*)', r.stderr)
    if r.returncode != 0 or not both or both.group(2) != 'all the same':
        print(r.stderr[-4000:])
        print('FAIL: the frames drawn only where they changed are not those drawn whole'
              ' (kept in %s)' % work)
        return 1
    frames = int(both.group(1))
    if frames == 0:
        print('FAIL: no frame was checked')
        return 1
    fades = re.search(r"(\d+) fades' frames", both.group(3))
    if kind == '--fades' and (not fades or int(fades.group(1)) == 0):
        print('FAIL: no fade\'s frame was checked')
        return 1
    print('%s %s: %d frames drawn both ways, the same; %s' % (kind, what, frames, both.group(3)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
