/*
 * Turns text into a single texture for the sprite to draw. Creation resolves the font name to a
 * file once; after that, a change of text or size repeats the whole render. Rendering works in two
 * passes: the first decodes the text and records a pen position and line for each glyph while
 * measuring the lines, and the second rasterises those glyphs into an image sized from the
 * measurements. Faces come from a process-wide cache and are shared between labels, so the pixel
 * size is set again at the start of a render.
 */
#include "nodes/Label.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "nodes/SystemFonts.h"
#include "scene/Director.h"

namespace engine {
namespace {

constexpr const char* kTag = "Label";
constexpr const char* kFallbackPattern = "DejaVu Sans:bold";
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// The FreeType library and every face opened, by file; lives for the process.
class FontCache {
public:
    static FontCache& shared() {
        static FontCache cache;
        return cache;
    }
    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open and
    // would leave the map holding dead handles.
    ~FontCache() {
        for (auto& [file, face] : m_faces) {
            if (face) FT_Done_Face(face);
        }
        if (m_library) FT_Done_FreeType(m_library);
    }
    /// Null (logged once per file) when the file is no font.
    FT_Face face(const std::string& file) {
        // A null entry counts as found, so a file that failed to open is neither tried nor logged
        // again.
        if (auto found = m_faces.find(file); found != m_faces.end()) return found->second;
        FT_Face face = nullptr;
        if (!m_library || FT_New_Face(m_library, file.c_str(), 0, &face) != 0) {
            logError(kTag, "cannot open the font %s", file.c_str());
            face = nullptr;
        }
        m_faces[file] = face;
        return face;
    }
    /// Logs a fallback once per requested name.
    bool firstFallback(const std::string& name) { return m_fellBack.insert(name).second; }

private:
    FontCache() {
        if (FT_Init_FreeType(&m_library) != 0) {
            logError(kTag, "FreeType does not start");
            m_library = nullptr;
        }
    }
    FT_Library m_library = nullptr;
    std::map<std::string, FT_Face> m_faces;
    std::set<std::string> m_fellBack;
};

// Tries the asset set first, then the system fonts, then the fallback pattern and last the fixed
// fallback path, so an asset wins over a system font of the same name. An empty name goes straight
// to the fallback. The result is empty when nothing is found.
std::string resolveFont(const std::string& font) {
    if (!font.empty()) {
        const std::string asset = Director::shared().fileUtils().fullPathForFilename(font);
        if (!asset.empty()) return asset;
        if (std::string system = systemFontFile(font, true); !system.empty()) return system;
    }
    std::string fallback = systemFontFile(kFallbackPattern, true);
    if (fallback.empty() && FileUtils().isFileExist(kFallbackFile)) fallback = kFallbackFile;
    if (FontCache::shared().firstFallback(font)) {
        logInfo(kTag, "no font \"%s\": using %s", font.c_str(),
                fallback.empty() ? "none" : fallback.c_str());
    }
    return fallback;
}

/// UTF-8 to code points; a broken byte stands for itself.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow. A stray continuation byte (0x80
        // to 0xBF) gets 0 here and so stands for itself.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask
        // 0x1F, which leaves 3; the loop then makes (3 << 6) | 0x29 = 0xE9, "é".
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // A sequence cut off by the end of the text fails here, before its absent bytes are read.
        bool ok = i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            // Only the lead byte is consumed, so the bytes after it are decoded afresh and a valid
            // character among them survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

struct PlacedGlyph {
    FT_UInt index;
    long penX;  // 26.6 fixed point
    int line;
};

}  // namespace

Label* Label::create(const std::string& text, const std::string& font, float fontSize) {
    auto* label = new Label();
    label->autorelease();
    label->m_text = text;
    label->m_fontSize = fontSize > 0 ? fontSize : 12;
    label->m_fontFile = resolveFont(font);
    label->render();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    render();
}

void Label::setFontSize(float points) {
    if (points <= 0 || points == m_fontSize) return;
    m_fontSize = points;
    render();
}

void Label::render() {
    FT_Face face = m_fontFile.empty() ? nullptr : FontCache::shared().face(m_fontFile);
    if (!face || m_text.empty() ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::lround(m_fontSize))) != 0) {
        // Dropping the texture keeps the previous text from staying on screen.
        setTexture(static_cast<Texture*>(nullptr));
        return;
    }
    // Lay out: pen positions per line, with kerning; widths in 26.6 fixed point.
    std::vector<PlacedGlyph> glyphs;
    // One width per line, and the last entry doubles as the current pen. A trailing '\n' adds an
    // empty line, so "a\n" gives an image two lines tall.
    std::vector<long> lineWidths{0};
    FT_UInt previous = 0;
    for (char32_t cp : decodeUtf8(m_text)) {
        if (cp == U'\n') {
            lineWidths.push_back(0);
            // Kerning must not reach across a line break.
            previous = 0;
            continue;
        }
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        long& pen = lineWidths.back();
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern{};
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            pen += kern.x;
        }
        glyphs.push_back({index, pen, int(lineWidths.size()) - 1});
        // A glyph that fails to load takes no width; the next one starts at the same pen.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x;
        previous = index;
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    // Adding 63 before the shift rounds 1/64 pixels up: 1000 (15.625 pixels) becomes 1063 >> 6 =
    // 16.
    const int lineHeight = int((metrics.height + 63) >> 6);
    const int ascender = int((metrics.ascender + 63) >> 6);
    const long widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    // The spare column also keeps the image at least one pixel wide when no line has any width, as
    // with a lone '\n'.
    const int width = int((widest + 63) >> 6) + 1;
    const int height = lineHeight * int(lineWidths.size());

    // Pixels start white with zero alpha; drawing the glyphs then writes only the alpha byte.
    Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
    }
    for (const PlacedGlyph& g : glyphs) {
        // A face has one glyph slot that each load overwrites, so the layout pass could not keep
        // bitmaps and this one must be copied before the next load.
        if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = int(g.penX >> 6) + slot->bitmap_left;
        const int top = g.line * lineHeight + ascender - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + int(row);
            // Glyphs can overhang the measured box; without the checks on y and x they would write
            // outside the image.
            if (y < 0 || y >= height) continue;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = left + int(col);
                if (x < 0 || x >= width) continue;
                // Rows are pitch bytes apart, which can be more than the bitmap's width.
                const std::uint8_t coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + col];
                std::uint8_t& alpha = image.pixels[(std::size_t(y) * width + x) * 4 + 3];
                // Neighbouring glyph boxes can overlap, and taking the larger value keeps an empty
                // corner of one from erasing the other.
                alpha = std::max(alpha, coverage);
            }
        }
    }
    setTexture(Texture::create(std::move(image)));
}

}  // namespace engine
