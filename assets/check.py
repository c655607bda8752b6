#!/usr/bin/python3
"""Checks the generated asset set against the manifest and against the game's code.

- every manifest row was generated (and parses, for plist and JSON files);
- no name the manifest lists as absent exists;
- every asset name that game code spells out (a string literal ending in .png, .mp3,
  .plist, .json or .atlas) exists; a literal with "%d" must be a manifest pattern, and
  every number of its range must exist;
- every voice file has a row in the spoken-text table, and every row is a voice file;
- a sound is off its family's level or peaks near full scale;
- the tattoo check-point table and the tattoo pictures agree.
Exit status 1 and one line per problem when anything is wrong."""
import argparse
import json
import os
import plistlib
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

EXTENSIONS = ('.png', '.mp3', '.plist', '.json', '.atlas')
SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx', '.c', '.h', '.hh', '.hpp', '.hxx', '.inl', '.mm')
CONVERSION = re.compile(r'%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXeEfFgGcspn%]')


def string_literals(text):
    """(line, value) of every string literal outside comments and character literals."""
    out = []
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            i += 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            line += text.count('\n', i, j)
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum()
                                                                       or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = ')' + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j
            out.append((line, text[i + m.end():j]))
            line += text.count('\n', i, j)
            i = j + len(end)
        elif c in '"\'':
            j = i + 1
            buf = []
            while j < n and text[j] != c and text[j] != '\n':
                if text[j] == '\\' and j + 1 < n:
                    nxt = text[j + 1]
                    buf.append({'n': '\n', 't': '\t', '"': '"', "'": "'", '\\': '\\'}.get(nxt, nxt))
                    j += 2
                else:
                    buf.append(text[j])
                    j += 1
            if c == '"':
                out.append((line, ''.join(buf)))
            i = j + 1
        else:
            i += 1
    return out


def game_references(game_dir):
    """(file, line, literal) for every asset-like literal in the game's sources."""
    refs = []
    if not os.path.isdir(game_dir):
        return refs
    for root, dirs, files in os.walk(game_dir):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, f)
            with open(path, encoding='utf-8', errors='replace') as fh:
                text = fh.read()
            for line, lit in string_literals(text):
                if lit.endswith(EXTENSIONS):
                    refs.append((os.path.relpath(path, game_dir), line, lit))
    return refs


def check_references(refs, exists, patterns, written=(), fragments=(), absent=()):
    """Problems with the names game code references. exists(name) tells whether a file of
    that name was generated; patterns maps "x%d.png" to its (lo, hi) range."""
    problems = []
    for path, line, lit in refs:
        where = '%s:%d' % (path, line)
        if lit in fragments or lit in written or lit in absent:
            continue
        convs = CONVERSION.findall(lit)
        if convs:
            if convs != ['%d']:
                problems.append('%s: "%s" uses a format the manifest cannot expand' % (where, lit))
            elif lit not in patterns:
                problems.append('%s: pattern "%s" has no range in the manifest' % (where, lit))
            else:
                lo, hi = patterns[lit]
                missing = [lit % k for k in range(lo, hi + 1) if not exists(lit % k)]
                if missing:
                    problems.append('%s: pattern "%s" over %d..%d lacks %s'
                                    % (where, lit, lo, hi, ', '.join(missing)))
        elif not exists(lit):
            problems.append('%s: "%s" is not in the asset set' % (where, lit))
    return problems


def check_set(asset_dir, entries, absent):
    problems = []
    for e in entries:
        path = os.path.join(asset_dir, e['name'])
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            problems.append('manifest row "%s" was not generated' % e['name'])
            continue
        try:
            if e['kind'] == 'plist':
                with open(path, 'rb') as f:
                    plistlib.load(f)
            elif e['kind'] == 'json':
                with open(path) as f:
                    json.load(f)
            elif e['kind'] == 'png':
                with open(path, 'rb') as f:
                    if f.read(8) != b'\x89PNG\r\n\x1a\n':
                        raise ValueError('not a PNG')
            elif e['kind'] == 'mp3':
                with open(path, 'rb') as f:
                    head = f.read(3)
                if head[:3] != b'ID3' and not (head[0] == 0xFF and head[1] & 0xE0 == 0xE0):
                    raise ValueError('not an MP3 stream')
        except Exception as ex:  # any parse failure is a broken asset
            problems.append('"%s" does not parse: %s' % (e['name'], ex))
    for name in absent:
        if name and os.path.exists(os.path.join(asset_dir, name)):
            problems.append('"%s" is listed as absent but exists' % name)
    return problems


def check_size_table(asset_dir, entries):
    """picture-sizes.txt lists every picture with the size of its PNG (the engine's placeholder
    for a lost picture takes that size)."""
    path = os.path.join(asset_dir, 'picture-sizes.txt')
    if not os.path.isfile(path):
        return ['picture-sizes.txt was not generated']
    table = {}
    with open(path) as f:
        for line in f:
            w, h, name = line.rstrip('\n').split(' ', 2)
            table[name] = (int(w), int(h))
    problems = []
    for e in entries:
        if e['kind'] != 'png':
            continue
        path = os.path.join(asset_dir, e['name'])
        if not os.path.isfile(path):
            continue  # check_set reports it
        with open(path, 'rb') as f:
            head = f.read(24)
        real = (int.from_bytes(head[16:20], 'big'), int.from_bytes(head[20:24], 'big'))
        if table.get(e['name']) != real:
            problems.append('picture-sizes.txt gives "%s" as %s, the picture is %dx%d'
                            % (e['name'], table.get(e['name']), real[0], real[1]))
    return problems


def check_layer_edges(asset_dir, entries):
    """A character layer is a crop of its model: content on the crop's edge means the crop
    is too small and cuts the item (unless the row says the layer runs off the window)."""
    import cairo
    problems = []
    for e in entries:
        if e['recipe'] not in ('layer', 'limb') or e['params'].get('bleed'):
            continue
        path = os.path.join(asset_dir, e['name'])
        if not os.path.isfile(path):
            continue
        img = cairo.ImageSurface.create_from_png(path)
        w, h, st = img.get_width(), img.get_height(), img.get_stride()
        d = img.get_data()
        edge = ([d[x * 4 + 3] for x in range(w)] + [d[(h - 1) * st + x * 4 + 3] for x in range(w)]
                + [d[y * st + 3] for y in range(h)] + [d[y * st + (w - 1) * 4 + 3] for y in range(h)])
        if max(edge) > 8:
            problems.append('"%s" is cut at its edge: the crop is too small' % e['name'])
    return problems


def check_distinct(asset_dir, entries):
    """Every number of a pattern shows its own content: no two files of a range are equal."""
    problems, seen = [], {}
    for e in entries:
        if not e.get('pattern'):
            continue
        path = os.path.join(asset_dir, e['name'])
        if not os.path.isfile(path):
            continue
        with open(path, 'rb') as f:
            key = (e['pattern'], f.read())
        if key in seen:
            problems.append('"%s" is the same file as "%s"' % (e['name'], seen[key]))
        seen.setdefault(key, e['name'])
    return problems


def check_spoken(entries, table):
    """Every voice file has its words in the spoken-text table, and every row of the table is
    a voice file."""
    voices = {e['name'] for e in entries if e['recipe'] == 'voice'}
    problems = ['voice "%s" has no spoken text in lumi/spoken.py' % v
                for v in sorted(voices) if not (table.get(v) or '').strip()]
    problems += ['spoken text "%s" is for no voice file' % k for k in sorted(set(table) - voices)]
    return problems


def sound_levels(asset_dir, entries):
    """Family -> [(name, sox figures)] of every generated sound."""
    from lumi import sounds
    out = {}
    for e in entries:
        path = os.path.join(asset_dir, e['name'])
        if e['kind'] == 'mp3' and e['recipe'] in sounds.LEVEL_DB and os.path.isfile(path):
            out.setdefault(e['recipe'], []).append((e['name'], sounds.stats(path)))
    return out


def check_levels(levels, targets, tolerance=1.0, ceiling=-0.5):
    """Each sound within `tolerance` dB of its family's RMS and no peak over `ceiling` dBFS
    (no clipping after decoding); the families' targets in the order voices, effects,
    music."""
    problems = []
    if not targets['voice'] > targets['sfx'] > targets['music']:
        problems.append('levels: voices must be louder than effects, effects than music')
    for family, rows in sorted(levels.items()):
        for name, st in rows:
            if abs(st['rms'] - targets[family]) > tolerance:
                problems.append('"%s" is at %.1f dB RMS, its family at %.1f' % (
                    name, st['rms'], targets[family]))
            if st['peak'] > ceiling:
                problems.append('"%s" peaks at %.1f dBFS' % (name, st['peak']))
    return problems


def level_table(levels):
    """The measured levels per family, as a Markdown table."""
    names = {'voice': 'voices', 'sfx': 'effects', 'music': 'music'}
    lines = ['| family | files | RMS dB (min / median / max) | loudest 50 ms, RMS dB (min / max) '
             '| peak dBFS (max) |', '|---|---|---|---|---|']
    for family in ('voice', 'sfx', 'music'):
        rows = levels.get(family, [])
        if not rows:
            continue
        rms = sorted(st['rms'] for _, st in rows)
        pk = [st['rms_pk'] for _, st in rows]
        lines.append('| %s | %d | %.1f / %.1f / %.1f | %.1f / %.1f | %.1f |' % (
            names[family], len(rows), rms[0], rms[len(rms) // 2], rms[-1], min(pk), max(pk),
            max(st['peak'] for _, st in rows)))
    return '\n'.join(lines)


def check_language_table(asset_dir):
    path = os.path.join(asset_dir, 'MultiLanguage.plist')
    if not os.path.isfile(path):
        return []
    with open(path, 'rb') as f:
        table = plistlib.load(f)
    problems = []
    for key, arr in table.items():
        if not isinstance(arr, list) or len(arr) < 55 or not all(isinstance(s, str) and s
                                                                 for s in arr):
            problems.append('language key "%s" needs 55 non-empty strings' % key)
    return problems


def check_tattoos(asset_dir):
    """The committed table matches the recipe, and every tattoo picture covers its points."""
    import cairo
    from lumi import tattoo
    problems = []
    with open(os.path.join(HERE, 'tattoo_points.json')) as f:
        committed = json.load(f)
    if committed != tattoo.table():
        problems.append('tattoo_points.json differs from lumi/tattoo.py; regenerate it')
    for n in range(1, 11):
        t = committed[str(n)]
        pts = t['points']
        if len(pts) != t['count']:
            problems.append('tattoo %d has %d points, wants %d' % (n, len(pts), t['count']))
        for x, y in pts:
            if not (t['x_range'][0] <= x <= t['x_range'][1]
                    and t['y_range'][0] <= y <= t['y_range'][1]):
                problems.append('tattoo %d point (%d, %d) is outside its range' % (n, x, y))
        for metal in ('Gold', 'Silver'):
            path = os.path.join(asset_dir, 'sticker%s%d.png' % (metal, n))
            if not os.path.isfile(path):
                continue
            img = cairo.ImageSurface.create_from_png(path)
            w, h, stride = img.get_width(), img.get_height(), img.get_stride()
            data = img.get_data()
            for x, y in pts:
                px, py = int(round(x - (397 - w / 2))), int(round((515 + h / 2) - y))
                if not (0 <= px < w and 0 <= py < h) or data[py * stride + px * 4 + 3] < 128:
                    problems.append('sticker%s%d.png does not cover check point (%d, %d)'
                                    % (metal, n, x, y))
    return problems


def check_skeleton(asset_dir):
    """skeleton.json refers only to bones, slots and regions that exist."""
    jpath = os.path.join(asset_dir, 'skeleton.json')
    apath = os.path.join(asset_dir, 'skeleton.atlas')
    if not (os.path.isfile(jpath) and os.path.isfile(apath)):
        return []
    problems = []
    with open(jpath) as f:
        sk = json.load(f)
    with open(apath) as f:
        lines = f.read().splitlines()
    page = lines[0].split(' ')
    if page[0] != 'page' or not os.path.isfile(os.path.join(asset_dir, page[1])):
        problems.append('skeleton.atlas names no existing page picture')
    regions = {}
    for ln in lines[1:]:
        kw, name, *nums = ln.split(' ')
        regions[name] = [int(v) for v in nums]
        x, y, w, h = regions[name]
        if kw != 'region' or x + w > int(page[2]) or y + h > int(page[3]):
            problems.append('skeleton.atlas region "%s" is malformed or off the page' % name)
    bones = set()
    for b in sk['bones']:
        if b['parent'] is not None and b['parent'] not in bones:
            problems.append('bone "%s" comes before its parent' % b['name'])
        bones.add(b['name'])
    slots = {s['name'] for s in sk['slots']}
    for s in sk['slots']:
        if s['bone'] not in bones:
            problems.append('slot "%s" follows a missing bone' % s['name'])
        if s['attachment'] is not None and s['attachment'] not in sk['attachments']:
            problems.append('slot "%s" shows a missing attachment' % s['name'])
    for name, a in sk['attachments'].items():
        if a['region'] not in regions:
            problems.append('attachment "%s" uses a missing region' % name)
    if 'Idle' not in sk['animations']:
        problems.append('skeleton has no "Idle" animation')
    for name, anim in sk['animations'].items():
        for kind, owners, targets in (('bones', bones, anim.get('bones', {})),
                                      ('slots', slots, anim.get('slots', {}))):
            for owner, timelines in targets.items():
                if owner not in owners:
                    problems.append('animation "%s" drives missing %s "%s"' % (name, kind, owner))
                for tl, keys in timelines.items():
                    times = [k['time'] for k in keys]
                    if times != sorted(times) or times[0] < 0 or times[-1] > anim['duration']:
                        problems.append('animation "%s" %s timeline of "%s" has bad times'
                                        % (name, tl, owner))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--assets', required=True)
    ap.add_argument('--game', required=True)
    ap.add_argument('--levels', action='store_true', help='print the sounds\' levels per family')
    a = ap.parse_args()
    import manifest
    entries = manifest.expand()
    problems = check_set(a.assets, entries, manifest.ABSENT)
    generated = {e['name'] for e in entries}

    def exists(name):
        return name in generated and os.path.isfile(os.path.join(a.assets, name))

    refs = game_references(a.game)
    problems += check_references(refs, exists, manifest.patterns(), manifest.WRITTEN,
                                 manifest.FRAGMENTS, manifest.ABSENT)
    from lumi import spoken
    problems += check_spoken(entries, spoken.SPOKEN)
    from lumi import sounds
    levels = sound_levels(a.assets, entries)
    problems += check_levels(levels, sounds.LEVEL_DB)
    if a.levels:
        print(level_table(levels))
    problems += check_language_table(a.assets)
    problems += check_layer_edges(a.assets, entries)
    problems += check_distinct(a.assets, entries)
    problems += check_tattoos(a.assets)
    problems += check_skeleton(a.assets)
    problems += check_size_table(a.assets, entries)
    for p in problems:
        print('assets_check: ' + p)
    print('assets_check: %d files, %d references in game code, %d problems'
          % (len(entries), len(refs), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
