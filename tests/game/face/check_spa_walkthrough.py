#!/usr/bin/python3
"""Runs the spa walkthrough headless from --start SimpleCharacterSpa and checks its trace: the
entry, every stage's completion feedback, the one celebration of the whole treatment and the
way home.

usage: check_spa_walkthrough.py LUMISETTE SCRIPT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from tracecheck import FRAME, problems, check, run  # noqa: E402

HOME_TAP = 67.1  # the script's home tap
ENTRY_VOICE = "IT'S TIME FOR THE SPA TREATMENT.mp3"


def main():
    exe, script = sys.argv[1], sys.argv[2]
    events = run(exe, script, ['--start', 'SimpleCharacterSpa'])
    scenes = [(e['t'], e['name']) for e in events if e['kind'] == 'scene']
    check([n for _, n in scenes[:2]] == ['SplashScreen', 'SimpleCharacterSpa'],
          'scenes at the start: %s' % scenes[:2])
    entered = [t for t, n in scenes if n == 'SimpleCharacterSpa']
    check(len(entered) == 1, 'spa entered %d times' % len(entered))
    if not entered:
        return
    t0 = entered[0]
    after = [(t, n) for t, n in scenes if t > t0]
    check(after and after[0][1] == 'Level_Screen', 'after the spa: %s' % after)
    left = after[0][0] if after else 1e9
    # The scene is made at the launch and enters in the first frame.
    inside = [e for e in events if t0 - FRAME - 1e-6 <= e['t'] < left]
    effects = [(e['t'], e['file']) for e in inside if e['kind'] == 'effect']

    def heard(f):
        return [t for t, g in effects if g == f]

    check(any(e['kind'] == 'screen' and e['name'] == 'Lumisette : SimpleCharacterSpa'
              for e in inside), 'screen name not reported')
    entry = heard(ENTRY_VOICE)
    check(len(entry) == 1 and abs(entry[0] - t0 - 1.0) <= FRAME, 'entry voice at %s' % entry)
    # Nothing answers a touch during the 4 s lock (the black strip's voice has no sound).
    early = [(t, f) for t, f in effects if t < t0 + 4.0 and f not in (ENTRY_VOICE, '')]
    check(not early, 'sounds inside the entry lock: %s' % early)

    # Three mask stages (mask on, rinsed, dried), three stage-3 tools, the cucumbers placed
    # and washed off, two shiner bottles: one chime each.
    chimes = heard('Tool Complete 2.mp3')
    check(len(chimes) == 3 * 3 + 3 + 2 + 2, 'tool-complete chimes: %d at %s' % (len(chimes), chimes))
    check(len(heard('COOL SHOWER .mp3')) == 2, 'COOL SHOWER for stages 1 and 4: %s'
          % heard('COOL SHOWER .mp3'))
    check(len(heard('FEELING FRESH .mp3')) == 1, 'FEELING FRESH for stage 2')
    check(len(heard('pimple remove.mp3')) == 11, 'pimples removed: %d' % len(heard('pimple remove.mp3')))
    plucks = heard('tweezer.mp3')
    check(len(plucks) == 10, 'hairs plucked: %d' % len(plucks))
    check(all(b - a >= 0.3 - FRAME / 4 for a, b in zip(plucks, plucks[1:])),
          'two hairs within 0.3 s: %s' % plucks)
    for line in ('MY EYE BROWS ARE IN SHAPE .mp3', "IT'S SO SHINY .mp3",
                 'WOW MY FACE IS GLOWING .mp3'):
        check(len(heard(line)) == 1, '%s heard %d times' % (line, len(heard(line))))
    # The brush's sound waits 1.02 s before it can play again: once per stroke of the
    # walkthrough's short strokes, never on every move.
    spreads = heard('Mask Spread.mp3')
    check(len(spreads) == 3 and all(b - a >= 1.02 - FRAME for a, b in zip(spreads, spreads[1:])),
          'Mask Spread.mp3 at %s' % spreads)
    arrows = heard('tap button.mp3')
    check(len(arrows) == 5 + 1, 'five stage arrows and home: %s' % arrows)

    # The whole treatment is celebrated once, with the last bottle.
    done = heard('I am looking so beautiful.mp3')
    check(len(done) == 1, 'completion voice at %s' % done)
    check(len(heard('particle.mp3')) == 1, 'completion sound not once')
    if done:
        check(done[0] >= heard('WOW MY FACE IS GLOWING .mp3')[-1] - 1e-6,
              'completed before the last bottle')

    ads = [e['t'] for e in events if e['kind'] == 'host' and e['method'] == 'showInterstitialAd']
    check(len(ads) == 1 and abs(ads[0] - HOME_TAP) <= 2 * FRAME, 'advertisement at %s' % ads)
    check(0 < left - HOME_TAP <= 0.1 + 4 * FRAME,
          'selection screen at %.3f s after home at %.1f s' % (left, HOME_TAP))

main()
if problems:
    sys.exit('\n'.join(problems))
print('spa walkthrough: ok')
