#!/usr/bin/python3
"""Runs the dress-up walkthrough headless and checks its trace against the scene's timings.

usage: check_dressup_walkthrough.py LUMISETTE SCRIPT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from tracecheck import FRAME, problems, check, run  # noqa: E402


APPRECIATION = {'AMAZING .mp3', 'BEAUTIFUL .mp3', 'NICE 1.mp3', 'PERFECT.mp3', 'WOW .mp3',
                'WONDERFUL .mp3'}
# Category button taps of the script, by time: the voice each one asks for (None: none) and
# whether it stops every effect first.
OPENINGS = {16.5: ('select beautiful neckless.mp3', True),
            19.5: ('SELECT THE EAR RINGS .mp3', True),
            23.5: ('choose the beautiful dress.mp3', False),
            27.0: (None, True),
            31.0: ('Choose some accesories.mp3', True)}
PICKS = [13.5, 18.0, 22.0, 25.0, 28.5, 32.5]
PAGINGS = [21.0, 30.0]  # the side panel, then the column
DONE, HOME = 34.0, 35.5


def at(events, t, kind=None):
    """Events of the frame of script time t (a quarter frame of slack for rounding)."""
    return [e for e in events if abs(e['t'] - t) <= FRAME / 4 and (kind is None or e['kind'] == kind)]


def effects(events, t):
    return [e['file'] for e in at(events, t, 'effect')]


def main():
    events = run(sys.argv[1], sys.argv[2])
    scenes = [(round(e['t'], 3), e['name']) for e in events if e['kind'] == 'scene']
    check([n for _, n in scenes] == ['SplashScreen', 'Main_Scren', 'Level_Screen',
                                     'SimpleCharacterDressUp', 'Level_Screen'],
          'scene order: %s' % scenes)
    entered = [t for t, n in scenes if n == 'SimpleCharacterDressUp']
    check(entered and abs(entered[0] - 11.5 - 0.7) <= FRAME + 1e-3,
          'the dress-up tile fades into the scene 0.7 s after the tap: %s' % entered)
    if not entered:
        return report(events)
    start = entered[0]
    check('Lumisette : SimpleCharacterDressUp' in [e['name'] for e in at(events, start, 'screen')],
          'screen name not reported on entry')
    check("It's time to dress up.mp3" in effects(events, start), 'no entry voice at %.3f' % start)

    for t in PICKS:
        got = effects(events, t)
        check(got.count('Sparkle 2.mp3') == 1, 'pick at %.1f: sparkle once, got %s' % (t, got))
    # The fourth real pick is the fourth idle appreciation call: one voice, then a quiet scene.
    voices = [e['file'] for e in events if e['kind'] == 'effect' and e['file'] in APPRECIATION
              and start < e['t'] < HOME]
    check(len(voices) == 1 and voices[0] in effects(events, PICKS[3]),
          'one appreciation voice, at the fourth pick: %s' % voices)

    for t, (voice, stops) in OPENINGS.items():
        got = effects(events, t)
        expected = ([voice] if voice else []) + ['Other button.mp3']
        check(got == expected, 'category tap at %.1f: %s, expected %s' % (t, got, expected))
        check(bool(at(events, t, 'stop_all_effects')) == stops,
              'category tap at %.1f: effects %sstopped' % (t, '' if stops else 'not '))
    check(effects(events, PAGINGS[0]) == ['Panel Entry.mp3'],
          'side panel paging: %s' % effects(events, PAGINGS[0]))
    check(effects(events, PAGINGS[1]) == ['Panel Entry.mp3', 'Other button.mp3'],
          'column paging: %s' % effects(events, PAGINGS[1]))
    # The slider drag stays with the slider: the scene hears nothing of it.
    check(not [e for e in events if 15.0 - 1e-3 <= e['t'] <= 15.6 and e['kind'] == 'effect'],
          'the slider drag made the scene answer')

    check(effects(events, DONE) == ['Other button.mp3', 'I am looking so beautiful.mp3',
                                    'particle.mp3'], 'done: %s' % effects(events, DONE))
    check(effects(events, HOME) == ['Other button.mp3'] and at(events, HOME, 'stop_all_effects'),
          'home: effects stopped, then the click: %s' % effects(events, HOME))
    ads = [e['t'] for e in events if e['kind'] == 'host' and e['method'] == 'showInterstitialAd']
    check(len(ads) == 1 and abs(ads[0] - HOME) <= FRAME / 4,
          'one advertisement, at home: %s' % ads)
    back = [t for t, n in scenes if n == 'Level_Screen' and t > start]
    check(back and abs(back[0] - HOME - 0.1) <= FRAME + 1e-3,
          'selection screen 0.1 s after home: %s' % back)
    return report(events)


def report(events):
    for p in problems:
        print('FAIL:', p)
    print('%d events, %d problems' % (len(events), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
