"""What each particle effect looks like, as particle-editor settings.

Angles are degrees counter-clockwise from +x (90 = up); positions, speeds and sizes are
in points; colours are 0..1. Every key a particle editor writes is present: DEFAULTS holds
the neutral values and each effect states only what makes it look like its name.
"""

GRAVITY_MODE, RADIUS_MODE = 0, 1
SRC_ALPHA, ONE_MINUS_SRC_ALPHA, ONE = 770, 771, 1
FOREVER = -1

DEFAULTS = {
    "emitterType": GRAVITY_MODE, "maxParticles": 50, "duration": FOREVER,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0, "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 32.0, "finishParticleSizeVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
    "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "blendFuncSource": SRC_ALPHA, "blendFuncDestination": ONE_MINUS_SRC_ALPHA,
}


def effect(texture, **settings):
    unknown = set(settings) - set(DEFAULTS)
    if unknown:
        raise KeyError(f"not a particle setting: {sorted(unknown)}")
    return {**DEFAULTS, **settings, "textureFileName": texture}


GOLD = dict(startColorRed=1.0, startColorGreen=0.85, startColorBlue=0.25)
ADDITIVE = dict(blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE)

EFFECTS = {
    # Flakes fall from the emitter at the top edge, spread across the whole 1024-point width,
    # drifting slowly and spinning; they live long enough to reach the bottom of the screen.
    "SnowBack.plist": effect(
        "particle_snowflake.png", maxParticles=220, particleLifespan=9.0, particleLifespanVariance=2.0,
        angle=270.0, angleVariance=12.0, speed=70.0, speedVariance=25.0, gravityx=4.0, gravityy=-8.0,
        tangentialAccelVariance=6.0, sourcePositionVariancex=540.0, sourcePositionVariancey=10.0,
        startParticleSize=20.0, startParticleSizeVariance=12.0,
        finishParticleSize=16.0, finishParticleSizeVariance=8.0,
        startColorAlpha=0.95, startColorVarianceAlpha=0.05, finishColorAlpha=0.55,
        rotationStartVariance=180.0, rotationEnd=180.0, rotationEndVariance=180.0),
    # A short golden star burst in every direction that falls away: the reward for a step.
    "toolComplete.plist": effect(
        "particle_star.png", maxParticles=140, duration=0.25, particleLifespan=0.9,
        particleLifespanVariance=0.3, angleVariance=180.0, speed=260.0, speedVariance=90.0,
        gravityy=-320.0, startParticleSize=44.0, startParticleSizeVariance=16.0,
        finishParticleSize=12.0, finishParticleSizeVariance=6.0, **GOLD,
        startColorVarianceGreen=0.1, finishColorRed=1.0, finishColorGreen=0.55, finishColorBlue=0.1,
        rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=180.0, **ADDITIVE),
    # Multicoloured sparkles that swirl out around a freshly placed decoration.
    "ParticleChristmas.plist": effect(
        "particle_sparkle.png", maxParticles=130, duration=0.2, particleLifespan=0.8,
        particleLifespanVariance=0.25, angleVariance=180.0, speed=150.0, speedVariance=50.0,
        radialAcceleration=-120.0, tangentialAcceleration=160.0, tangentialAccelVariance=40.0,
        startParticleSize=38.0, startParticleSizeVariance=14.0, finishParticleSize=6.0,
        startColorRed=0.8, startColorGreen=0.7, startColorBlue=0.8,
        startColorVarianceRed=0.2, startColorVarianceGreen=0.3, startColorVarianceBlue=0.2,
        finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0,
        rotationStartVariance=90.0, rotationEnd=180.0, **ADDITIVE),
    # The finish: a fountain of big rainbow stars thrown up high that rain down over the screen.
    "fallingstar.plist": effect(
        "particle_star.png", maxParticles=220, duration=2.5, particleLifespan=3.2,
        particleLifespanVariance=0.8, angleVariance=55.0, speed=520.0, speedVariance=160.0,
        gravityy=-380.0, sourcePositionVariancex=160.0, startParticleSize=52.0,
        startParticleSizeVariance=20.0, finishParticleSize=30.0, finishParticleSizeVariance=10.0,
        startColorRed=0.75, startColorGreen=0.7, startColorBlue=0.6, startColorVarianceRed=0.25,
        startColorVarianceGreen=0.3, startColorVarianceBlue=0.4, finishColorRed=1.0,
        finishColorGreen=0.9, finishColorBlue=0.6, finishColorAlpha=0.3,
        rotationStartVariance=180.0, rotationEnd=540.0, rotationEndVariance=180.0),
    # The cleaning liquid's spray: a narrow jet of droplets up and to the left of the nozzle,
    # widening into mist.
    "fountain.plist": effect(
        "particle_dot.png", maxParticles=120, particleLifespan=0.6, particleLifespanVariance=0.2,
        angle=125.0, angleVariance=10.0, speed=240.0, speedVariance=60.0, gravityy=-220.0,
        startParticleSize=12.0, startParticleSizeVariance=5.0, finishParticleSize=26.0,
        finishParticleSizeVariance=8.0, startColorRed=0.7, startColorGreen=0.9, startColorBlue=1.0,
        startColorAlpha=0.9, finishColorRed=0.85, finishColorGreen=0.95, finishColorBlue=1.0),
    # Grey-brown dust puffs kicked up by the broom; they float up and grow as they fade.
    "dust_particles_big.plist": effect(
        "particle_dot.png", maxParticles=40, particleLifespan=1.3, particleLifespanVariance=0.4,
        angleVariance=70.0, speed=45.0, speedVariance=20.0, gravityy=15.0,
        sourcePositionVariancex=30.0, sourcePositionVariancey=8.0, startParticleSize=30.0,
        startParticleSizeVariance=14.0, finishParticleSize=72.0, finishParticleSizeVariance=20.0,
        startColorRed=0.62, startColorGreen=0.55, startColorBlue=0.45, startColorAlpha=0.55,
        startColorVarianceRed=0.06, startColorVarianceGreen=0.06, startColorVarianceBlue=0.06,
        finishColorRed=0.7, finishColorGreen=0.65, finishColorBlue=0.6),
    # A stinky green cloud wafting up from the dustbin in wobbly puffs.
    "Bad_Smell.plist": effect(
        "particle_dot.png", maxParticles=30, particleLifespan=2.6, particleLifespanVariance=0.6,
        angleVariance=18.0, speed=38.0, speedVariance=10.0, gravityy=6.0, tangentialAccelVariance=30.0,
        sourcePositionVariancex=22.0, sourcePositionVariancey=5.0, startParticleSize=24.0,
        startParticleSizeVariance=8.0, finishParticleSize=64.0, finishParticleSizeVariance=16.0,
        startColorRed=0.42, startColorGreen=0.78, startColorBlue=0.18, startColorAlpha=0.65,
        startColorVarianceGreen=0.08, finishColorRed=0.6, finishColorGreen=0.82, finishColorBlue=0.3),
    # Twinkling sparkles circling the title or the gift pile; they spiral gently inwards.
    "Gift_particle_shine.plist": effect(
        "particle_sparkle.png", emitterType=RADIUS_MODE, maxParticles=36, particleLifespan=1.6,
        particleLifespanVariance=0.5, angleVariance=180.0, maxRadius=130.0, maxRadiusVariance=30.0,
        minRadius=60.0, rotatePerSecond=35.0, rotatePerSecondVariance=15.0,
        startParticleSize=8.0, startParticleSizeVariance=4.0, finishParticleSize=34.0,
        finishParticleSizeVariance=10.0, startColorGreen=0.95, startColorBlue=0.75,
        rotationEnd=90.0, **ADDITIVE),
    # Stars that wink on and off at random over the whole screen.
    "partStarRandom.plist": effect(
        "particle_star.png", maxParticles=40, particleLifespan=2.0, particleLifespanVariance=1.0,
        speed=8.0, speedVariance=6.0, angleVariance=180.0, sourcePositionVariancex=512.0,
        sourcePositionVariancey=384.0, startParticleSize=6.0, startParticleSizeVariance=4.0,
        finishParticleSize=30.0, finishParticleSizeVariance=12.0, startColorGreen=0.95,
        startColorBlue=0.7, startColorVarianceBlue=0.3, rotationStartVariance=180.0,
        rotationEnd=120.0, rotationEndVariance=60.0, **ADDITIVE),
    # Glitter over the Christmas tree: gold and white glints flashing all over its shape.
    "ShineRandom.plist": effect(
        "particle_sparkle.png", maxParticles=50, particleLifespan=1.0, particleLifespanVariance=0.4,
        sourcePositionVariancex=150.0, sourcePositionVariancey=220.0, startParticleSize=28.0,
        startParticleSizeVariance=12.0, finishParticleSize=0.0, **GOLD, startColorVarianceGreen=0.15,
        startColorVarianceBlue=0.5, finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0,
        rotationStartVariance=45.0, rotationEnd=90.0, **ADDITIVE),
}
