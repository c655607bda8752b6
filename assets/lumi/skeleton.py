"""The glitter sparkle skeleton and its atlas (format: docs/skeleton-format.md)."""
import json

from .pic_extra import SKELETON_REGIONS

PAGE = 'skeleton.png'
PAGE_SIZE = (128, 64)


def _keys(*pairs):
    return [{'time': t, 'value': v} for t, v in pairs]


def data():
    bones = [
        {'name': 'root', 'parent': None, 'x': 0, 'y': 0, 'rotation': 0, 'scaleX': 1, 'scaleY': 1},
        {'name': 'core', 'parent': 'root', 'x': 0, 'y': 0, 'rotation': 0, 'scaleX': 0.8,
         'scaleY': 0.8},
        {'name': 'ray_a', 'parent': 'core', 'x': 0, 'y': 0, 'rotation': 45, 'scaleX': 1,
         'scaleY': 1.4},
        {'name': 'ray_b', 'parent': 'core', 'x': 0, 'y': 0, 'rotation': -45, 'scaleX': 1,
         'scaleY': 1.4},
        {'name': 'spark', 'parent': 'root', 'x': 14, 'y': 12, 'rotation': 0, 'scaleX': 1,
         'scaleY': 1},
    ]
    slots = [
        {'name': 'glow', 'bone': 'core', 'color': 'fff2b3c0', 'attachment': 'glow'},
        {'name': 'ray_a', 'bone': 'ray_a', 'color': 'ffffffb0', 'attachment': 'ray'},
        {'name': 'ray_b', 'bone': 'ray_b', 'color': 'ffffffb0', 'attachment': 'ray'},
        {'name': 'star', 'bone': 'core', 'color': 'ffffffff', 'attachment': 'sparkle'},
        {'name': 'dot', 'bone': 'spark', 'color': 'ffe6f5ff', 'attachment': 'dot'},
    ]
    attachments = {
        'glow': {'region': 'glow', 'x': 0, 'y': 0, 'width': 64, 'height': 64, 'rotation': 0},
        'ray': {'region': 'ray', 'x': 0, 'y': 0, 'width': 16, 'height': 48, 'rotation': 0},
        'sparkle': {'region': 'sparkle', 'x': 0, 'y': 0, 'width': 40, 'height': 40, 'rotation': 0},
        'dot': {'region': 'dot', 'x': 0, 'y': 0, 'width': 10, 'height': 10, 'rotation': 0},
    }
    twinkle = {
        'duration': 1.6,
        'bones': {
            'core': {'rotate': _keys((0, 0), (1.6, 90)),
                     'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.8, 'x': 1.35, 'y': 1.35},
                               {'time': 1.6, 'x': 1, 'y': 1}]},
            'spark': {'translate': [{'time': 0, 'x': 0, 'y': 0}, {'time': 0.8, 'x': 4, 'y': 6},
                                    {'time': 1.6, 'x': 0, 'y': 0}]},
        },
        'slots': {
            'glow': {'color': _keys((0, 'fff2b3c0'), (0.8, 'fff2b3ff'), (1.6, 'fff2b3c0'))},
            'dot': {'color': _keys((0, 'ffe6f5ff'), (0.4, 'ffe6f500'), (1.2, 'ffe6f5ff'))},
        },
    }
    tap1 = {
        'duration': 0.6,
        'bones': {'core': {'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.2, 'x': 1.8, 'y': 1.8},
                                     {'time': 0.6, 'x': 1, 'y': 1}],
                           'rotate': _keys((0, 0), (0.6, 180))}},
        'slots': {'star': {'color': _keys((0, 'ffffffff'), (0.2, 'fff0a0ff'), (0.6, 'ffffffff'))}},
    }
    tap2 = {
        'duration': 0.8,
        'bones': {'ray_a': {'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.3, 'x': 1, 'y': 2.2},
                                      {'time': 0.8, 'x': 1, 'y': 1}]},
                  'ray_b': {'scale': [{'time': 0, 'x': 1, 'y': 1}, {'time': 0.3, 'x': 1, 'y': 2.2},
                                      {'time': 0.8, 'x': 1, 'y': 1}]}},
        'slots': {'dot': {'attachment': [{'time': 0, 'name': None}, {'time': 0.5, 'name': 'dot'}]}},
    }
    return {
        'skeleton': {'format': 'lumisette-skeleton', 'version': 1, 'width': 64, 'height': 64},
        'bones': bones, 'slots': slots, 'attachments': attachments,
        'animations': {'Idle': twinkle, 'tap1': tap1, 'tap2': tap2},
    }


def skeleton_json(name, p):
    return (json.dumps(data(), indent=1, sort_keys=False) + '\n').encode()


def skeleton_atlas(name, p):
    lines = ['page %s %d %d' % (PAGE, *PAGE_SIZE)]
    for region, (x, y, w, h) in SKELETON_REGIONS.items():
        lines.append('region %s %d %d %d %d' % (region, x, y, w, h))
    return ('\n'.join(lines) + '\n').encode()
