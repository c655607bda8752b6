// The particle description reader: a plist read as an emitter, which then runs a few frames.
#include <cstdint>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/Plist.h"
#include "nodes/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setStderrLogging(false);
    const auto root = engine::parsePlist(std::vector<std::uint8_t>(data, data + size), true);
    if (!root || !root->isDictionary()) return 0;
    engine::ParticleSystem::Definition definition =
        engine::ParticleSystem::Definition::fromPlist(*root);
    if (definition.maxParticles > 4096) definition.maxParticles = 4096;  // memory, not the reader
    engine::ParticleSystem* system = engine::ParticleSystem::create(definition);
    for (int i = 0; i < 5; ++i) system->update(1.0f / 60);
    engine::AutoreleasePool::current().drain();
    return 0;
}
