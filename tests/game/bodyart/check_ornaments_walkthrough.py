#!/usr/bin/python3
"""Runs the hand ornaments walkthrough headless and checks its trace against the scene's and
the sticker layer's timings.

usage: check_ornaments_walkthrough.py LUMISETTE SCRIPT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from tracecheck import FRAME, problems, check, run, near, once  # noqa: E402

APPRECIATION = {'GREAT .mp3', 'FANTASTIC .mp3', 'PERFECT .mp3', 'VERY NICE .mp3',
                'I LOVE THIS .mp3', 'WOW .mp3', 'TERRIFIC .mp3'}


def script_times(script, command):
    """(time, words) of every line of the script with `command`."""
    out = []
    with open(script) as f:
        for line in f:
            words = line.split()
            if len(words) > 1 and words[1] == command:
                out.append((float(words[0]), words[2:]))
    return out


def main():
    events = run(sys.argv[1], sys.argv[2])
    taps = [t for t, _ in script_times(sys.argv[2], 'tap')]
    # launch play, tile 3, ring category, ring 1, anklet category, anklet 2, tattoo category,
    # tattoo 1, done, home
    check(len(taps) == 10, 'ten taps in the script, found %d' % len(taps))
    if len(taps) != 10:
        return report(events)
    _, tile, rings, ring1, anklets, anklet2, tattoos, tattoo1, done, home = taps
    brush_down = script_times(sys.argv[2], 'down')[0][0]
    stencil = script_times(sys.argv[2], 'drag')[-1][0]

    scenes = [(e['t'], e['name']) for e in events if e['kind'] == 'scene']
    check([n for _, n in scenes] == ['SplashScreen', 'Main_Scren', 'Level_Screen',
                                     'HandOrnaments', 'Level_Screen'],
          'scene order: %s' % scenes)
    entered = [t for t, n in scenes if n == 'HandOrnaments']
    check(entered and abs(entered[0] - tile - 0.7) <= FRAME + 1e-3,
          'tile 3 fades into the hand ornaments 0.7 s after the tap: %s' % entered)
    if not entered:
        return report(events)
    entered = entered[0]
    inside = [e for e in events if e['t'] >= entered - 1e-6]
    effect = lambda f: [e['t'] for e in inside if e['kind'] == 'effect' and e['file'] == f]
    ids = lambda f: [e['id'] for e in inside if e['kind'] == 'effect' and e['file'] == f]
    stops = lambda i: [e['t'] for e in inside if e['kind'] == 'stop_effect' and e['id'] in i]
    screens = [(e['t'], e['name']) for e in inside if e['kind'] == 'screen']
    hosts = [(e['t'], e['method']) for e in inside if e['kind'] == 'host']

    check(('multitouchon' in [m for _, m in hosts]), 'multi-touch never switched on')
    check([n for _, n in screens][:2] == ['Lumisette : HandOrnaments', 'Lumisette : StickerView'],
          'screens: %s' % screens)

    # The scene: start voice at 1.0 s, stopped by the first category tap; the prompts.
    voice = 'Wearing ornaments on the special occasion is a trend2.mp3'
    once(effect(voice), entered + 1.0, 'start voice')
    check(near(stops(ids(voice)), rings, 0), 'the ring category does not stop the start voice')
    once(effect('Select a nice ring.mp3'), rings, 'ring prompt', frames=0)
    once(effect('Select a stylish anklet.mp3'), anklets, 'anklet prompt', frames=0)
    check(len(effect('Select a stylish anklet.mp3')) == 1,
          'the 9.2 s anklet prompt was not cancelled: %s' % effect('Select a stylish anklet.mp3'))
    appreciations = [e['t'] for e in inside if e['kind'] == 'effect' and e['file'] in APPRECIATION]
    chimes = effect('PARTICLE 1.mp3')
    for what, t in (('ring 1', ring1), ('anklet 2', anklet2)):
        once(effect('Other button.mp3'), t, '%s tap sound' % what, frames=0)
        once(appreciations, t, '%s appreciation' % what, frames=0)
        once(chimes, t + FRAME, '%s small burst' % what)
    once(effect('Choose your tattoo.mp3'), tattoos + 0.4, 'tattoo popup voice')

    # The sticker layer: its voice 1.0 s after the tattoo; the stencil snaps during its drag
    # (appreciation and burst), the shimmer prompt 0.5 s later; the brush, 22 distinct points
    # of tattoo 1, the compliment, a burst and an appreciation at once.
    once(effect('Apply the sticker on the hand.mp3'), tattoo1 + 1.0, 'sticker voice')
    snap = [t for t in appreciations if stencil <= t <= stencil + 0.5]
    check(len(snap) == 1, 'one appreciation as the stencil snaps: %s' % snap)
    if snap:
        once(effect('Choose your favourite shimmer.mp3'), snap[0] + 0.5, 'shimmer prompt')
        once(chimes, snap[0] + FRAME, 'stencil burst')
    once(effect('Apply it on the sticker.mp3'), brush_down, 'brush taken', frames=0)
    shimmer = effect('shimmer apply.mp3')
    check(len(shimmer) == 22, 'tattoo 1 completes with 22 points, shimmer %d times' % len(shimmer))
    compliment = effect('Well done! she likes your creativity, thank you so much.mp3')
    check(len(compliment) == 1 and shimmer and abs(compliment[0] - shimmer[-1]) < 1e-6,
          'the compliment comes with the last point: %s %s' % (compliment, shimmer[-1:]))
    if compliment:
        once(appreciations, compliment[0], 'completion appreciation', frames=0)
        once(chimes, compliment[0] + FRAME, 'completion burst')

    # Done: the tattoo on the hand completes the three categories: the large burst.
    once(effect('Other button.mp3'), done, 'done tap sound', frames=0)
    once(effect('particle 2.mp3'), done, 'celebration sound', frames=0)
    once(effect('particle.mp3'), done + FRAME, 'large burst')

    # Home: one advertisement, the voice stopped, 0.1 s later a 0.1 s fade to the selection.
    ads = [t for t, m in hosts if m == 'showInterstitialAd']
    check(len(ads) == 1 and near(ads, home, 0), 'one advertisement at home %.2f: %s' % (home, ads))
    check(near([e['t'] for e in inside if e['kind'] == 'stop_all_effects'], home, 0),
          'home stops every effect')
    after = [t for t, n in scenes if t > entered and n == 'Level_Screen']
    check(after and abs(after[0] - home - 0.1) <= FRAME + 1e-6,
          'selection screen 0.1 s after home: %s' % after)
    return report(events)


def report(events):
    for p in problems:
        print('FAIL:', p)
    print('%d events, %d problems' % (len(events), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
