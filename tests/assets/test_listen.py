"""The voice test's scoring: word errors as a listener would count them."""
import os
import sys
import unittest

sys.path.insert(0, os.environ.get('LUMISETTE_ASSETS_SRC',
                                  os.path.join(os.path.dirname(__file__), '..', '..', 'assets')))

import listen  # noqa: E402

# A small pronunciation table in the recogniser's format: word -> its pronunciations.
KNOWN = {w: {p} for w, p in {
    'choose': 'CH UW Z', 'a': 'AH', 'nice': 'N AY S', 'hairstyle': 'HH EH R S T AY L',
    'hair': 'HH EH R', 'style': 'S T AY L', 'wow': 'W AW', 'well': 'W EH L', 'eye': 'AY',
    'i': 'AY', 'mask': 'M AE S K', 'ask': 'AE S K', 'eyeshadow': 'AY SH AE D OW',
    'shadow': 'SH AE D OW', 'money': 'M AH N IY', 'sent': 'S EH N T', 'set': 'S EH T',
    'up': 'AH P', 'let': 'L EH T', 'me': 'M IY', 'it': 'IH T', 'is': 'IH Z', 'so': 'S OW',
    'shiny': 'SH AY N IY'}.items()}


class WordErrors(unittest.TestCase):
    def test_cases(self):
        cases = [  # spoken, heard, word error rate
            ('Choose a nice hairstyle.', 'choose a nice hairstyle', 0),
            ('Choose a nice hairstyle.', 'choose a nice hair style', 0),
            ('Select a beautiful eye shadow.', 'select a beautiful eyeshadow', 0),
            ('Wow, eye mask!', 'wow i mask', 0),
            ('Wow, eye mask!', 'well i ask', 2 / 3),
            ('Wow!', '', 1),
            ('Wow!', 'well well', 2),
            ('Choose a nice hairstyle.', 'choose nice hairstyle', 1 / 4),
            ("It's so shiny!", 'it is so shiny', 0),
            # A name the recogniser does not know stands for one to three words, no more.
            ('Lumisette!', 'money sent', 0),
            ('Lumisette!', 'let me set', 0),
            ('Lumisette!', 'let me set up', 1),
        ]
        for spoken, heard, want in cases:
            with self.subTest(spoken=spoken, heard=heard):
                self.assertAlmostEqual(listen.wer(spoken, heard, KNOWN), want)


@unittest.skipUnless(os.path.isfile(os.path.join(listen.MODEL, 'cmudict-en-us.dict')),
                     'needs pocketsphinx-en-us')
class Vocabulary(unittest.TestCase):
    def test_variants_are_one_word_with_all_its_pronunciations(self):
        v = listen.vocabulary()
        self.assertEqual(v['earrings'], {'IH R IH NG Z', 'IY R IH NG Z'})
        self.assertNotIn('earrings(2)', v)
        self.assertNotIn('lumisette', v)


if __name__ == '__main__':
    unittest.main()
