#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Color.h"
#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "render/BlendFunc.h"
#include "render/Texture.h"
#include "render/Vertex.h"
#include "scene/Node.h"

namespace engine {

class PlistValue;

/// A particle emitter. Particles come out at the node's origin (its position in the parent),
/// live in its space (so its scale and rotation apply) unless the position type says
/// otherwise, and draw as one batch of quads. Every random draw comes from `Random::shared()`,
/// so a seed repeats a run exactly. The simulation runs while the node is on stage.
class ParticleSystem : public Node {
public:
    enum class EmitterType { Gravity = 0, Radial = 1 };
    /// Where live particles stay when the emitter moves: Free keeps them where they were
    /// emitted in the world, Relative lets them follow the parent but not the emitter,
    /// Grouped moves them with the emitter.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    /// An emitter description; the .plist keys map one to one (angles in degrees, times in
    /// seconds, lengths in points, colours 0..1, "Variance" = ± range of a uniform draw).
    struct Definition {
        int maxParticles = 100;
        float duration = -1;  ///< seconds of emission; -1 endless
        EmitterType emitterType = EmitterType::Gravity;
        PositionType positionType = PositionType::Free;
        /// Particles per second; unset: maxParticles / lifespan.
        std::optional<float> emissionRate;
        float lifespan = 1, lifespanVariance = 0;
        float angle = 90, angleVariance = 0;  ///< 0 points right, 90 up
        Vec2 sourcePosition;                  ///< the node's initial position
        Vec2 sourcePositionVariance;
        Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
        Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
        float startSize = 16, startSizeVariance = 0;
        float finishSize = -1, finishSizeVariance = 0;       ///< -1: keeps the start size
        float rotationStart = 0, rotationStartVariance = 0;  ///< degrees, clockwise
        float rotationEnd = 0, rotationEndVariance = 0;
        BlendFunc blend = blend::premultiplied;  ///< as in the file; see `drawnBlendFunc`
        // Gravity mode.
        Vec2 gravity;  ///< points/s²
        float speed = 0, speedVariance = 0;
        float radialAcceleration = 0, radialAccelerationVariance = 0;
        float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
        // Radial mode: particles spiral from maxRadius to minRadius around the origin.
        float maxRadius = 0, maxRadiusVariance = 0;
        float minRadius = 0, minRadiusVariance = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;  ///< degrees/s
        /// Loaded through the texture cache; when it is missing, `textureImageData` is used.
        std::string textureFileName;
        /// A PNG, raw or gzip/zlib-compressed (the bytes behind the file's base64).
        std::vector<std::uint8_t> textureImageData;

        /// Reads the usual emitter keys; absent keys keep the defaults above, and so do
        /// unknown blend factors (one log line naming `source`).
        static Definition fromPlist(const PlistValue& dictionary, std::string_view source = {});
    };

    /// A missing or corrupt file is logged and gives an empty, inactive system.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* create(const Definition& definition);

    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    /// True while emitting.
    bool isActive() const { return m_active; }
    int particleCount() const { return static_cast<int>(m_count); }
    int maxParticles() const { return static_cast<int>(m_particles.size()); }
    /// Once inactive with no particle left, remove the node from its parent with clean-up.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setPositionType(PositionType type) { m_def.positionType = type; }
    PositionType positionType() const { return m_def.positionType; }

    const Definition& definition() const { return m_def; }
    Texture* texture() const { return m_texture.get(); }
    void setTexture(Texture* texture) { m_texture = texture; }
    /// The blend used to draw. Textures hold premultiplied alpha, so a file's source factor
    /// GL_SRC_ALPHA becomes GL_ONE (the colour is already multiplied by its alpha).
    BlendFunc drawnBlendFunc() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position;  // in the node's space, relative to the origin at emission
        Vec2 origin;    // where the emitter was: world (Free) or parent space (Relative)
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // Gravity mode: velocity and accelerations. Radial mode: angle (radians), its speed,
        // radius and its speed.
        Vec2 direction;
        float radialAcceleration, tangentialAcceleration;
        float angle, angularSpeed, radius, radiusSpeed;
    };

    void setDefinition(const Definition& definition);
    void emitOne(Vec2 origin);
    Vec2 currentOrigin() const;

    Definition m_def;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;  // sized to maxParticles once; live ones first
    std::vector<Quad> m_quads;          // reused every frame
    std::size_t m_count = 0;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = false;
    bool m_autoRemove = false;
};

}  // namespace engine
