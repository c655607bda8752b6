"""Voice-overs (espeak-ng), effects and music (sox), all encoded to MP3 by lame.

Every tool runs with fixed settings and sox in repeatable mode (-R), so the same recipe
gives the same bytes."""
import os
import re
import subprocess
import tempfile

RATE = '44100'
LAME = ['lame', '--quiet', '-m', 'm', '-b', '96', '--cbr', '-q', '2', '--noreplaygain']


def spoken_line(name):
    """The text of a voice-over: its file name without ".mp3" and a trailing digit."""
    text = name[:-4] if name.endswith('.mp3') else name
    text = re.sub(r'\d$', '', text)
    return re.sub(r'\s+', ' ', text).strip()


def _run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _encode(wav, tmp):
    out = os.path.join(tmp, 'out.mp3')
    _run(LAME + [wav, out])
    with open(out, 'rb') as f:
        return f.read()


def voice(name, p):
    # On a machine's first runs espeak-ng now and then speaks a line with slightly different
    # samples (seen on fresh installs, never reproduced after). The same inputs must give the
    # same bytes, so a line is spoken until two takes agree, and the agreed take is kept.
    takes = []
    for _ in range(5):
        take = _voice_take(name)
        if take in takes:
            return take
        takes.append(take)
    raise RuntimeError('espeak-ng gave a different take every time for ' + repr(name))


def _voice_take(name):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, 'raw.wav')
        wav = os.path.join(tmp, 'v.wav')
        # Lower case: espeak would spell out words in capitals letter by letter.
        text = spoken_line(name).lower()
        _run(['espeak-ng', '-v', 'en-us+f3', '-p', '70', '-s', '150', '-a', '160', '-w', raw,
              text])
        _run(['sox', '-R', raw, '-r', RATE, '-c', '1', wav, 'highpass', '120',
              'treble', '+3', 'norm', '-2', 'pad', '0.05', '0.1', 'fade', 'q', '0.01', '-0', '0.05'])
        return _encode(wav, tmp)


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
    _run(['sox', '-R', '-r', RATE, '-c', str(ch), '-n', '-c', '1', wav] + args + ['norm', '-3'])
    return wav


def sfx(name, p):
    fx = p['fx']
    with tempfile.TemporaryDirectory() as tmp:
        if fx in LOOPS:
            ch, args = LOOPS[fx]
        else:
            ch, args = _fx_args(fx, p.get('variant'))
        return _encode(_synth(ch, args, tmp), tmp)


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
            _run(['sox', '-R', '-r', RATE, '-c', '2', '-n', '-c', '1', f, 'synth', str(beat),
                  'pluck', note, 'sine', note, 'remix', '-', 'fade', 'q', '0.01', str(beat),
                  '0.2', 'vol', '0.5'])
            parts.append(f)
        mel = os.path.join(tmp, 'melody.wav')
        _run(['sox'] + parts + [mel])
        cparts = []
        for i, ch in enumerate(CHORDS):
            f = os.path.join(tmp, 'c%02d.wav' % i)
            _run(['sox', '-R', '-r', RATE, '-c', '3', '-n', '-c', '1', f, 'synth', '2.0',
                  'sine', ch[0], 'sine', ch[1], 'sine', ch[2], 'fade', 'q', '0.15', '2.0', '0.4',
                  'vol', '0.25'])
            cparts.append(f)
        chords = os.path.join(tmp, 'chords.wav')
        _run(['sox'] + cparts + [chords])
        mix = os.path.join(tmp, 'music.wav')
        _run(['sox', '-m', mel, chords, mix, 'reverb', '30', 'trim', '0', '16', 'fade', 'q',
              '0.05', '16', '0.3', 'norm', '-3'])
        return _encode(mix, tmp)
