#!/usr/bin/python3
"""Runs the make-up walkthrough headless and checks its trace against the scene's timings.

usage: check_makeup_walkthrough.py LUMISETTE SCRIPT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from tracecheck import FRAME, problems, check, run  # noqa: E402


APPRECIATION = {'AMAZING .mp3', 'BEAUTIFUL .mp3', 'NICE 1.mp3', 'PERFECT.mp3', 'WOW .mp3',
                'WONDERFUL .mp3'}


def main():
    exe, script = sys.argv[1], sys.argv[2]
    events = run(exe, script)
    scenes = [(e['t'], e['name']) for e in events if e['kind'] == 'scene']
    entered = [t for t, n in scenes if n == 'SimpleCharacterMakeUp']
    check(len(entered) == 1, 'make-up entered %d times: %s' % (len(entered), scenes))
    if not entered:
        return
    t0 = entered[0]
    # The tile tap at 11.5 s leads there 0.7 s later.
    check(abs(t0 - 12.2) <= 2 * FRAME, 'make-up entered at %.3f s, expected 12.2 s' % t0)
    after = [(t, n) for t, n in scenes if t > t0]
    check(after and after[0][1] == 'Level_Screen', 'after make-up: %s' % after)
    left = after[0][0] if after else 1e9
    inside = [e for e in events if t0 - 1e-6 <= e['t'] < left]
    effects = [(e['t'], e['file']) for e in inside if e['kind'] == 'effect']
    files = [f for _, f in effects]

    check(any(e['kind'] == 'screen' and e['name'] == 'Lumisette : SimpleCharacterMakeUp'
              for e in inside), 'screen name not reported')
    entry = [t for t, f in effects if f == 'i need to do some  make up to look differnt.mp3']
    check(len(entry) == 1 and abs(entry[0] - t0) < FRAME / 4, 'entry voice at %s' % entry)

    # Six real picks, none of them during the 4 s lock; a chime each.
    picks = [t for t, f in effects if f == 'Tool Complete 2.mp3']
    check(len(picks) == 6, 'picks heard at %s, expected 6' % picks)
    check(all(t >= t0 + 4.0 for t in picks), 'a pick inside the entry lock: %s' % picks)
    # Every pick counts twice towards the voice: at most one voice per two picks.
    voices = [f for f in files if f in APPRECIATION]
    check(1 <= len(voices) <= 3, 'appreciation voices %s' % voices)
    check('select the eye lenses.mp3' in files, 'no eye-lens prompt')
    check('choose a good eye brows.mp3' in files, 'no eyebrow prompt')
    check(sum(f in ('SELECT THE EAR RINGS .mp3', 'choose the ear rings.mp3') for f in files) == 1,
          'earring prompt not spoken once')
    turns = [t for t, f in effects if f == 'Panel Entry.mp3']
    check(len(turns) == 4, 'page turns heard at %s, expected 4' % turns)

    ads = [e['t'] for e in events if e['kind'] == 'host' and e['method'] == 'showInterstitialAd']
    check(len(ads) == 1 and abs(ads[0] - 26.0) <= 2 * FRAME, 'advertisement at %s' % ads)
    check(left - 26.0 <= 0.1 + 4 * FRAME, 'selection screen at %.3f s after home at 26.0 s' % left)


main()
if problems:
    sys.exit('\n'.join(problems))
print('make-up walkthrough: ok')
