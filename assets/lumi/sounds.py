"""Voice-overs (Festival's HTS voice), effects and music (sox), levelled against each other and
encoded to MP3 by lame.

Every tool runs with fixed settings and sox in repeatable mode (-R), so the same recipe gives
the same bytes."""
import os
import subprocess
import tempfile

# Levels as sox's "RMS lev dB" over the whole file: voices loudest, effects below, music below
# both. The correction after encoding keeps peaks at or under PEAK_DB.
LEVEL_DB = {'voice': -21.0, 'sfx': -26.0, 'music': -30.0}
PEAK_DB = -1.0
# Above this a limiter presses the peaks down (MP3 coding lifts some by a decibel). It
# rarely acts: pressing a voice's peaks made the recogniser mishear more lines.
LIMIT_DB = -2.0

# Sample rate and constant bitrate per family: the lowest that keep the lines as intelligible
# to the recogniser as at 96 kbit/s and the effects and music clean (assets/README.md).
RATE = {'voice': '16000', 'sfx': '22050', 'music': '22050'}
KBPS = {'voice': '32', 'sfx': '40', 'music': '40'}
# sox's pluck wants 44.1 kHz or more: effects and music are made there and resampled.
SYNTH_RATE = '44100'

# Warmth: the boxiness taken out, a little body added (it also helped the recogniser).
VOICE_SHAPE = ['highpass', '90', 'equalizer', '300', '1.2q', '-1.5', 'bass', '+2', '180']


def _lame(family):
    return ['lame', '--quiet', '-m', 'm', '-b', KBPS[family], '--cbr', '-q', '2',
            '--noreplaygain']


def _run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def stats(path):
    """sox's whole-file figures: {'rms': RMS lev dB, 'peak': Pk lev dB, 'rms_pk': loudest
    50 ms window's RMS dB}."""
    err = _run(['sox', path, '-n', 'stats']).stderr.decode()
    keys = {'RMS lev dB': 'rms', 'Pk lev dB': 'peak', 'RMS Pk dB': 'rms_pk'}
    out = {}
    for line in err.splitlines():
        for k, v in keys.items():
            if line.startswith(k):
                out[v] = float(line[len(k):].split()[0])
    return out


def finish(src, tmp, family):
    """The MP3 of `src` at its family's rate, bitrate and RMS. Where the gain would push the
    peak over PEAK_DB a limiter takes the peaks down first. The level is measured on the
    decoded MP3 (its encoder delay and the coding change the RMS of short files) and the
    gain corrected once."""
    wav = os.path.join(tmp, 'level.wav')
    _run(['sox', '-R', src, '-r', RATE[family], wav])
    s = stats(wav)
    gain = LEVEL_DB[family] - s['rms']
    if s['peak'] + gain > LIMIT_DB:
        # The gain and a limiter in one step (a gain alone would clip): unchanged below the
        # ceiling, peaks above it pressed into the last 1.5 dB. Fast attack, a look-ahead as
        # long, soft knee.
        limited = os.path.join(tmp, 'limited.wav')
        knee_in = LIMIT_DB - gain
        _run(['sox', '-R', wav, limited, 'compand', '0.002,0.08',
              '3:-90,%.2f,%.2f,%.2f,0,%.2f' % (-90 + gain, knee_in, LIMIT_DB, LIMIT_DB + 1.5),
              '0', '-90', '0.002'])
        wav, gain = limited, LEVEL_DB[family] - stats(limited)['rms']
    out = os.path.join(tmp, 'out.wav')
    mp3 = os.path.join(tmp, 'out.mp3')
    for take in range(2):
        _run(['sox', '-R', wav, out, 'gain', '%.2f' % gain])
        _run(_lame(family) + [out, mp3])
        if take == 0:
            got = stats(mp3)
            gain += min(LEVEL_DB[family] - got['rms'], PEAK_DB - got['peak'])
    with open(mp3, 'rb') as f:
        return f.read()


def _scheme_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def festival_script(text, lexicon, wav, speed):
    """The Festival program that says `text` into `wav` at `speed` times the voice's own
    pace. (SayText would try to play the sound and fails without a sound device.)"""
    lines = ['(voice_cmu_us_slt_arctic_hts)']
    for word, syllables in sorted(lexicon.items()):
        sy = ' '.join('((%s) %d)' % (' '.join(ph), stress) for ph, stress in syllables)
        lines.append("(lex.add.entry '(%s nil (%s)))" % (_scheme_string(word), sy))
    lines.append("(set! hts_engine_params (append hts_engine_params '((\"-r\" %g))))" % speed)
    lines.append('(set! utt (SynthText %s))' % _scheme_string(text))
    lines.append("(utt.save.wave utt %s 'riff)" % _scheme_string(wav))
    return '\n'.join(lines) + '\n'


def voice(name, p):
    text = p.get('text')
    if not text:
        raise ValueError('voice "%s" has no spoken text: add its row to lumi/spoken.py' % name)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, 'raw.wav')
        _run(['festival', '--pipe'],
             input=festival_script(text, p['lexicon'], raw, p['speed']).encode())
        if not os.path.isfile(raw):
            raise RuntimeError('festival said nothing for "%s"' % name)
        shaped = os.path.join(tmp, 'shaped.wav')
        _run(['sox', '-R', raw, '-c', '1', shaped] + VOICE_SHAPE
             + ['pad', '0.05', '0.15', 'fade', 'q', '0.01', '-0', '0.05'])
        return finish(shaped, tmp, 'voice')


# Effects: sox synth recipes. `ch` voices are mixed down to one channel.
def _fx_args(fx, variant):
    notes = {2: ('E6', 'G6', 'B6', 'E7'), 3: ('C6', 'E6', 'G6', 'C7'),
             4: ('D6', 'F#6', 'A6', 'D7'), 5: ('G5', 'B5', 'D6', 'G6'),
             1: ('A5', 'C#6', 'E6', 'A6')}
    if fx == 'click':
        return 1, ['synth', '0.07', 'sine', '1400-700', 'fade', 'q', '0.002', '0.07', '0.05',
                   'vol', '0.8']
    if fx == 'tap':
        return 1, ['synth', '0.09', 'pluck', 'A5', 'fade', 'q', '0', '0.09', '0.06']
    if fx in ('chime_small', 'sparkle', 'twinkle'):
        n = notes[variant or 2] if fx != 'twinkle' else ('B6', 'E7', 'G#7', 'B7')
        return 4, ['synth', '1.0', 'pluck', n[0], 'pluck', n[1], 'pluck', n[2], 'pluck', n[3],
                   'delay', '0', '0.06', '0.12', '0.18', 'reverb', '40', 'fade', 'q', '0', '1.0',
                   '0.5']
    if fx == 'chime_big':
        return 4, ['synth', '1.8', 'pluck', 'C5', 'pluck', 'E5', 'pluck', 'G5', 'pluck', 'C6',
                   'delay', '0', '0.12', '0.24', '0.36', 'reverb', '60', 'fade', 'q', '0', '1.8',
                   '0.8']
    if fx == 'fanfare':
        return 3, ['synth', '1.2', 'triangle', 'G5', 'triangle', 'B5', 'triangle', 'D6',
                   'delay', '0', '0.1', '0.2', 'tremolo', '8', '30', 'fade', 'q', '0.01', '1.2',
                   '0.6', 'vol', '0.6']
    if fx == 'whoosh':
        return 1, ['synth', '0.5', 'pinknoise', 'band', '-n', '1200', '1500', 'fade', 'h',
                   '0.2', '0.5', '0.3', 'vol', '0.8']
    if fx == 'whoosh_chime':
        return 3, ['synth', '1.4', 'pinknoise', 'pluck', 'E6', 'pluck', 'B6', 'delay', '0',
                   '0.35', '0.45', 'fade', 'q', '0.05', '1.4', '0.7', 'vol', '0.7']
    if fx == 'swish':
        return 1, ['synth', '0.3', 'brownnoise', 'highpass', '800', 'fade', 'h', '0.1', '0.3',
                   '0.18']
    if fx == 'put':
        return 1, ['synth', '0.15', 'sine', '300-120', 'fade', 'q', '0', '0.15', '0.1']
    if fx == 'pop_up':
        return 1, ['synth', '0.2', 'sine', '400-1200', 'fade', 'q', '0', '0.2', '0.08']
    if fx == 'pop_down':
        return 1, ['synth', '0.2', 'sine', '1200-400', 'fade', 'q', '0', '0.2', '0.08']
    if fx == 'shutter':
        return 2, ['synth', '0.25', 'whitenoise', 'square', '80', 'delay', '0', '0.08',
                   'highpass', '1500', 'fade', 'q', '0', '0.25', '0.12', 'vol', '0.7']
    if fx == 'squish':
        return 1, ['synth', '1.0', 'brownnoise', 'lowpass', '900', 'tremolo', '5', '80', 'fade',
                   'q', '0.05', '1.0', '0.3', 'vol', '0.8']
    if fx == 'rub':
        return 1, ['synth', '0.7', 'pinknoise', 'bandpass', '2500', '2000', 'tremolo', '9', '90',
                   'fade', 'q', '0.05', '0.7', '0.2']
    if fx == 'pluck':
        return 1, ['synth', '0.18', 'sine', '900-200', 'fade', 'q', '0', '0.18', '0.12']
    if fx == 'pluck_high':
        return 1, ['synth', '0.12', 'pluck', 'E7', 'fade', 'q', '0', '0.12', '0.08']
    if fx == 'pick':
        return 1, ['synth', '0.2', 'sine', '500-900', 'fade', 'q', '0', '0.2', '0.1']
    if fx in ('shimmer', 'powder'):
        lo = '3000' if fx == 'shimmer' else '1500'
        return 1, ['synth', '3.2', 'pinknoise', 'bandpass', lo, '1500', 'tremolo', '3', '60',
                   'fade', 'q', '0.2', '3.2', '0.6', 'vol', '0.6']
    raise KeyError(fx)


# Loops: whole tremolo cycles and fades at both ends, so a repeat is smooth.
LOOPS = {
    'shower_loop': (1, ['synth', '4.0', 'pinknoise', 'highpass', '600', 'lowpass', '7000',
                        'tremolo', '2', '15', 'fade', 'q', '0.3', '4.0', '0.3', 'vol', '0.7']),
    'steam_loop': (1, ['synth', '4.0', 'brownnoise', 'bandpass', '1800', '1200', 'tremolo',
                       '1', '30', 'fade', 'q', '0.3', '4.0', '0.3', 'vol', '0.8']),
}


def _synth(ch, args, tmp):
    wav = os.path.join(tmp, 'fx.wav')
    _run(['sox', '-R', '-r', SYNTH_RATE, '-c', str(ch), '-n', '-c', '1', wav] + args)
    return wav


def sfx(name, p):
    fx = p['fx']
    with tempfile.TemporaryDirectory() as tmp:
        if fx in LOOPS:
            ch, args = LOOPS[fx]
        else:
            ch, args = _fx_args(fx, p.get('variant'))
        return finish(_synth(ch, args, tmp), tmp, 'sfx')


# Music: a gentle 8-bar loop in C major at 120 bpm (16 s), melody over soft chords.
MELODY = ['E5', 'G5', 'A5', 'G5', 'E5', 'D5', 'C5', 'D5', 'E5', 'G5', 'C6', 'B5', 'A5', 'G5',
          'E5', 'G5', 'F5', 'A5', 'C6', 'A5', 'G5', 'E5', 'D5', 'E5', 'C5', 'E5', 'G5', 'E5',
          'D5', 'B4', 'C5', 'C5']
CHORDS = [('C4', 'E4', 'G4'), ('A3', 'C4', 'E4'), ('F3', 'A3', 'C4'), ('G3', 'B3', 'D4'),
          ('C4', 'E4', 'G4'), ('A3', 'C4', 'E4'), ('F3', 'A3', 'C4'), ('G3', 'B3', 'D4')]


def music(name, p):
    beat = 0.5
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, note in enumerate(MELODY):
            f = os.path.join(tmp, 'm%02d.wav' % i)
            _run(['sox', '-R', '-r', SYNTH_RATE, '-c', '2', '-n', '-c', '1', f, 'synth', str(beat),
                  'pluck', note, 'sine', note, 'remix', '-', 'fade', 'q', '0.01', str(beat),
                  '0.2', 'vol', '0.5'])
            parts.append(f)
        mel = os.path.join(tmp, 'melody.wav')
        _run(['sox'] + parts + [mel])
        cparts = []
        for i, ch in enumerate(CHORDS):
            f = os.path.join(tmp, 'c%02d.wav' % i)
            _run(['sox', '-R', '-r', SYNTH_RATE, '-c', '3', '-n', '-c', '1', f, 'synth', '2.0',
                  'sine', ch[0], 'sine', ch[1], 'sine', ch[2], 'fade', 'q', '0.15', '2.0', '0.4',
                  'vol', '0.25'])
            cparts.append(f)
        chords = os.path.join(tmp, 'chords.wav')
        _run(['sox'] + cparts + [chords])
        mix = os.path.join(tmp, 'mix.wav')
        _run(['sox', '-m', mel, chords, mix, 'reverb', '30', 'trim', '0', '16', 'fade', 'q',
              '0.05', '16', '0.3'])
        return finish(mix, tmp, 'music')
