#!/usr/bin/python3
"""Runs the photo-shoot walkthrough headless and checks its trace against the scene's timings.

usage: check_photo_walkthrough.py LUMISETTE SCRIPT
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from tracecheck import FRAME, problems, check, near, once  # noqa: E402


PRAISE = {'GREAT .mp3', 'FANTASTIC .mp3', 'PERFECT .mp3', 'VERY NICE .mp3', 'SPLENDED .mp3',
          'COOL .mp3', 'I LOVE THIS .mp3', 'WOW .mp3'}


def run(exe, script):
    """The run's events, and whether the photo landed in the (relative) data directory."""
    with tempfile.TemporaryDirectory() as tmp:
        trace = tmp + '/trace.jsonl'
        done = subprocess.run([os.path.abspath(exe), '--headless', '--script',
                               os.path.abspath(script), '--trace', trace, '--data', 'data'],
                              capture_output=True, text=True, cwd=tmp)
        if done.returncode != 0:
            sys.exit('lumisette exited with %d:\n%s' % (done.returncode, done.stderr[-4000:]))
        photo = os.path.join(os.path.realpath(tmp), 'data', 'Image_Save.png')
        with open(trace) as f:
            return [json.loads(line) for line in f], photo, os.path.isfile(photo)


def main():
    events, photo, saved = run(sys.argv[1], sys.argv[2])
    scenes = [(e['t'], e['name']) for e in events if e['kind'] == 'scene']
    check([n for _, n in scenes] == ['SplashScreen', 'Main_Scren', 'Level_Screen', 'cameraView',
                                     'Level_Screen'], 'scene order: %s' % scenes)
    entered = [t for t, n in scenes if n == 'cameraView']
    if not entered:
        print('FAIL: the photo shoot never entered')
        return 1
    entered = entered[0]
    check(abs(entered - 11.5 - 0.7) <= FRAME + 1e-3,
          'the tile fades into the photo shoot 0.7 s after the tap: %.3f' % entered)
    inside = [e for e in events if e['t'] >= entered - 1e-6]
    effect = lambda f: [e['t'] for e in inside if e['kind'] == 'effect' and e['file'] == f]
    check(any(e['kind'] == 'screen' and e['name'] == 'Lumisette : cameraView' for e in inside),
          'screen "Lumisette : cameraView" not reported')
    once(effect('She wants a photoshoot2.mp3'), entered + 0.5, 'entry voice')

    # Inside the 9 s lock the camera tap at 15.0 s sets off nothing.
    locked = [e for e in inside if e['kind'] in ('effect', 'file') and abs(e['t'] - 15.0) < 0.5]
    check(not locked, 'a tap inside the entry lock answered: %s' % locked)

    clicks = effect('Other button.mp3')
    once(clicks, 21.5, 'background tap sound', frames=0)
    once(effect('PARTICLE 1.mp3'), 21.5 + FRAME, 'background burst chime')
    praise = [e['t'] for e in inside if e['kind'] == 'effect' and e['file'] in PRAISE]
    once(praise, 21.5, 'praise for the background', frames=0)
    check(len(praise) == 1, 'the effect tap 0.7 s later must not praise again: %s' % praise)
    sparkles = [e['t'] for e in inside if e['kind'] == 'effect' and
                e['file'] in ('Sparkle 1.mp3', 'Sparkle 2.mp3', 'Sparkle 3.mp3', 'Sparkle 4.mp3')]
    once(sparkles, 22.2, 'effect sparkle sound', frames=0)

    once(effect('camera click.mp3'), 23.0, 'camera click', frames=0)
    photos = [e['t'] for e in events if e['kind'] == 'file' and
              os.path.realpath(e['path']) == photo]
    # Encoded and written in the background while the frame after the tap runs, and told at the
    # start of the frame after that.
    check(len(photos) == 1 and near(photos, 23.0 + 2 * FRAME, 0),
          'one photo file "Image_Save.png" told two frames after the camera tap: %s' % photos)
    check(saved, 'the photo is not in the data directory: %s' % photo)

    once(clicks, 25.0, 'popup close sound', frames=0)
    once(clicks, 26.0, 'home tap sound', frames=0)
    check(len(clicks) == 3, 'three tap sounds, got %s' % clicks)
    ads = [e['t'] for e in inside if e['kind'] == 'host' and e['method'] == 'showInterstitialAd']
    check(len(ads) == 1 and near(ads, 26.5), 'one advertisement 0.5 s after home: %s' % ads)
    back = [t for t, n in scenes if n == 'Level_Screen' and t > entered]
    check(back and abs(back[0] - 26.6) <= FRAME + 1e-3,
          'selection screen 0.1 s after the advertisement: %s' % back)

    for p in problems:
        print('FAIL:', p)
    print('%d events, %d problems' % (len(events), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
