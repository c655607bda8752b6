#!/usr/bin/python3
"""Runs one monkey seed and checks that it ran clean and reached the scenes named.

    check_monkey.py LUMISETTE SEED:SECONDS DATA-DIR [SCENE ...]

The scenes come from the monkey's closing line (which also names the glitter sticker, a
layer over its scene)."""
import re
import subprocess
import sys


def main():
    exe, monkey, data, *wanted = sys.argv[1:]
    done = subprocess.run([exe, '--headless', '--monkey', monkey, '--data', data],
                          capture_output=True, text=True)
    sys.stderr.write(done.stderr)
    m = re.search(r'monkey: .* scenes:(.*)', done.stderr)
    if done.returncode != 0 or not m:
        print('the run failed (exit %d)' % done.returncode)
        return 1
    missing = [s for s in wanted if s not in m.group(1).split()]
    if missing:
        print('not reached: %s' % ' '.join(missing))
        return 1
    return 0


if __name__ == '__main__':
    raise SystemExit(main())
