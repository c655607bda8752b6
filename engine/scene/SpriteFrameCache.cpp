/*
 * Keeps frames in a map by name; the pointer a lookup returns is borrowed, so retain it if it must
 * outlive the map entry.
 */
#include "scene/SpriteFrameCache.h"

#include "base/Log.h"

namespace engine {

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it != m_frames.end()) return it->second.get();
    logDebug("SpriteFrameCache", "no sprite frame named \"%s\"", name.c_str());
    return nullptr;
}

}  // namespace engine
