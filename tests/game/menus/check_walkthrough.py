#!/usr/bin/python3
"""Runs the menu walkthrough script headless and checks its trace against the menus' timings.

usage: check_walkthrough.py LUMISETTE SCRIPT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from tracecheck import FRAME, problems, check, run  # noqa: E402


def times(events, kind, **fields):
    return [e['t'] for e in events
            if e['kind'] == kind and all(e.get(k) == v for k, v in fields.items())]


def at(found, expected, what, frames=1):
    """Exactly one of `found` within `frames` frames of `expected`."""
    near = [t for t in found if abs(t - expected) <= frames * FRAME + 1e-6]
    check(len(near) == 1, '%s: expected once at %.3f s, found at %s' % (what, expected, found))


def none_at(found, when, what):
    check(all(abs(t - when) > 2 * FRAME for t in found), '%s: unexpected at %.3f s' % (what, when))


def main():
    events = run(sys.argv[1], sys.argv[2])

    scenes = [(e['t'], e['name']) for e in events if e['kind'] == 'scene']
    check([n for _, n in scenes] == ['SplashScreen', 'Main_Scren', 'Level_Screen', 'Main_Scren'],
          'scene order: %s' % scenes)
    if len(scenes) == 4:
        at([scenes[0][0]], 0.0, 'splash')
        at([scenes[1][0]], 1.0, 'main screen after the splash, no fade')
        at([scenes[2][0]], 6.5 + 2.0, 'selection screen 2.0 s after play')
        at([scenes[3][0]], 12.0, 'main screen when home starts its fade')
    screens = [e['name'] for e in events if e['kind'] == 'screen']
    check(screens == ['Lumisette : SplashScreen', 'Lumisette : Main_Scren',
                      'Lumisette : Level_Screen', 'Lumisette : Main_Scren'],
          'tracked screens: %s' % screens)

    effect = lambda f: times(events, 'effect', file=f)
    host = lambda m: times(events, 'host', method=m)

    # Main screen: title voice, music and host controls 1.5 s after entry, twice in the run.
    voice = effect('lumisette.mp3')
    check(len(voice) == 2, 'title voice twice: %s' % voice)
    at(voice, 1.0 + 1.5, 'title voice')
    at(voice, 12.0 + 1.5, 'title voice on the second main screen', frames=2)
    at(times(events, 'music', file='1 main music.mp3', loop=True), 2.5, 'menu music')
    at(host('showMore'), 2.5, 'showMore')
    at(host('mainScreenTrue'), 2.5, 'mainScreenTrue')
    check(host('getInstance') == [], 'no exit prompt')

    # The tap at 5.0 s falls in the entry block; the one at 6.5 s plays.
    sparkles = effect('Sparkle 2.mp3')
    check(sparkles and all(abs(t - 6.5) <= FRAME + 1e-6 for t in sparkles) and len(sparkles) == 1,
          'one play sparkle at 6.5 s: %s' % sparkles)
    at(effect('PARTICLE 1.mp3'), 6.5 + 0.2, 'play burst 0.2 s after the tap')
    at(host('hideMore'), 6.5, 'hideMore on play')
    check(host('showInterstitialAd') == [], 'no advertisement without the host flag')

    # Selection screen: touches wait until 10.5 s; next, next again (inactive on page 2),
    # previous, previous again (inactive on page 1), home.
    taps = effect('Other button.mp3')
    check(len(taps) == 3, 'three tap sounds (next, previous, home): %s' % taps)
    for when, what in ((11.0, 'next'), (11.5, 'previous'), (12.0, 'home')):
        at(taps, when, what + ' tap sound')
    for when, what in ((10.0, 'next before touches are on'), (11.25, 'inactive next'),
                       (11.75, 'inactive previous')):
        none_at(taps, when, what)
    page_turns = [t for t in times(events, 'host') if 11.0 - FRAME <= t <= 11.75 + FRAME]
    check(page_turns == [], 'page turns ask nothing of the host: %s' % page_turns)
    home = [e['method'] for e in events if e['kind'] == 'host' and abs(e['t'] - 12.0) <= FRAME]
    check(home[:1] == ['hideMore'], 'home hides the more-apps control first: %s' % home)

    for p in problems:
        print('FAIL:', p)
    print('%d events, %d problems' % (len(events), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
