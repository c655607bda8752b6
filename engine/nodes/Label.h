#pragma once

#include <string>

#include "scene/Sprite.h"

namespace engine {

/// A line (or lines, at '\n') of text rasterised with FreeType into a texture and drawn as a
/// sprite: white glyphs tinted by the node colour, anchor at the centre, content size the
/// text's extent. Sizes in points; one pixel per point.
class Label : public Sprite {
public:
    /// `font` is a TrueType/OpenType file (a path or an asset name) or a system font name,
    /// looked up with fontconfig; an unknown name falls back to DejaVu Sans Bold (logged once).
    /// With no font at all the label is logged and draws nothing.
    static Label* create(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text);
    const std::string& string() const { return m_text; }
    void setFontSize(float points);
    float fontSize() const { return m_fontSize; }
    /// The font file in use; empty when none was found.
    const std::string& fontFile() const { return m_fontFile; }

protected:
    Label() = default;

private:
    void render();

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 12;
};

}  // namespace engine
