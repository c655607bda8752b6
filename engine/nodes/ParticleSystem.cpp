/*
 * Simulates a fixed pool of particles and draws the live ones as one batch of quads. The
 * definition sizes the pool and resets the clocks; each update first emits into the slots after
 * the live range, then steps that range and packs it again as particles die. Drawing reads only
 * the live range and corrects positions for an emitter that has moved, using the origin stored at
 * emission. Particles carry rates of change fixed at birth, so a step needs no further random
 * draws.
 */
#include "nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Random.h"
#include "render/Renderer.h"

namespace engine {
namespace {

// Files from corrupt or hand-edited sources must not make us allocate without bound.
constexpr int kMaxParticlesLimit = 20000;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F add(Color4F c, Color4F variance, Random& random) {
    // One draw per channel, always in r, g, b, a order, so seeded runs repeat.
    const float r = c.r + variance.r * random.nextMinus1To1();
    const float g = c.g + variance.g * random.nextMinus1To1();
    const float b = c.b + variance.b * random.nextMinus1To1();
    const float a = c.a + variance.a * random.nextMinus1To1();
    return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
}

// Clamping first keeps the rounded value within 0 to 255; 0.5 gives 127.5, which rounds to 128.
std::uint8_t byte(float unit) {
    return static_cast<std::uint8_t>(std::lround(clamp01(unit) * 255.0f));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const Definition& definition) {
    auto* system = new ParticleSystem();
    system->autorelease();
    system->setDefinition(definition);
    return system;
}

void ParticleSystem::setDefinition(const Definition& definition) {
    m_def = definition;
    m_def.maxParticles = std::clamp(m_def.maxParticles, 0, kMaxParticlesLimit);
    // The pool gets its full size here and emission only fills slots, so no particle storage is
    // allocated while the system runs.
    m_particles.assign(static_cast<std::size_t>(m_def.maxParticles), Particle{});
    m_quads.reserve(m_particles.size());
    m_count = 0;
    m_emitCounter = 0;
    m_elapsed = 0;
    m_active = m_def.maxParticles > 0;
    setPosition(m_def.sourcePosition);
}

BlendFunc ParticleSystem::drawnBlendFunc() const {
    BlendFunc blend = m_def.blend;
    // Colours already multiplied by alpha would be multiplied twice: full red at alpha 0.5 would
    // add 0.25 instead of 0.5.
    if (blend.source == blend::srcAlpha) blend.source = blend::one;
    return blend;
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    // A system without slots stays inactive, as it could never emit.
    m_active = !m_particles.empty();
    m_elapsed = 0;
    m_emitCounter = 0;
    m_count = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The space of the result depends on the position type, and draw() must compare it with a value in
// the same space. Grouped particles need no origin, since they move with the node.
Vec2 ParticleSystem::currentOrigin() const {
    switch (m_def.positionType) {
        case PositionType::Free:
            return convertToWorldSpace({0, 0});
        case PositionType::Relative:
            return position();
        case PositionType::Grouped:
            break;
    }
    return {};
}

// The caller must make sure a slot is free, as the pool is indexed unchecked. The order of the
// draws is part of a seeded run's result: adding, removing or moving one changes every value drawn
// after it.
void ParticleSystem::emitOne(Vec2 origin) {
    Random& random = Random::shared();
    const Definition& d = m_def;
    Particle& p = m_particles[m_count++];

    p.timeToLive = std::max(0.0f, d.lifespan + d.lifespanVariance * random.nextMinus1To1());
    // A zero life still runs one step: the particle dies on the next update.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.position = {d.sourcePositionVariance.x * random.nextMinus1To1(),
                  d.sourcePositionVariance.y * random.nextMinus1To1()};
    p.origin = origin;

    const Color4F start = add(d.startColor, d.startColorVariance, random);
    const Color4F end = add(d.finishColor, d.finishColorVariance, random);
    p.color = start;
    // Rates are per second and reach the end value when life runs out: alpha from 1 to 0 over 2
    // seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * random.nextMinus1To1());
    // Keeping the start size also skips the finish size draw, so the random sequence differs from
    // that of a system with a finish size.
    if (d.finishSize == -1) {
        p.deltaSize = 0;
    } else {
        const float endSize =
            std::max(0.0f, d.finishSize + d.finishSizeVariance * random.nextMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }

    p.rotation = d.rotationStart + d.rotationStartVariance * random.nextMinus1To1();
    const float endRotation = d.rotationEnd + d.rotationEndVariance * random.nextMinus1To1();
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float angle = radians(d.angle + d.angleVariance * random.nextMinus1To1());
    if (d.emitterType == EmitterType::Gravity) {
        const float speed = d.speed + d.speedVariance * random.nextMinus1To1();
        p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAcceleration =
            d.radialAcceleration + d.radialAccelerationVariance * random.nextMinus1To1();
        p.tangentialAcceleration =
            d.tangentialAcceleration + d.tangentialAccelerationVariance * random.nextMinus1To1();
    } else {
        const float startRadius = d.maxRadius + d.maxRadiusVariance * random.nextMinus1To1();
        const float endRadius = d.minRadius + d.minRadiusVariance * random.nextMinus1To1();
        p.radius = startRadius;
        p.radiusSpeed = (endRadius - startRadius) / life;
        p.angle = angle;
        p.angularSpeed =
            radians(d.rotatePerSecond + d.rotatePerSecondVariance * random.nextMinus1To1());
    }
}

void ParticleSystem::update(float dt) {
    if (m_active) {
        // Without a set rate, the pool fills in about one lifespan: 100 particles living 2 seconds
        // give 50 per second. A lifespan of zero gives rate 0, and nothing is emitted.
        const float rate = m_def.emissionRate.value_or(
            m_def.lifespan > 0 ? float(m_def.maxParticles) / m_def.lifespan : 0.0f);
        if (rate > 0) {
            const float interval = 1.0f / rate;
            const Vec2 origin = currentOrigin();
            if (m_count < m_particles.size()) m_emitCounter += dt;
            // Time left over carries to the next frame. With an interval of 0.02 and 0.05 on the
            // counter, two particles come out and 0.01 remains.
            while (m_count < m_particles.size() && m_emitCounter > interval) {
                emitOne(origin);
                m_emitCounter -= interval;
            }
            // A full pool must not bank emissions for later.
            if (m_count == m_particles.size()) m_emitCounter = 0;
        }
        m_elapsed += dt;
        // Only emission stops here; the code below still steps the live particles to their end.
        if (m_def.duration != -1 && m_elapsed > m_def.duration) stopSystem();
    }

    const bool gravityMode = m_def.emitterType == EmitterType::Gravity;
    std::size_t i = 0;
    while (i < m_count) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Keep the live ones packed at the front; order among them does not matter.
            p = m_particles[--m_count];
            // The index stays put, because the slot now holds the former last particle, which has
            // not been stepped yet.
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            // At the exact origin the length is zero and there is no outward direction to divide
            // out.
            if (p.position.x != 0 || p.position.y != 0) radial = p.position / p.position.length();
            // (-y, x) is the outward direction turned a quarter counter-clockwise: (1, 0) becomes
            // (0, 1).
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAcceleration;
            const Vec2 acceleration = radial * p.radialAcceleration + tangential + m_def.gravity;
            // Velocity changes first and the position then uses the new velocity; swapping the two
            // lines would alter every path.
            p.direction += acceleration * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.angularSpeed * dt;
            p.radius += p.radiusSpeed * dt;
            // Both signs are negative, so angle 0 with radius 10 lies at (-10, 0), to the left of
            // the origin. The emission offset stored in position is overwritten here.
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // An empty system (a file that failed to load) never removes itself: the caller still
    // holds it and expects a node.
    if (!m_active && m_count == 0 && m_autoRemove && !m_particles.empty() && parent()) {
        RefPtr<ParticleSystem> keep(this);  // removal would otherwise free us mid-update
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld,
                          std::uint8_t opacity) {
    if (m_count == 0) return;
    // Particles left behind by a moving emitter are shifted back, in world space, by how far
    // the origin moved since they were emitted.
    AffineTransform parentToWorld = toWorld * nodeToParentTransform().inverse();
    const Vec2 worldOrigin = toWorld.apply({0, 0});
    const float alphaScale = opacity / 255.0f;

    // Clearing keeps the capacity reserved for the whole pool, so filling it again allocates
    // nothing.
    m_quads.clear();
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        Vec2 shift;
        if (m_def.positionType == PositionType::Free) {
            // Cancels the node's own movement: emitted at world x 100 with the emitter now at 130,
            // a particle is shifted by -30.
            shift = p.origin - worldOrigin;
        } else if (m_def.positionType == PositionType::Relative) {
            const Vec2 d = p.origin - position();
            // The difference of two positions is a direction, so only the parent's scale and
            // rotation apply; adding its translation would displace the particles.
            shift = {parentToWorld.a * d.x + parentToWorld.c * d.y,
                     parentToWorld.b * d.x + parentToWorld.d * d.y};
        }
        const float half = p.size / 2;
        // Clockwise on screen is a negative angle with y up.
        const float r = -radians(p.rotation);
        // Half the size is folded into the cosine and sine, so the corner formula rotates and
        // scales in one step.
        const float cr = std::cos(r) * half, sr = std::sin(r) * half;
        const float a = clamp01(p.color.a) * alphaScale;
        // Colour is multiplied by alpha here to match the premultiplied blend: red 1 at alpha 0.5
        // and full opacity gives 128 for both red and alpha.
        const Color4B c{byte(p.color.r * a), byte(p.color.g * a), byte(p.color.b * a), byte(a)};
        auto corner = [&](float x, float y, float u, float v) {
            // (x, y) is the unit corner (±1); rotate it, scale by half the size, then place.
            const Vec2 local{p.position.x + x * cr - y * sr, p.position.y + x * sr + y * cr};
            const Vec2 w = toWorld.apply(local) + shift;
            return Vertex{w.x, w.y, u, v, c};
        };
        // Corners go bottom left, bottom right, top left, top right in the particle's own axes,
        // with v running against y so that v = 0 is at the top.
        m_quads.push_back(
            {corner(-1, -1, 0, 1), corner(1, -1, 1, 1), corner(-1, 1, 0, 0), corner(1, 1, 1, 0)});
    }
    renderer.submit({m_texture.get(), drawnBlendFunc(), nullptr}, m_quads);
}

}  // namespace engine
