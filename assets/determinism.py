#!/usr/bin/python3
"""Makes one file of every recipe (and every sound) again in a scratch folder and
compares it byte for byte with the generated set: the same inputs must give the same
bytes."""
import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402
from lumi.recipes import RECIPES  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--assets', required=True)
    a = ap.parse_args()
    seen, sample = set(), []
    for e in manifest.expand():
        if e['recipe'] not in seen or e['kind'] == 'mp3':
            seen.add(e['recipe'])
            sample.append(e)
    bad = []
    for e in sample:
        with open(os.path.join(a.assets, e['name']), 'rb') as f:
            if RECIPES[e['recipe']](e['name'], e['params']) != f.read():
                bad.append(e['name'])
    for name in bad:
        print('determinism: "%s" came out different the second time' % name)
    print('determinism: %d files remade, %d differ' % (len(sample), len(bad)))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
