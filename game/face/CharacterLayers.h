// The character as the make-up scene, the dress-up scene and the photo shoot draw her: one set
// of her parts, their pictures and places, built from the appearance state. The make-up's
// close-up has picture families and places of its own ("Eyebrow_Use_%d.png" where the whole
// figure has "MakeDress_Eyebrow_Use_%d.png").

#pragma once

#include <array>

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class SpriteWithHue;

/// Where the two scenes' characters differ; everything else is shared.
struct CharacterStyle {
    bool faceAtWindowScale = true;  ///< false: the face at 1:1 whatever the window
    bool eyeliner = false;          ///< a hidden eyeliner picture over the eyes
    /// A never-chosen lower blusher still sits in its place (else a bare sprite at the origin).
    bool placeUnchosenBlusher = true;
    /// A chosen cheek blusher whose picture is missing keeps the first one (else none).
    bool cheekKeepsFirstPicture = true;
};

/// The character's pictures, children of one layer. Hue sprites are null only when their
/// starting picture is missing from the assets.
struct CharacterLayers {
    engine::Sprite* face = nullptr;  ///< the close-up's face and shoulders
    engine::Sprite* eyeWhites = nullptr;
    engine::Sprite* eyeshadow = nullptr;
    engine::Sprite* eyeLenses = nullptr;
    engine::Sprite* eyelashes = nullptr;
    engine::Sprite* eyeliner = nullptr;      ///< only with CharacterStyle::eyeliner
    engine::Sprite* lowerBlusher = nullptr;  ///< the close-up's only blusher
    engine::Sprite* lipstick = nullptr;
    engine::Sprite* eyebrows = nullptr;
    engine::Sprite* shadow = nullptr;         ///< the whole figure only
    engine::Sprite* characterBase = nullptr;  ///< the close-up only
    SpriteWithHue* bindi = nullptr;
    SpriteWithHue* dress = nullptr;
    engine::Sprite* cheekBlusher = nullptr;
    SpriteWithHue* necklace = nullptr;
    SpriteWithHue* necklaceSparkle = nullptr;
    SpriteWithHue* hair = nullptr;
    SpriteWithHue* tikka = nullptr;
    SpriteWithHue* tikkaSparkle = nullptr;
    SpriteWithHue* earrings = nullptr;
    std::array<SpriteWithHue*, 2> earringSparkles{};

    /// Adds every part to `layer` at the window ratios `rx`, `ry`, as the appearance state
    /// says; never-chosen items (-1) become the first item, some before their picture is
    /// chosen so that a never-chosen eyeshadow or blusher shows nothing. Hides what is not
    /// worn; sparkles twinkle (drawing from the game's random stream).
    void buildCharacter(engine::Node* layer, float rx, float ry, const CharacterStyle& style);

    /// The make-up's close-up of her face and shoulders, added to `layer` at the window ratios
    /// in its own order, from eye whites to lipstick; lifted by `I5_Height` and stretched on
    /// tall screens. Never-chosen face items (-1) become the first item; the dress-up's jewellery
    /// picks are handed over to the make-up memory before the jewellery shows. No sparkles, no
    /// dress, no shadow, no cheek blusher.
    void buildCloseUp(engine::Node* layer, float rx, float ry);
};
