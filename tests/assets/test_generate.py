"""Incremental generation: a copy of the built set is regenerated in place."""
import json
import os
import shutil
import sys
import tempfile
import unittest

SRC = os.environ.get('LUMISETTE_ASSETS_SRC',
                     os.path.join(os.path.dirname(__file__), '..', '..', 'assets'))
sys.path.insert(0, SRC)

import generate  # noqa: E402

BUILT = os.environ.get('LUMISETTE_ASSET_DIR', '')


@unittest.skipUnless(os.path.isfile(os.path.join(BUILT, generate.STATE)),
                     'needs the generated set (LUMISETTE_ASSET_DIR)')
class Incremental(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.out = os.path.join(self.tmp, 'out')
        shutil.copytree(BUILT, self.out)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_only_what_changed_is_made_again(self):
        self.assertEqual(generate.generate(self.out, 2, quiet=True), [])

        os.remove(os.path.join(self.out, 'HMhand7.png'))
        state_path = os.path.join(self.out, generate.STATE)
        with open(state_path) as f:
            state = json.load(f)
        state['Sparkle 3.mp3'] = 'stale hash'
        state['Removed from the manifest.png'] = 'x'
        with open(state_path, 'w') as f:
            json.dump(state, f)
        with open(os.path.join(self.out, 'Removed from the manifest.png'), 'wb') as f:
            f.write(b'old')

        made = generate.generate(self.out, 2, quiet=True)
        self.assertEqual(sorted(made), ['HMhand7.png', 'Sparkle 3.mp3'])
        self.assertFalse(os.path.exists(os.path.join(self.out, 'Removed from the manifest.png')))
        with open(os.path.join(BUILT, 'HMhand7.png'), 'rb') as a, \
                open(os.path.join(self.out, 'HMhand7.png'), 'rb') as b:
            self.assertEqual(a.read(), b.read())
        self.assertEqual(generate.generate(self.out, 2, quiet=True), [])


if __name__ == '__main__':
    unittest.main()
