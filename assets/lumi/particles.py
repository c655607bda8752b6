"""Particle emitter descriptions in the common plist key set.

Every description lists every key (the loader may rely on none of them being absent);
presets change only what makes each effect its own."""
import plistlib

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

BASE = {
    'maxParticles': 60, 'duration': -1.0, 'emitterType': 0,
    'particleLifespan': 1.0, 'particleLifespanVariance': 0.3,
    'angle': 90.0, 'angleVariance': 20.0, 'speed': 100.0, 'speedVariance': 30.0,
    'gravityx': 0.0, 'gravityy': 0.0,
    'radialAcceleration': 0.0, 'radialAccelVariance': 0.0,
    'tangentialAcceleration': 0.0, 'tangentialAccelVariance': 0.0,
    'startColorRed': 1.0, 'startColorGreen': 1.0, 'startColorBlue': 1.0, 'startColorAlpha': 1.0,
    'startColorVarianceRed': 0.0, 'startColorVarianceGreen': 0.0, 'startColorVarianceBlue': 0.0,
    'startColorVarianceAlpha': 0.0,
    'finishColorRed': 1.0, 'finishColorGreen': 1.0, 'finishColorBlue': 1.0,
    'finishColorAlpha': 0.0,
    'finishColorVarianceRed': 0.0, 'finishColorVarianceGreen': 0.0,
    'finishColorVarianceBlue': 0.0, 'finishColorVarianceAlpha': 0.0,
    'startParticleSize': 24.0, 'startParticleSizeVariance': 8.0,
    'finishParticleSize': 8.0, 'finishParticleSizeVariance': 4.0,
    'rotationStart': 0.0, 'rotationStartVariance': 0.0,
    'rotationEnd': 0.0, 'rotationEndVariance': 0.0,
    'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
    'sourcePositionVariancex': 0.0, 'sourcePositionVariancey': 0.0,
    'blendFuncSource': GL_SRC_ALPHA, 'blendFuncDestination': GL_ONE,
    'maxRadius': 0.0, 'maxRadiusVariance': 0.0, 'minRadius': 0.0, 'minRadiusVariance': 0.0,
    'rotatePerSecond': 0.0, 'rotatePerSecondVariance': 0.0,
    'textureFileName': 'particle_star.png',
}


def _colour(start, finish, var=0.15):
    (r0, g0, b0), (r1, g1, b1) = start, finish
    return {'startColorRed': r0, 'startColorGreen': g0, 'startColorBlue': b0,
            'finishColorRed': r1, 'finishColorGreen': g1, 'finishColorBlue': b1,
            'startColorVarianceRed': var, 'startColorVarianceGreen': var,
            'startColorVarianceBlue': var}


PINKS = ((1.0, 0.6, 0.85), (1.0, 0.9, 0.5))
PRESETS = {
    # Step done: a short sparkle burst where the player tapped.
    # Blended over, not added: added on the pale scenes the stars ran together into white.
    'small_burst': dict(maxParticles=45, duration=0.25, particleLifespan=0.9, angleVariance=180.0,
                        speed=300.0, speedVariance=90.0, gravityy=-250.0, startParticleSize=36.0,
                        startParticleSizeVariance=10.0, finishParticleSize=14.0,
                        rotationEnd=360.0, rotationEndVariance=180.0,
                        **_colour((1.0, 0.5, 0.78), (1.0, 0.82, 0.25), 0.15),
                        startColorAlpha=1.0, finishColorAlpha=0.25,
                        blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA),
    # Phase done: confetti falling from the top centre over the whole window.
    'large_burst': dict(maxParticles=260, duration=1.2, particleLifespan=2.6,
                        particleLifespanVariance=0.6, angle=270.0, angleVariance=60.0,
                        speed=260.0, speedVariance=120.0, gravityy=-160.0,
                        sourcePositionx=384.0, sourcePositiony=1024.0,
                        sourcePositionVariancex=384.0, startParticleSize=34.0,
                        finishParticleSize=18.0, rotationEnd=540.0, rotationEndVariance=360.0,
                        blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
                        startColorVarianceRed=0.5, startColorVarianceGreen=0.5,
                        startColorVarianceBlue=0.5, finishColorAlpha=0.3,
                        textureFileName='particle_heart.png'),
    'steam': dict(maxParticles=80, particleLifespan=1.8, angleVariance=12.0, speed=90.0,
                  gravityy=25.0, sourcePositionVariancex=20.0, startParticleSize=40.0,
                  startParticleSizeVariance=12.0, finishParticleSize=110.0, startColorAlpha=0.55,
                  blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA, textureFileName='particle_soft.png'),
    'shower': dict(maxParticles=150, particleLifespan=0.9, angle=250.0, angleVariance=14.0,
                   speed=420.0, speedVariance=60.0, gravityy=-500.0, sourcePositionVariancex=24.0,
                   startParticleSize=18.0, finishParticleSize=12.0,
                   **_colour((0.42, 0.68, 1.0), (0.7, 0.86, 1.0), 0.05), startColorAlpha=0.95,
                   finishColorAlpha=0.2, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
                   textureFileName='particle_drop.png'),
    'pop': dict(maxParticles=30, duration=0.2, particleLifespan=0.5, angleVariance=180.0,
                speed=120.0, startParticleSize=18.0, finishParticleSize=4.0,
                **_colour((1.0, 1.0, 1.0), (0.8, 0.95, 1.0), 0.1),
                textureFileName='particle_ring.png'),
    # The shiner bottles' shine: a few twinkles, blended over, so that they stay twinkles on
    # the skin (added, fifty of them ran together into a white patch).
    'powder': dict(maxParticles=22, particleLifespan=1.0, angleVariance=180.0, speed=20.0,
                   sourcePositionVariancex=26.0, sourcePositionVariancey=20.0,
                   startParticleSize=26.0, finishParticleSize=5.0,
                   **_colour((0.8, 0.55, 1.0), (1.0, 0.85, 1.0), 0.1),
                   blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA),
    'glow': dict(maxParticles=22, particleLifespan=1.0, angleVariance=180.0, speed=20.0,
                 sourcePositionVariancex=26.0, sourcePositionVariancey=20.0,
                 startParticleSize=28.0, finishParticleSize=6.0,
                 **_colour((1.0, 0.8, 0.3), (1.0, 0.95, 0.75), 0.1),
                 blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA),
    # Glow drifting down from the blossom tree of photo background 1.
    'tree': dict(maxParticles=50, particleLifespan=5.0, particleLifespanVariance=1.0, angle=270.0,
                 angleVariance=25.0, speed=45.0, speedVariance=15.0, gravityx=12.0,
                 sourcePositionx=384.0, sourcePositiony=1024.0, sourcePositionVariancex=384.0,
                 sourcePositionVariancey=60.0, startParticleSize=22.0, finishParticleSize=16.0,
                 rotationEnd=300.0, rotationEndVariance=120.0, finishColorAlpha=0.2,
                 blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
                 **_colour((1.0, 0.75, 0.88), (1.0, 0.9, 0.95), 0.08),
                 textureFileName='particle_petal.png'),
}
# Photo-shoot effects: 1, 3, 4 rise from below the window, 2 and 5 fall from above, 6 is a
# group of fireworks.
_rise = dict(maxParticles=60, particleLifespan=6.0, particleLifespanVariance=1.5, angle=90.0,
             angleVariance=10.0, speed=170.0, speedVariance=60.0, sourcePositionVariancex=384.0,
             startParticleSize=40.0, startParticleSizeVariance=14.0, finishParticleSize=36.0,
             blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA, finishColorAlpha=0.6)
_fall = dict(_rise, angle=270.0, gravityx=10.0)
PRESETS.update({
    'camera1': dict(_rise, textureFileName='particle_heart.png', **_colour(*PINKS, 0.25)),
    'camera2': dict(_fall, textureFileName='particle_star.png', speed=110.0,
                    startParticleSize=22.0, finishParticleSize=18.0, blendFuncDestination=GL_ONE),
    'camera3': dict(_rise, textureFileName='particle_ring.png', speed=110.0,
                    **_colour((0.75, 0.9, 1.0), (0.9, 0.95, 1.0), 0.1)),
    'camera4': dict(_rise, textureFileName='particle_soft.png', startParticleSize=56.0,
                    finishParticleSize=56.0, startColorVarianceRed=0.5, startColorVarianceGreen=0.5,
                    startColorVarianceBlue=0.5),
    'camera5': dict(_fall, textureFileName='particle_petal.png', rotationEnd=360.0,
                    rotationEndVariance=180.0, **_colour((1.0, 0.7, 0.85), (1.0, 0.85, 0.9), 0.1)),
    'camera6': dict(maxParticles=120, particleLifespan=1.6, angleVariance=180.0, speed=0.0,
                    emitterType=1, maxRadius=260.0, maxRadiusVariance=60.0, minRadius=0.0,
                    rotatePerSecond=40.0, rotatePerSecondVariance=20.0, startParticleSize=26.0,
                    finishParticleSize=8.0, sourcePositionx=384.0, sourcePositiony=600.0,
                    startColorVarianceRed=0.5, startColorVarianceGreen=0.5,
                    startColorVarianceBlue=0.5),
})
# The three extra firework emitters stand at the top edge, straight above her head: they frame
# her and never fall over her face. 2 and 4 burst out to the left and the right, close to the
# level, so their sparks are clear of her hair before they sink; 3 is a ring that opens
# around the top centre from beyond her chin (about 205 points below the edge) to her shoulders.
for k, a in ((2, 196.0), (4, 344.0)):
    PRESETS['firework%d' % k] = dict(
        maxParticles=90, particleLifespan=1.8, particleLifespanVariance=0.4, angle=a,
        angleVariance=10.0, speed=320.0, speedVariance=90.0, gravityy=-140.0,
        sourcePositionx=384.0, sourcePositiony=1024.0, startParticleSize=22.0,
        finishParticleSize=4.0,
        startColorVarianceRed=0.4, startColorVarianceGreen=0.4, startColorVarianceBlue=0.4)
PRESETS['firework3'] = dict(
    maxParticles=150, particleLifespan=1.8, particleLifespanVariance=0.4, emitterType=1,
    sourcePositionx=384.0, sourcePositiony=1024.0,
    angle=90.0, angleVariance=180.0, maxRadius=240.0, maxRadiusVariance=8.0, minRadius=340.0,
    minRadiusVariance=20.0, rotatePerSecond=25.0, rotatePerSecondVariance=15.0,
    startParticleSize=22.0, finishParticleSize=4.0,
    startColorVarianceRed=0.4, startColorVarianceGreen=0.4, startColorVarianceBlue=0.4)

def description(preset):
    d = dict(BASE)
    d.update(PRESETS[preset])
    # A burst must emit all its particles within its short duration; an endless emitter
    # keeps about maxParticles alive.
    if d['duration'] > 0:
        d['emissionRate'] = d['maxParticles'] / d['duration']
    else:
        d['emissionRate'] = d['maxParticles'] / d['particleLifespan']
    for k, v in d.items():
        if isinstance(v, int) and k not in ('maxParticles', 'emitterType', 'blendFuncSource',
                                             'blendFuncDestination'):
            d[k] = float(v)
    return d


def particle(name, p):
    return plistlib.dumps(description(p['preset']), fmt=plistlib.FMT_XML, sort_keys=True)
