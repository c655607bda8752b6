#pragma once

#include <map>
#include <string>

#include "base/RefPtr.h"
#include "scene/SpriteFrame.h"

namespace engine {

/// Sprite frames by name (the Director's). Holds a reference on each frame it keeps.
class SpriteFrameCache {
public:
    /// Replaces any frame of that name; a null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null, with a debug line, for a name never added.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }
    void clear() { m_frames.clear(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
};

}  // namespace engine
