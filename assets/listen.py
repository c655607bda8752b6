#!/usr/bin/python3
"""Listens to every voice line with an offline recogniser (pocketsphinx, US English model) and
scores what it heard against the line's spoken text: the word error rate per line and over
all, the worst ten printed. Fails when the mean over the lines is above --max-mean, any line
is above --max-line, or the title is not heard saying its own name.

A word the recogniser does not know (a name, "blusher") cannot come out as itself: it counts
as heard when one or two words stand in its place. The title's name is checked by its sounds
instead: among the name said right and its likely mispronunciations, the recogniser must pick
one said right.

--espeak scores the lines as the game made them before, with espeak-ng saying the file names."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402
from lumi import spoken  # noqa: E402

MODEL = '/usr/share/pocketsphinx/model/en-us'
# One-word lines the recogniser hears as another word whatever the delivery (paces 0.7 to
# 1.2, five tone shapes, respelt sounds, espeak-ng): held to one word heard for one, 100 %.
MISHEARD = {'COOL .mp3': 'heard as "girl"', 'WOW .mp3': 'heard as "well"'}
TITLE = 'lumisette.mp3'
# The title's name in the recogniser's phones: said right (as LEXICON has it, or with the
# middle vowel short), and the ways it goes wrong (espeak says "loo-MY-set").
NAME_RIGHT = {'lumisette': 'L UW M IH S EH T', 'lumeesette': 'L UW M IY S EH T'}
NAME_WRONG = {'lumysette': 'L UW M AY S EH T', 'lumyzette': 'L UW M AY Z EH T',
              'loomis': 'L UW M IH S', 'lumisseet': 'L UW M IH S IY T',
              'lemonsett': 'L EH M AH N S EH T', 'lamisette': 'L AE M IH S EH T'}


def vocabulary(path=os.path.join(MODEL, 'cmudict-en-us.dict')):
    """The recogniser's words, each with its set of pronunciations."""
    out = {}
    with open(path) as f:
        for line in f:
            word, _, phones = line.strip().partition(' ')
            if word:
                out.setdefault(word.split('(')[0], set()).add(phones.strip())
    return out


def errors(ref, hyp, known):
    """Fewest word substitutions, deletions and insertions turning `ref` into `hyp`. A word
    written as one or as two ("hairstyle", "hair style") is the same word either way, and so
    is a word that sounds the same ("eye", "i"). A reference word outside `known` (a dict of
    words to their pronunciations) matches one to three hypothesis words at no cost."""
    n, m = len(ref), len(hyp)
    d = [[n + m + 1] * (m + 1) for _ in range(n + 1)]
    d[0] = list(range(m + 1))
    for i in range(1, n + 1):
        w = ref[i - 1]
        for j in range(m + 1):
            best = d[i - 1][j] + 1
            if j:
                best = min(best, d[i][j - 1] + 1)
                same = (w == hyp[j - 1] or w not in known
                        or bool(known[w] & known.get(hyp[j - 1], set())))
                best = min(best, d[i - 1][j - 1] + (not same))
                if i > 1 and ref[i - 2] + w == hyp[j - 1]:
                    best = min(best, d[i - 2][j - 1])
            if j > 1 and (w not in known or hyp[j - 2] + hyp[j - 1] == w):
                best = min(best, d[i - 1][j - 2])
            if j > 2 and w not in known:
                best = min(best, d[i - 1][j - 3])
            d[i][j] = best
    return d[n][m]


# Written either way by a listener.
CONTRACTIONS = {"i'm": 'i am', "it's": 'it is', "she's": 'she is', "you're": 'you are'}


def _words(text):
    return ' '.join(CONTRACTIONS.get(w, w) for w in spoken.words(text)).split()


def wer(text, heard, known):
    ref, hyp = _words(text), _words(heard)
    return errors(ref, hyp, known) / max(len(ref), 1)


def _run(cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def _to_16k(mp3, wav):
    # The recogniser's model is 16 kHz; a little silence around the line lets it settle.
    _run(['sox', '-R', mp3, '-r', '16000', '-c', '1', '-b', '16', wav, 'pad', '0.3', '0.3'])


def transcribe(wav):
    """The words the recogniser hears in a 16 kHz WAV."""
    return _run(['pocketsphinx_continuous', '-infile', wav, '-hmm', os.path.join(MODEL, 'en-us'),
                 '-lm', os.path.join(MODEL, 'en-us.lm.bin'),
                 '-dict', os.path.join(MODEL, 'cmudict-en-us.dict'), '-logfn', os.devnull]).strip()


def heard_name(wav, tmp):
    """Which of the name's candidate sayings the recogniser picks for `wav`."""
    cands = dict(NAME_RIGHT, **NAME_WRONG)
    dic, gram = os.path.join(tmp, 'name.dict'), os.path.join(tmp, 'name.gram')
    with open(dic, 'w') as f:
        f.writelines('%s %s\n' % kv for kv in sorted(cands.items()))
    with open(gram, 'w') as f:
        f.write('#JSGF V1.0;\ngrammar name;\npublic <name> = %s;\n' % ' | '.join(sorted(cands)))
    return _run(['pocketsphinx_continuous', '-infile', wav, '-hmm', os.path.join(MODEL, 'en-us'),
                 '-jsgf', gram, '-dict', dic, '-logfn', os.devnull]).strip()


def espeak_line(name, wav):
    """The line as the game made it before: espeak-ng saying the file name."""
    text = re.sub(r'\s+', ' ', re.sub(r'\d$', '', name[:-4])).strip().lower()
    _run(['espeak-ng', '-v', 'en-us+f3', '-p', '70', '-s', '150', '-a', '160', '-w', wav, text])


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--assets', help='the generated set')
    ap.add_argument('--espeak', action='store_true', help='score espeak-ng saying the names')
    ap.add_argument('--jobs', type=int, default=len(os.sched_getaffinity(0)) or 2)
    ap.add_argument('--max-mean', type=float, default=0.35)
    ap.add_argument('--max-line', type=float, default=0.75)
    a = ap.parse_args()
    if not a.assets and not a.espeak:
        ap.error('give --assets or --espeak')
    voices = [e['name'] for e in manifest.expand() if e['recipe'] == 'voice']
    missing = [v for v in voices if not spoken.SPOKEN.get(v)]
    for v in missing:
        print('voices: "%s" has no spoken text' % v)
    voices = [v for v in voices if v not in missing]
    known = vocabulary()
    with tempfile.TemporaryDirectory() as tmp:
        wavs = {}

        def prepare(k_name):
            k, name = k_name
            mp3 = os.path.join(a.assets, name) if a.assets else os.path.join(tmp, '%d.wav' % k)
            if a.espeak:
                espeak_line(name, mp3)
            wav = os.path.join(tmp, '%d_16k.wav' % k)
            _to_16k(mp3, wav)
            return name, wav, transcribe(wav)

        # One recogniser per line, as many at once as there are cores.
        with ThreadPoolExecutor(a.jobs) as pool:
            done = list(pool.map(prepare, enumerate(voices)))
        wavs = {n: w for n, w, _ in done}
        heard = {n: h for n, _, h in done}
        name = heard_name(wavs[TITLE], tmp) if TITLE in wavs else None
    rates = {v: wer(spoken.SPOKEN[v], heard.get(v, ''), known) for v in voices}
    words = sum(len(spoken.words(spoken.SPOKEN[v])) for v in voices)
    errs = sum(rates[v] * len(spoken.words(spoken.SPOKEN[v])) for v in voices)
    mean = sum(rates.values()) / max(len(rates), 1)
    worst = sorted(voices, key=lambda v: (-rates[v], v))
    print('voices: worst lines (WER, spoken, heard):')
    for v in worst[:10]:
        print('  %4.0f %%  "%s"  ->  "%s"' % (100 * rates[v], spoken.SPOKEN[v], heard.get(v, '')))
    for v in voices:
        print('voices: %4.0f %%  %s' % (100 * rates[v], v))
    over = [v for v in voices if rates[v] > (1.0 if v in MISHEARD else a.max_line)]
    for v in voices:
        if v in MISHEARD:
            print('voices: "%s" is held to 100 %%: %s in every delivery tried' % (v, MISHEARD[v]))
    print('voices: %d lines, %d words; mean WER over lines %.1f %% (limit %.0f %%), over all '
          'words %.1f %%; %d lines over %.0f %%'
          % (len(voices), words, 100 * mean, 100 * a.max_mean, 100 * errs / max(words, 1),
             len(over), 100 * a.max_line))
    ok = not missing and mean <= a.max_mean and not over
    if name is not None:
        said = name in NAME_RIGHT
        print('voices: the title "%s" is heard as %s (%s)'
              % (TITLE, name or 'nothing', 'said right' if said else 'MISPRONOUNCED'))
        ok = ok and said
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
