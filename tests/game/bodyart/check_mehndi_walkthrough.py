#!/usr/bin/python3
"""Runs the mehndi walkthrough headless and checks its trace against the scenes' timings.

usage: check_mehndi_walkthrough.py LUMISETTE SCRIPT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from tracecheck import FRAME, problems, check, run, near, once  # noqa: E402


APPRECIATION = {'Amazing mehndi design.mp3', 'awesome design.mp3', 'pretty.mp3',
                'febulous design.mp3', 'beautiful.mp3', 'impressive design.mp3', 'impressive.mp3'}


def script_taps(script):
    """(time, x, y) of every tap of the script."""
    taps = []
    with open(script) as f:
        for line in f:
            words = line.split()
            if len(words) == 4 and words[1] == 'tap':
                taps.append((float(words[0]), float(words[2]), float(words[3])))
    return taps


def check_limb(events, taps, name, screen, voice, extra):
    scenes = [e['t'] for e in events if e['kind'] == 'scene' and e['name'] == name]
    check(scenes, '%s never entered' % name)
    if not scenes:
        return
    entered = scenes[0]
    left = min([e['t'] for e in events if e['kind'] == 'scene' and e['t'] > entered] or [1e9])
    inside = [e for e in events if entered - 1e-6 <= e['t'] < left]
    effect = lambda f: [e['t'] for e in inside if e['kind'] == 'effect' and e['file'] == f]
    check(any(e['kind'] == 'screen' and e['name'] == screen for e in inside),
          '%s: screen %s not reported' % (name, screen))

    # Touches off for 1.0 s; then the start voice, stopped by the first design and by home.
    once(effect(voice), entered + 1.0, '%s start voice' % name)
    voice_id = [e['id'] for e in inside if e['kind'] == 'effect' and e['file'] == voice]
    stops = [e['t'] for e in inside if e['kind'] == 'stop_effect' and e['id'] in voice_id]

    # The 20 design taps are the taps on the panel row 1.0 s after entry; the first row tap
    # after the panel was hidden is expected to do nothing.
    row = [t for t, x, y in taps if entered + 1.0 < t < left and abs(y - 172) < 1 and x < 700]
    hidden = [t for t, x, y in taps if entered + 1.0 < t < left and abs(y - 172) < 1 and
              x < 700][20:]
    designs = row[:20]
    check(len(designs) == 20, '%s: 20 design taps in the script, found %d' % (name, len(designs)))
    clicks = effect('Other button.mp3')
    chimes = effect('PARTICLE 1.mp3')
    for i, t in enumerate(designs, 1):
        once(clicks, t, '%s design %d tap sound' % (name, i), frames=0)
        voices = [e['file'] for e in inside if e['kind'] == 'effect' and abs(e['t'] - t) < FRAME / 4 and
                  e['file'] in APPRECIATION]
        check(len(voices) == 1, '%s design %d: one appreciation voice, got %s' % (name, i, voices))
        once(chimes, t + FRAME, '%s design %d small burst chime' % (name, i))
        once(stops, t, '%s design %d stops the start voice' % (name, i), frames=0)
    extra_times = effect('particle 2.mp3')
    expected_extra = (20 if extra else 0) + 1
    check(len(extra_times) == expected_extra,
          '%s: "particle 2.mp3" %d times, expected %d' % (name, len(extra_times), expected_extra))
    if designs:
        last = designs[-1]
        check(len(near(extra_times, last, 0)) == (2 if extra else 1),
              '%s: "particle 2.mp3" at the twentieth design %s' % (name, extra_times))
        once(effect('particle.mp3'), last + FRAME, '%s large burst after the twentieth' % name)
    for t in hidden:
        check(not near(clicks, t, 0), '%s: a tap on the hidden panel at %.2f s answered' % (name, t))

    # Page arrows, panel toggle (twice) and home each click once; only the arrows 0.8 s apart.
    others = [t for t, x, y in taps if entered + 1.0 < t < left and (x > 700 or y > 172 + 1)]
    for t in others:
        once(clicks, t, '%s control tap at %.2f s' % (name, t), frames=0)
    check(len(clicks) == 20 + len(others),
          '%s: %d tap sounds, expected %d' % (name, len(clicks), 20 + len(others)))

    # Home: one advertisement, the voice stopped, 0.1 s later a 0.1 s fade to the selection.
    home = others[-1] if others else 0
    ads = [e['t'] for e in inside if e['kind'] == 'host' and e['method'] == 'showInterstitialAd']
    check(ads and len(ads) == 1 and near(ads, home, 0),
          '%s: one advertisement at home %.2f s, got %s' % (name, home, ads))
    once(stops, home, '%s home stops the start voice' % name, frames=0)
    after = [e for e in events if e['kind'] == 'scene' and e['t'] >= left - 1e-6][:1]
    check(after and after[0]['name'] == 'Level_Screen' and abs(after[0]['t'] - home - 0.1) <=
          FRAME + 1e-6, '%s: selection screen 0.1 s after home: %s' % (name, after))


def main():
    events = run(sys.argv[1], sys.argv[2])
    taps = script_taps(sys.argv[2])

    scenes = [(round(e['t'], 3), e['name']) for e in events if e['kind'] == 'scene']
    # The last tile tap opens the leg again, so both returns landed on page 1.
    check([n for _, n in scenes] == ['SplashScreen', 'Main_Scren', 'Level_Screen', 'HandMehndi',
                                     'Level_Screen', 'LegMehendi', 'Level_Screen', 'LegMehendi'],
          'scene order: %s' % scenes)
    tile_taps = [t for t, x, y in taps if (x, y) in ((203, 692.8), (203, 354.4))]
    mehndi = [t for t, n in scenes if n in ('HandMehndi', 'LegMehendi')]
    check(len(tile_taps) == 3 and len(mehndi) == 3 and
          all(abs(m - t - 0.7) <= FRAME + 1e-3 for t, m in zip(tile_taps, mehndi)),
          'each tile fades into its scene 0.7 s after the tap: %s %s' % (tile_taps, mehndi))

    check_limb(events, taps, 'HandMehndi', 'Lumisette : HandMehendi',
               'She likes to do mehndi2.mp3', extra=False)
    check_limb(events, taps, 'LegMehendi', 'Lumisette : LegMehendi',
               'Today is very special day for her2.mp3', extra=True)

    for p in problems:
        print('FAIL:', p)
    print('%d events, %d problems' % (len(events), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
