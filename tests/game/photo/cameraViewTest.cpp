// The photo shoot, driven by taps where its nodes show: the entry lock, backgrounds and their
// decorations, effects, folded panels, the appreciation pause, the character from the
// appearance state, the photo file and its popup, and the way home.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "GlDrivers.h"
#include "app/AppGlobals.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "io/AtomicFile.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "menus/Level_Screen.h"
#include "nodes/ParticleSystem.h"
#include "photo/cameraView.h"
#include "render/Texture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::testHost;

namespace {

// Plays the photo shoot through a test harness that advances time frame by frame, and compares
// sprites, sounds, host calls and files with what the scene should give. A test first calls
// enter(), which launches the game and sets the scene pointer and the start time. Most then call
// pastEntry(), since taps are ignored before that, and act through tap() and takePhoto(). An
// accepted tap locks the scene briefly, so steps of a little over 0.4 s stand between taps that
// should count. The last test draws with GL and compares pixels.
constexpr double kFrame = 1.0 / 60;
// The voices that count as praise. Which one plays is left open, so tests ask whether any of them
// did.
const std::set<std::string> kPraise = {"GREAT .mp3",       "FANTASTIC .mp3", "PERFECT .mp3",
                                       "VERY NICE .mp3",   "SPLENDED .mp3",  "COOL .mp3",
                                       "I LOVE THIS .mp3", "WOW .mp3"};

/// Whether `node` shows `picture`: by the name it was given it, or, for a hue sprite made
/// from a file, by the cached texture of that name.
::testing::AssertionResult shows(const engine::Node* node, const std::string& picture) {
    // A null node ends here too, as a failure and not a crash.
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite) return ::testing::AssertionFailure() << "not a sprite";
    // The texture must be set before it is compared: find() can give null for a picture not in the
    // cache, and a sprite showing nothing would then match it.
    if (sprite->fileName() == picture ||
        (sprite->texture() &&
         sprite->texture() == Director::shared().textureLoader().find(picture))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "shows \"" << sprite->fileName() << "\", not \"" << picture << "\"";
}

// Gives nothing both for a file that cannot be opened and for one that is no PNG, so has_value()
// in a test means a complete, readable picture.
std::optional<engine::Image> readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return engine::decodePng(bytes);
}

// Nothing here works before enter() has run. A test may call enter() again, which starts a new
// game and makes earlier node pointers stale.
class PhotoShoot : public ::testing::Test {
protected:
    /// Launches the game and enters the photo shoot; `prepare` runs just before it.
    void enter(const std::function<void()>& prepare = {}, bool gl = false) {
        // The old game has to be gone before the new one is built, because both would use the one
        // shared Director. Assignment alone would build the new one first.
        h.reset();
        h = lumisette::test::makeGameHarness({.gl = gl, .launch = true});
        // Runs after the launch, so the launch cannot undo it, and before the scene is created,
        // which reads the appearance choices.
        if (prepare) prepare();
        Director::shared().replaceScene(cameraView::createScene());
        // One frame lets the Director put the new scene in place, and only then is it looked up
        // and the clock read.
        h->stepFrames(1);
        t0 = h->time();
        c = dynamic_cast<cameraView*>(h->scene()->children().front());
        // Inside a helper this leaves only enter(), not the test that called it.
        ASSERT_NE(c, nullptr);
    }
    /// Past the 9 s entry lock, with the records cleared.
    void pastEntry() {
        // Two frames past the lock leave room for rounding in the frame times.
        until(9.0 + 2 * kFrame);
        ASSERT_TRUE(Director::shared().eventDispatcher().isEnabled());
        // Sounds and host calls of the entry are dropped, so counts made later start at zero.
        h->audio().clearRecords();
        testHost().clear();
    }
    // Counts from entry, not from now, and does nothing if that time has passed. The small
    // tolerance stops rounding from adding a frame, and the limit of 6000 frames, 100 s at 60 a
    // second, ends the loop if the clock stands still.
    void until(double seconds) {
        for (int i = 0; i < 6000 && h->time() < t0 + seconds - 1e-9; ++i) h->stepFrames(1);
    }
    /// Taps the window where `node`'s centre shows.
    void tap(const engine::Node* node) {
        // A position is in the parent's space, so the parent converts it. That takes in the
        // scaling of the layers above, and a tap lands where the node is drawn.
        const Vec2 w = node->parent()->convertToWorldSpace(node->position());
        h->tap(w.x, w.y);
    }
    // Counts exact file names since the records were last cleared.
    long count(const std::string& file) const {
        const auto e = h->effectsPlayed();
        return std::count(e.begin(), e.end(), file);
    }
    std::vector<std::string> praise() const {
        std::vector<std::string> voices;
        for (const auto& e : h->effectsPlayed()) {
            if (kPraise.count(e)) voices.push_back(e);
        }
        return voices;
    }
    // Asked for anew each time, because the writable folder belongs to the game now running and a
    // test can change it.
    std::string photoPath() const {
        return Director::shared().fileUtils().writablePath() + "Image_Save.png";
    }
    /// Taps the camera and lets the popup open.
    void takePhoto() {
        tap(c->controls().cameraButton);
        // Long enough for the photo to be written and the popup to reach full size, which the
        // tests check right after.
        h->step(0.7 + 3 * kFrame);
    }

    std::unique_ptr<Harness> h;
    // Owned by the scene, not by the fixture, so it must not be used once another scene has
    // replaced this one.
    cameraView* c = nullptr;
    // The harness time at entry, the zero point for until().
    double t0 = 0;
};

TEST_F(PhotoShoot, EntryLaysOutTheSceneInItsSquashedLayer) {
    enter();
    EXPECT_EQ(h->sceneName(), "cameraView");
    EXPECT_EQ(I5_Height, 120);
    EXPECT_FLOAT_EQ(c->scaleY(), 0.85f);
    EXPECT_FLOAT_EQ(c->scenery().photoBackground->scaleY(), 1.27f);
    struct Row {
        const engine::Node* node;
        const char* picture;
        Vec2 at;
        int z;
    };
    const Row rows[] = {
        {c->scenery().photoBackground, "camera_bg1.png", {384, 512}, 0},
        {c->scenery().glitterSprites[3], "camera_gliter_1.png", {933, 720}, 0},
        {c->scenery().starSprites[5], "camera_bg3_Stars5.png", {584, 812}, 0},
        {c->controls().galleryThumbs[2], "camera_galleryThumb2.png", {432, 453}, 0},
        {c->controls().particleThumbs[6], "camera_particleThumb6.png", {576, 321}, 0},
        {c->controls().galleryButton, "camera_gallerybutton.png", {697, 453}, 15},
        {c->controls().particleButton, "camera_particlebutton.png", {697, 319}, 15},
        {c->controls().cameraButton, "camera_camerabutton.png", {697, 186}, 15},
        {c->popup().popupCloseButton, "Setting_Close.png", {680, 945}, 0},
        {c->controls().homeButton, "menu.png", {80, 1014}, 4},
        {c->character().face, "dressup_Face.png", {443, 564}, 3},
        {c->character().hair, "MakeDress_Hair_Use_default.png", {393, 817}, 4},
        {c->character().dress, "Dress_Use_default.png", {445, 535}, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        ASSERT_NE(r.node, nullptr);
        EXPECT_TRUE(shows(r.node, r.picture));
        EXPECT_EQ(r.node->position(), r.at);
        EXPECT_EQ(r.node->localZOrder(), r.z);
    }
    EXPECT_EQ(c->scenery().characterLayer->localZOrder(), 10);
    // The popup exists from the start, folded to scale 0. Whether it is open is therefore told by
    // its scale, here and in the later tests.
    EXPECT_EQ(c->popup().photoPopup->scaleX(), 0);
    EXPECT_EQ(c->popup().photoPopup->scaleY(), 0);
    // The scene opens on background 1, so it starts with that one's decorations, tree and glitter,
    // and without stars.
    EXPECT_TRUE(c->scenery().treeEffect->isActive());
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(c->scenery().glitterSprites[i]->isVisible());
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(c->scenery().starSprites[i]->isVisible());
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(c->effects().effectEmitters[n]->isActive()) << n;
    // Effects 1, 3, 4 rise from below the window, 2 and 5 fall from above (I5_Width = 44).
    EXPECT_EQ(c->effects().effectEmitters[1]->position(), (Vec2{384, -88}));
    // Twice I5_Width outside the window's edges: 0 - 88 = -88 below and 1024 + 88 = 1112 above.
    EXPECT_EQ(c->effects().effectEmitters[5]->position(), (Vec2{384, 1112}));
    EXPECT_EQ(c->effects().effect6Group[2]->position(), (Vec2{384, 1024}));
    // Looked at without pastEntry(), which would clear the record of host calls.
    const auto methods = testHost().methods();
    EXPECT_NE(std::find(methods.begin(), methods.end(), "hideMore"), methods.end());
}

TEST_F(PhotoShoot, TouchesDoNothingForNineSecondsThenTheSceneAnswers) {
    enter();
    EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
    until(0.5 + 2 * kFrame);
    EXPECT_EQ(count("She wants a photoshoot2.mp3"), 1);
    until(8.9);
    tap(c->controls().cameraButton);
    tap(c->controls().particleThumbs[1]);
    // Gives a tap that wrongly got through time to play its sound or write its file.
    h->stepFrames(2);
    EXPECT_EQ(count("camera click.mp3"), 0);
    EXPECT_FALSE(c->progress().effectSelected[1]);
    // No photo file may exist either, so the tap on the camera did nothing at all, not just
    // nothing audible.
    EXPECT_FALSE(std::filesystem::exists(photoPath()));
    until(9.0 + 2 * kFrame);
    tap(c->controls().particleThumbs[1]);
    EXPECT_TRUE(c->progress().effectSelected[1]);
}

TEST_F(PhotoShoot, EachBackgroundBringsItsOwnDecorations) {
    enter();
    pastEntry();
    struct Case {
        int n;
        bool tree, glitter, stars;
    };
    // The scene starts on background 1, so the order 2, 3, 1 changes the picture at every tap.
    // Coming back to 1 shows that the tree and the glitter are switched on again, not only off.
    for (const Case& k :
         {Case{2, false, false, false}, Case{3, false, false, true}, Case{1, true, true, false}}) {
        SCOPED_TRACE(k.n);
        tap(c->controls().galleryThumbs[k.n]);
        EXPECT_TRUE(
            shows(c->scenery().photoBackground, "camera_bg" + std::to_string(k.n) + ".png"));
        EXPECT_EQ(c->scenery().treeEffect->isActive(), k.tree);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(c->scenery().glitterSprites[i]->isVisible(), k.glitter);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(c->scenery().starSprites[i]->isVisible(), k.stars);
        // Waits out the lock the tap has set, or the next tap would be ignored.
        h->step(0.4 + 2 * kFrame);
    }
    EXPECT_EQ(count("Other button.mp3"), 3);
    EXPECT_EQ(count("PARTICLE 1.mp3"), 3);
}

TEST_F(PhotoShoot, ATapLocksTheSceneForPointFourSeconds) {
    enter();
    pastEntry();
    tap(c->controls().galleryThumbs[2]);
    // Still inside the lock: 0.3 of its 0.4 s.
    h->step(0.3);
    tap(c->controls().galleryThumbs[3]);
    tap(c->controls().particleThumbs[1]);
    EXPECT_TRUE(shows(c->scenery().photoBackground, "camera_bg2.png"));
    EXPECT_FALSE(c->progress().effectSelected[1]);
    // Makes 0.4 s and two frames since the first tap, so the lock has ended and the same thumbnail
    // now answers.
    h->step(0.1 + 2 * kFrame);
    tap(c->controls().galleryThumbs[3]);
    EXPECT_TRUE(shows(c->scenery().photoBackground, "camera_bg3.png"));
}

TEST_F(PhotoShoot, AnEffectThumbnailSwitchesItsEmittersOnAndOffAgain) {
    enter();
    pastEntry();
    // Effect 3 stands for those with a single emitter. Effect 6 drives a whole group, which must
    // start and stop together.
    for (int n : {3, 6}) {
        SCOPED_TRACE(n);
        const std::string number = std::to_string(n);
        const std::vector<engine::ParticleSystem*> emitters =
            n == 6 ? std::vector<engine::ParticleSystem*>(c->effects().effect6Group.begin(),
                                                          c->effects().effect6Group.end())
                   : std::vector<engine::ParticleSystem*>{c->effects().effectEmitters[n]};
        tap(c->controls().particleThumbs[n]);
        EXPECT_TRUE(shows(c->controls().particleThumbs[n],
                          "camera_particleThumbselected" + number + ".png"));
        for (auto* e : emitters) EXPECT_TRUE(e->isActive());
        h->step(0.4 + 2 * kFrame);
        tap(c->controls().particleThumbs[n]);
        EXPECT_TRUE(
            shows(c->controls().particleThumbs[n], "camera_particleThumb" + number + ".png"));
        for (auto* e : emitters) EXPECT_FALSE(e->isActive());
        h->step(0.4 + 2 * kFrame);
    }
    // Several effects can be on together.
    tap(c->controls().particleThumbs[1]);
    h->step(0.4 + 2 * kFrame);
    tap(c->controls().particleThumbs[2]);
    EXPECT_TRUE(c->effects().effectEmitters[1]->isActive());
    EXPECT_TRUE(c->effects().effectEmitters[2]->isActive());
    // Which of the four sounds a tap plays is not fixed, so they are added up.
    int sparkles = 0;
    for (int i = 1; i <= 4; ++i) sparkles += int(count("Sparkle " + std::to_string(i) + ".mp3"));
    // Two taps on each of two effects and one on each of two more: 2 * 2 + 2 = 6 sounds, so
    // switching off is heard as well.
    EXPECT_EQ(sparkles, 6);
}

TEST_F(PhotoShoot, FoldedPanelsIgnoreTapsWhereTheirThumbnailsWere) {
    enter();
    pastEntry();
    // Taken as a window point while the panel is still open. Folding scales the panel to 0, after
    // which the thumbnail's own position no longer leads to where it was shown.
    const Vec2 thumbAt = c->convertToWorldSpace(c->controls().galleryThumbs[2]->position());
    tap(c->controls().galleryButton);
    EXPECT_TRUE(c->progress().panelsFolded);
    h->step(1.0);
    EXPECT_EQ(c->controls().galleryPanel->scaleX(), 0);
    EXPECT_EQ(c->controls().cameraButton->numberOfRunningActions(), 0);
    // Drops the sound of the folding itself, so that an empty list below means that the two taps
    // made none.
    h->audio().clearRecords();
    h->tap(thumbAt.x, thumbAt.y);
    tap(c->controls().particleThumbs[1]);
    EXPECT_TRUE(shows(c->scenery().photoBackground, "camera_bg1.png"));
    EXPECT_FALSE(c->progress().effectSelected[1]);
    EXPECT_TRUE(h->effectsPlayed().empty());
    // Either panel button unfolds them again.
    tap(c->controls().particleButton);
    // The panels were folded with the other button, so the two share one state.
    EXPECT_FALSE(c->progress().panelsFolded);
    h->step(0.4 + 2 * kFrame);
    EXPECT_FLOAT_EQ(c->controls().galleryPanel->scaleX(), 1.0f);
    h->tap(thumbAt.x, thumbAt.y);
    EXPECT_TRUE(shows(c->scenery().photoBackground, "camera_bg2.png"));
}

TEST_F(PhotoShoot, PraiseComesAtMostOncePerTwoAndAHalfSeconds) {
    enter();
    until(2.0);
    // Because of this block a praise right after entry would be missed, which is why the taps
    // below start after pastEntry().
    EXPECT_TRUE(c->progress().voiceBusy);  // blocked for the first 3 s
    pastEntry();
    std::vector<double> voicedAt;
    // Taps half a second apart, longer than the lock, so that each is accepted and only the voice
    // limit can hold praise back.
    for (int i = 0; i < 12; ++i) {
        const std::size_t before = praise().size();
        tap(i % 2 ? static_cast<engine::Node*>(c->controls().particleThumbs[1])
                  : c->controls().galleryThumbs[2]);
        // The list of voices is compared across the tap alone, so the time noted is that of the
        // tap that caused the praise.
        if (praise().size() > before) voicedAt.push_back(h->time());
        h->step(0.5);
    }
    ASSERT_GE(voicedAt.size(), 2u);
    for (std::size_t i = 1; i < voicedAt.size(); ++i) {
        // The margin is for rounding in summed frame times.
        EXPECT_GE(voicedAt[i] - voicedAt[i - 1], 2.5 - 1e-6);
    }
    // The taps span about 5.5 s, so voices 2.5 s apart fit at 0, 2.5 and 5 s: three at the most.
    EXPECT_LE(voicedAt.size(), 3u);
}

TEST_F(PhotoShoot, NeverChosenItemsShowTheirDefaultsAndChosenOnesTheirPictures) {
    enter([] { FullAppearanceReset(); });
    // Nothing chosen shows in different ways: no texture, an empty size or scale 0. A change to
    // one layer has to keep the way its check expects.
    EXPECT_EQ(c->character().eyeshadow->texture(), nullptr);
    EXPECT_EQ(c->character().lowerBlusher->contentSize().width, 0);
    EXPECT_EQ(c->character().cheekBlusher->scaleX(), 0);
    // Pointers to the global choices themselves. After a reset and an entry these six read 1,
    // while the necklace stays at -1 for none chosen.
    for (int* choice : {&character_eyeshadow, &character_blushes, &character_eyelance,
                        &character_eyelash, &character_lipstick, &character_eyebro}) {
        EXPECT_EQ(*choice, 1);
    }
    EXPECT_EQ(character_necklace, -1);
    EXPECT_EQ(c->character().necklace->scaleX(), 0);
    EXPECT_EQ(c->character().tikka->scaleX(), 0);
    EXPECT_EQ(c->character().earrings->scaleX(), 0);
    // The thumbnail's name is built from the hair number, so even -1 appears in it. With hair 5 it
    // ends in _5.png.
    EXPECT_EQ(thumbHair, "dressup_Hair_Thumb_-1.png");

    // A second entry, with a new game and a new scene: `c` points to another object from here on.
    enter([] {
        FullAppearanceReset();
        character_hair = 5;
        character_eyeshadow = 4;
        character_blushes = 3;
        character_necklace = 7;
        character_earings = 2;
        character_bindi = 12;  // no such picture
        dress_dressGLob = 9;
        makeup_hairHue = 2.5f;
        makeup_earingHue = 1.5f;
    });
    EXPECT_TRUE(shows(c->character().hair, "MakeDress_Hair_Use_5.png"));
    EXPECT_FLOAT_EQ(c->character().hair->getHue(), 2.5f);
    EXPECT_TRUE(shows(c->character().eyeshadow, "MakeDress_Eyeshadow_Use_4.png"));
    EXPECT_TRUE(shows(c->character().lowerBlusher, "MakeDress_Blusher_Use_3.png"));
    // One blusher number sets both sprites to the same picture.
    EXPECT_TRUE(shows(c->character().cheekBlusher, "MakeDress_Blusher_Use_3.png"));
    EXPECT_FLOAT_EQ(c->character().cheekBlusher->scaleX(), 1.0f);
    EXPECT_TRUE(shows(c->character().necklace, "DV_Necklace_Use_7.png"));
    EXPECT_FLOAT_EQ(c->character().necklaceSparkle->scaleX(), 1.0f);
    EXPECT_TRUE(shows(c->character().earrings, "dressup_Earring_Use_2.png"));
    EXPECT_FLOAT_EQ(c->character().earrings->getHue(), 1.5f);
    // Earrings are shown at 0.94, not at full size, and their sparkles have to match.
    EXPECT_FLOAT_EQ(c->character().earrings->scaleX(), 0.94f);
    EXPECT_FLOAT_EQ(c->character().earringSparkles[1]->scaleX(), 0.94f);
    EXPECT_TRUE(shows(c->character().dress, "Dress_Use_9.png"));
    // A number without a picture leaves the bindi showing nothing, not the starting picture.
    EXPECT_EQ(c->character().bindi->texture(), nullptr);
    EXPECT_EQ(thumbHair, "dressup_Hair_Thumb_5.png");
}

TEST_F(PhotoShoot, ChosenItemsShowEvenWhenTheirLayersStartingPicturesAreMissing) {
    // Hidden after the launch but before the scene is created, so the layers already fail to find
    // their first pictures while being built.
    enter([this] {
        lumisette::test::hideAssets(
            *h, {"DV_Bindi_Use_2.png", "Dress_Use_default.png", "DV_Necklace_Use_2.png",
                 "DV_Tikko_Use_2.png", "dressup_Earring_Use_2.png"});
        FullAppearanceReset();
        // The chosen numbers avoid the hidden pictures, so each choice has a file that can be
        // loaded.
        character_bindi = 3;
        dress_dressGLob = 4;
        character_necklace = 5;
        character_tikka = 6;
        character_earings = 3;
    });
    const struct {
        const SpriteWithHue* layer;
        const char* picture;
    } rows[] = {{c->character().bindi, "DV_Bindi_Use_3.png"},
                {c->character().dress, "Dress_Use_4.png"},
                {c->character().necklace, "DV_Necklace_Use_5.png"},
                {c->character().tikka, "DV_Tikko_Use_6.png"},
                {c->character().earrings, "dressup_Earring_Use_3.png"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.picture);
        ASSERT_NE(r.layer, nullptr);
        EXPECT_TRUE(shows(r.layer, r.picture));
        // The right texture is not enough: with either scale at 0 the product is 0 and the item
        // could not be seen.
        EXPECT_GT(r.layer->scaleX() * r.layer->scaleY(), 0);
    }
}

TEST_F(PhotoShoot, APhotoIsSavedAsAPngAndShownInThePopupTillItIsClosed) {
    enter();
    pastEntry();
    takePhoto();
    EXPECT_EQ(count("camera click.mp3"), 1);
    const auto photo = readPng(photoPath());
    ASSERT_TRUE(photo.has_value()) << photoPath();
    // The photo has the size of the whole window, 768 x 1024, not that of the squashed layer.
    EXPECT_EQ(photo->width, 768);
    EXPECT_EQ(photo->height, 1024);
    EXPECT_FLOAT_EQ(c->popup().photoPopup->scaleX(), 1.0f);
    ASSERT_NE(c->popup().photoPreview->texture(), nullptr);
    EXPECT_EQ(c->popup().photoPreview->texture()->pixelSize(), (engine::Size{768, 1024}));
    // The controls are left out of the photo, so they have to be back once it has been taken.
    for (engine::Node* n : std::vector<engine::Node*>{
             c->controls().cameraButton, c->controls().homeButton, c->controls().galleryPanel}) {
        EXPECT_TRUE(n->isVisible());
    }

    // While open only the close button answers.
    tap(c->controls().galleryThumbs[2]);
    tap(c->controls().homeButton);
    EXPECT_TRUE(shows(c->scenery().photoBackground, "camera_bg1.png"));
    // Silence shows that the taps were ignored and not merely without a visible result.
    EXPECT_EQ(count("Other button.mp3"), 0);
    tap(c->popup().popupCloseButton);
    EXPECT_EQ(c->popup().photoPopup->scaleX(), 0);
    EXPECT_EQ(count("Other button.mp3"), 1);
}

// The window's box of `node`, through every parent's transform.
engine::Rect onScreen(const engine::Node* node) {
    // Two opposite corners are enough as long as no parent is rotated. The smaller value and the
    // absolute difference keep the box right even if a parent flips an axis.
    const engine::Rect box = node->boundingBox();
    const Vec2 a = node->parent()->convertToWorldSpace({box.minX(), box.minY()});
    const Vec2 b = node->parent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(PhotoShoot, ThePhotoSitsInsideItsFrameOverABackdropThatDimsTheWholeWindow) {
    enter();
    pastEntry();
    takePhoto();
    // The boxes below mean something only with the popup fully open, since at a smaller scale
    // everything in it shrinks.
    ASSERT_FLOAT_EQ(c->popup().photoPopup->scaleX(), 1.0f);
    const engine::Rect photo = onScreen(c->popup().photoPreview),
                       frame = onScreen(c->popup().photoFrame);
    SCOPED_TRACE(testing::Message()
                 << "photo " << photo.minX() << "," << photo.minY() << " to " << photo.maxX() << ","
                 << photo.maxY() << "; frame " << frame.minX() << "," << frame.minY() << " to "
                 << frame.maxX() << "," << frame.maxY());
    EXPECT_GE(photo.minX(), frame.minX());
    EXPECT_GE(photo.minY(), frame.minY());
    EXPECT_LE(photo.maxX(), frame.maxX());
    EXPECT_LE(photo.maxY(), frame.maxY());
    // Most of the frame holds the photo.
    EXPECT_GT(photo.size.width * photo.size.height, 0.7f * frame.size.width * frame.size.height);
    // Measured in window units after all scaling: a picture 1024 high in a layer squashed to 0.85
    // would cover only 870.4.
    const engine::Rect backdrop = onScreen(c->popup().popupBackground);
    EXPECT_LE(backdrop.minX(), 0);
    EXPECT_LE(backdrop.minY(), 0);
    EXPECT_GE(backdrop.maxX(), 768);
    EXPECT_GE(backdrop.maxY(), 1024);
}

TEST_F(PhotoShoot, WithARelativeDataDirectoryThePhotoLandsInIt) {
    enter();
    pastEntry();
    // The working directory belongs to the whole process, so it is remembered and put back before
    // the other tests run.
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path work =
        std::filesystem::path(Director::shared().fileUtils().writablePath()) / "cwd";
    std::filesystem::create_directories(work);
    // Has to change before the relative path is set and the photo taken, as that is the directory
    // the path starts from.
    std::filesystem::current_path(work);
    ASSERT_TRUE(Director::shared().fileUtils().setWritablePath("relative-data"));
    takePhoto();
    std::filesystem::current_path(home);
    // Spelled out from `work`, because the working directory is the old one again and a relative
    // path would lead elsewhere.
    const auto photo = readPng((work / "relative-data" / "Image_Save.png").string());
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->width, 768);
    ASSERT_NE(c->popup().photoPreview->texture(), nullptr);
    EXPECT_EQ(c->popup().photoPreview->texture()->pixelSize(), (engine::Size{768, 1024}));
}

TEST_F(PhotoShoot, APhotoThatCouldNotBeSavedNeverShowsTheOlderPhotoAsNew) {
    enter();
    pastEntry();
    // An older photo, 4 x 4, from an earlier visit.
    engine::Image older{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200)};
    // Written before the fault is switched on, which would make this write fail too.
    ASSERT_TRUE(Director::shared().fileUtils().writeFileAtomically(
        photoPath(), engine::encodePng(older, false)));
    // Makes atomic writes fail from here on. The hook is global, so it is cleared right after the
    // photo, before anything else has to write.
    engine::setAtomicWriteFaultHook([](const std::string&) { return false; });
    takePhoto();
    engine::setAtomicWriteFaultHook({});
    EXPECT_TRUE(h->logged("could not be written"));
    EXPECT_FLOAT_EQ(c->popup().photoPopup->scaleX(), 1.0f);
    ASSERT_NE(c->popup().photoPreview->texture(), nullptr);
    // The picture just taken, kept in memory, not the file's older one.
    EXPECT_EQ(c->popup().photoPreview->texture()->pixelSize(), (engine::Size{768, 1024}));
    const auto file = readPng(photoPath());
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->width, 4) << "the older photo stays as it was";
}

// Where pictures are decoded ahead, the gallery's backgrounds are asked for on entry, so that
// a tap does not wait for a full-window picture's decoding.
TEST_F(PhotoShoot, TheGalleryBackgroundsAreAskedForBeforeTheyAreTapped) {
    enter();
    for (const char* background : {"camera_bg1.png", "camera_bg2.png", "camera_bg3.png"}) {
        // Background 1 is on show already, so 2 and 3 are the telling ones: no tap has asked for
        // them yet.
        EXPECT_NE(Director::shared().textureLoader().find(background), nullptr) << background;
    }
}

TEST_F(PhotoShoot, ASecondPhotoReplacesTheFileAndThePreview) {
    enter();
    pastEntry();
    takePhoto();
    // Kept only as an address to compare, to see that the preview got a texture of its own.
    engine::Texture* first = c->popup().photoPreview->texture();
    tap(c->popup().popupCloseButton);
    // Outlasts the lock set by the close button, so the camera takes the next tap.
    h->step(0.5);
    {
        // With junk in the file, a readable PNG afterwards can only come from the second photo.
        // The inner block closes the stream before that photo is taken.
        std::ofstream junk(photoPath(), std::ios::binary | std::ios::trunc);
        junk << "not a picture";
    }
    takePhoto();
    const auto photo = readPng(photoPath());
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->width, 768);
    EXPECT_NE(c->popup().photoPreview->texture(), first);
}

TEST_F(PhotoShoot, AnUnwritablePhotoIsLoggedAndTheSceneGoesOn) {
    enter();
    pastEntry();
    // A directory in the file's place: no rename can replace it, not even as root.
    std::filesystem::create_directories(photoPath());
    takePhoto();
    EXPECT_TRUE(h->logged("could not be written"));
    ASSERT_NE(c->popup().photoPreview->texture(), nullptr);
    EXPECT_EQ(c->popup().photoPreview->texture()->pixelSize(), (engine::Size{768, 1024}));
    EXPECT_FLOAT_EQ(c->popup().photoPopup->scaleX(), 1.0f);
    // The failed write must not leave the popup stuck: it closes, and after the lock the
    // thumbnails answer again.
    tap(c->popup().popupCloseButton);
    EXPECT_EQ(c->popup().photoPopup->scaleX(), 0);
    h->step(0.5);
    tap(c->controls().galleryThumbs[3]);
    EXPECT_TRUE(shows(c->scenery().photoBackground, "camera_bg3.png"));
}

TEST_F(PhotoShoot, HomeAsksForAnAdvertisementThenFadesToTheSelectionScreen) {
    enter();
    pastEntry();
    const double tapped = h->time();
    tap(c->controls().homeButton);
    EXPECT_EQ(count("Other button.mp3"), 1);
    tap(c->controls().galleryThumbs[2]);  // the touch listener is off now
    EXPECT_TRUE(shows(c->scenery().photoBackground, "camera_bg1.png"));
    // Counts since pastEntry() cleared the host's records, so calls made during entry are not
    // included.
    const auto ads = [] {
        const auto m = testHost().methods();
        return std::count(m.begin(), m.end(), "showInterstitialAd");
    };
    // until() counts from entry, hence the tap's time less t0. The checks lie one frame before and
    // one after 0.5 s and so pin the call to that moment.
    until(tapped - t0 + 0.5 - kFrame);
    EXPECT_EQ(ads(), 0);
    until(tapped - t0 + 0.5 + kFrame);
    EXPECT_EQ(ads(), 1);
    until(tapped - t0 + 0.6 + 2 * kFrame);
    // While the fade runs, the transition itself is the running scene, and it has to be caught
    // before its 0.1 s are over.
    auto* fade = dynamic_cast<engine::TransitionFade*>(Director::shared().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.1f);
    // Twice the length of the fade, so the selection screen is the running scene by now. `c` must
    // not be used any more.
    h->step(0.2);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

// The photo on the GL backend: the scene as shown, without its controls.
TEST_F(PhotoShoot, ThePhotoShowsTheSceneWithoutButtonsPanelsOrHome) {
    enter({}, true);
    if (!h->session().hasGl()) GTEST_SKIP() << "no EGL display on this machine";
    engine::test::keepGlDriversLoaded();  // so the leak check can name the driver's own leaks
    pastEntry();
    // Background 2 has no moving decorations; let the tree's last particles die away.
    tap(c->controls().galleryThumbs[2]);
    h->step(8.0);
    // Not takePhoto(), which would wait until the popup is open and covers the scene in the
    // screenshots below.
    tap(c->controls().cameraButton);
    // Read back at the start of a frame once the driver has drawn it (the next or a few
    // later), and written in the background: on disk by that frame's end; the popup waits
    // 0.2 s (12 frames) to open.
    for (int frame = 0; frame < 8 && !std::filesystem::exists(photoPath()); ++frame) {
        // Stops as soon as the file exists, after at most 8 frames and so before the popup opens
        // at about 12.
        h->stepFrames(1);
    }
    const auto photo = readPng(photoPath());
    ASSERT_TRUE(photo.has_value());
    // Taken with the controls still on show. It proves later that the compared points really lie
    // on a control.
    const engine::Image shown = h->screenshot();
    engine::Node* controls[] = {c->controls().cameraButton,  c->controls().particleButton,
                                c->controls().galleryButton, c->controls().galleryPanel,
                                c->controls().particlePanel, c->controls().homeButton};
    // Hides the same controls by hand to get the picture the photo should match. The frame that
    // follows is needed to draw it.
    for (engine::Node* n : controls) n->setVisible(false);
    h->stepFrames(1);
    const engine::Image bare = h->screenshot();
    for (engine::Node* n : controls) n->setVisible(true);
    ASSERT_EQ(bare.width, photo->width);
    ASSERT_EQ(bare.height, photo->height);

    // Takes a point of the layer and says whether the pixels there differ by more than 12, summed
    // over three colours, which lets small rounding pass. For layer y 186 the window y is 512 -
    // 326 * 0.85 = 234.9, cut to 234, and the image row is 1023 - 234 = 789.
    const auto differs = [](const engine::Image& a, const engine::Image& b, Vec2 layerPoint) {
        // Layer y shows at 512 + (y - 512) * 0.85; image rows run from the top.
        const int x = int(layerPoint.x), y = 1023 - int(512 + (layerPoint.y - 512) * 0.85f);
        const std::uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12;
    };
    for (const engine::Node* n : std::vector<const engine::Node*>{
             c->controls().cameraButton, c->controls().homeButton, c->controls().galleryThumbs[1],
             c->controls().particleThumbs[4]}) {
        const Vec2 at = n->parent()->convertToWorldSpace(n->position());
        // Back into the layer's space, as differs() applies the squash itself. Thumbnails may sit
        // in a parent of their own, so the way goes through the window.
        const Vec2 layerAt = c->convertToNodeSpace(at);
        // Without this check the next one could pass at a point where there was no control to
        // leave out.
        EXPECT_TRUE(differs(shown, *photo, layerAt)) << "the control is not on screen";
        EXPECT_FALSE(differs(bare, *photo, layerAt)) << "the photo differs from the bare scene";
    }
    // Sampled across the whole picture, the photo and the bare scene agree.
    long changed = 0;
    // 97 does not divide the width of 768, so the samples shift from row to row and do not stay in
    // the same columns.
    for (int i = 0; i < 768 * 1024; i += 97) {
        // Compares only the first of each pixel's four bytes.
        changed += std::abs(photo->pixels[i * 4] - bare.pixels[i * 4]) > 12;
    }
    // 786432 / 97 gives about 8107 samples, and a hundredth of that is 81, so fewer than 81 may
    // differ.
    EXPECT_LT(changed, 768 * 1024 / 97 / 100) << "the photo and the bare scene differ widely";
}

}  // namespace
