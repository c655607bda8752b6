#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
class TouchOneByOneListener;
}  // namespace engine

/// The face spa: the character's face over a salon background and a tool panel for six
/// treatment stages (three face masks, steamer with pimples and eyebrows, cucumbers, shiners).
/// The stage lives in the shared `counter`; the arrows beside the panel move between stages,
/// `showTolls` lays out the panel of the stage. Home is the only way out.
class SimpleCharacterSpa : public engine::Layer {
public:
    /// Done and celebrated markers carried in node tags.
    static constexpr int kDoneTag = -2;
    static constexpr int kCelebratedTag = -3;
    /// Opacity of a control that cannot be used.
    static constexpr int kDimmed = 150;
    /// Eye-target opacity while a cucumber lies on it.
    static constexpr int kEyeTaken = 254;
    /// Action tag of a tool's way back to the panel.
    static constexpr int kToolBackTag = 7101;
    /// Where the steamer stands on the panel (design points).
    static constexpr float kSteamerX = 180;
    /// Action tag of the cucumber wash that waits to run.
    static constexpr int kWashTag = 7102;
    /// Action tag of the next-stage arrow's pulse after a finished stage.
    static constexpr int kNextPulseTag = 7103;

    static engine::Scene* createScene();
    static SimpleCharacterSpa* create();
    bool init() override;

    virtual void setCharacter();
    virtual void appreciation();
    virtual void setCanvasBack();
    virtual void setTools();
    virtual void showTolls();
    virtual void giveDropOrder(int z);
    virtual void eyeAnimation();
    virtual void TouchEnable();
    virtual void TouchDisable();
    virtual void maskDelay();
    virtual void completepart();
    virtual bool onTouchesBegan(const engine::Touch& touch);
    virtual void onTouchesEnded(const engine::Touch& touch);
    virtual void onTouchesMoved(const engine::Touch& touch);
    /// The back key does nothing here.
    void onKeyReleased(engine::KeyCode key);
    void EnableKeyBack();
    void DisableKeyBack();
    void StartVocal();

    /// Whether the whole treatment has been celebrated.
    bool isTreatmentComplete() const;

    /// Where the layout stands: the last touch and the factors from design points.
    struct Layout {
        engine::Vec2 touchPoint{0, 0};
        engine::Vec2 previousPoint{0, 0};
        engine::Size winSize{0, 0};
        float sx = 1, sy = 1;
        float panelLift = 20;
    };
    /// The background, the face canvas and the sprites whose running actions mark busy.
    struct Timers {
        engine::Sprite* background = nullptr;
        engine::Sprite* busyTimer = nullptr;
        engine::Sprite* pluckTimer = nullptr;
        engine::Sprite* voiceTimer = nullptr;  ///< the background
        engine::RenderTexture* faceCanvas = nullptr;
    };
    /// The character's layered pictures.
    struct Character {
        engine::Sprite* bodyPicture = nullptr;
        engine::Sprite* facePicture = nullptr;
        engine::Sprite* eyeWhite = nullptr;
        engine::Sprite* eyeBallA = nullptr;
        engine::Sprite* eyeBallB = nullptr;
        engine::Sprite* eyeBallC = nullptr;
        engine::Sprite* blinkSprite = nullptr;
        engine::Sprite* pouchMaskLeft = nullptr;
        engine::Sprite* pouchMaskRight = nullptr;
        engine::Sprite* eyebrows = nullptr;
        engine::Sprite* eyeliner = nullptr;
        engine::Sprite* eyelashes = nullptr;
        engine::Sprite* lips = nullptr;
        engine::Sprite* maskSprite = nullptr;
        engine::Sprite* dirtDust = nullptr;
        engine::Sprite* dirtStain = nullptr;
        engine::Sprite* dirtThird = nullptr;
        engine::Sprite* hairTowel = nullptr;
        engine::Sprite* hairTowelBox = nullptr;
    };
    /// The panel and the tools the player picks up.
    struct Tools {
        engine::Sprite* toolPanel = nullptr;
        engine::Sprite* toolLeft = nullptr;
        engine::Sprite* toolMiddle = nullptr;
        engine::Sprite* toolRight = nullptr;
        /// Index = the tag a panel tool carries while it shows that picture.
        std::vector<std::string> panelPictures{
            "mask_penal_1.png",  "towel_penal.png",   "shower_penal.png",
            "mask_penal_2.png",  "Steamer_penal.png", "pimple_remover_penal.png",
            "twezzer_penal.png", "mask_penal_3.png",  "dish.png",
            "bottle_1.png",      "bottle_2.png"};
        engine::Sprite* maskBrush = nullptr;
        engine::Sprite* eraserStamp = nullptr;
        engine::Sprite* shinerSponge1 = nullptr;
        engine::Sprite* shinerSponge2 = nullptr;
        engine::Sprite* sliceLeft = nullptr;
        engine::Sprite* sliceRight = nullptr;
        engine::Sprite* cucumberLeft = nullptr;
        engine::Sprite* cucumberRight = nullptr;
    };
    /// Invisible hit boxes and markers, and what the tools work on.
    struct Targets {
        engine::Sprite* eyeTargetLeft = nullptr;
        engine::Sprite* eyeTargetRight = nullptr;
        engine::Sprite* eyeBand = nullptr;
        engine::Sprite* eyeMarkerLeft = nullptr;
        engine::Sprite* eyeMarkerRight = nullptr;
        engine::Sprite* toolTip = nullptr;
        engine::Sprite* towelTip = nullptr;
        std::array<engine::Sprite*, 11> pimpleSpots{};
        std::array<engine::Sprite*, 11> pimplePulses{};
        std::array<engine::Sprite*, 11> maskMarkers{};
        std::array<engine::Sprite*, 5> eyebrowHairsLeft{};
        std::array<engine::Sprite*, 5> eyebrowHairsRight{};
        std::array<engine::Sprite*, 7> waterDrops{};
    };
    struct Effects {
        engine::ParticleSystem* showerSpray = nullptr;
        engine::ParticleSystem* steamEffect = nullptr;
        engine::ParticleSystem* toolCompleteEffect = nullptr;
        engine::ParticleSystem* pimpleEffect = nullptr;
        engine::ParticleSystem* sparkleEffect = nullptr;
        engine::ParticleSystem* glowEffect = nullptr;
    };
    /// The stage arrows and the ways out.
    struct Controls {
        engine::Sprite* prevArrow = nullptr;
        engine::Sprite* nextArrow = nullptr;
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* sceneNextArrow = nullptr;
    };
    /// The treatment's progress flags, all false on entry.
    struct Progress {
        // Stage flags.
        bool stageDone1 = false, stageDone2 = false, stageDone4 = false;
        bool saidApplyMask = false, saidWipeNicely = false, saidShowerTime = false;
        // Tool flags.
        bool cucumberLeftPlaced = false, cucumberRightPlaced = false;
        bool cucumbersDone = false, dishLocked = false, cucumbersWashed = false;
        bool cucumberStageBlocked = false, steamCelebrated = false;
        bool saidRemovePimples = false, saidShapeEyebrows = false, saidEyeMask = false;
        // Set once all ten hairs are plucked: the done tag on the first right hair cannot say
        // it, since that hair carries it from the start.
        bool eyebrowsShaped = false;
        bool saidLoveThis1 = false, saidLoveThis2 = false;
        bool treatmentCelebrated = false;
    };

    /// Read-only views of the scene's state; the nodes stay the layer's.
    const Layout& layout() const { return m_layout; }
    const Timers& timers() const { return m_timers; }
    const Character& character() const { return m_character; }
    const Tools& tools() const { return m_tools; }
    const Targets& targets() const { return m_targets; }
    const Effects& effects() const { return m_effects; }
    const Controls& controls() const { return m_controls; }
    const Progress& progress() const { return m_progress; }

protected:
    SimpleCharacterSpa();
    ~SimpleCharacterSpa() override;

private:
    // Layout: design point to layer point; character and panel items with their offsets.
    engine::Vec2 at(float x, float y) const;
    engine::Vec2 onCharacter(float x, float y) const;
    engine::Vec2 onPanel(float x, float y) const;
    /// A spa picture; a missing one keeps a fingertip-size box so the stage stays playable.
    engine::Sprite* part(const std::string& name, engine::Vec2 position, int z);
    engine::ParticleSystem* effect(const std::string& file, engine::Vec2 position, int z);
    void buildCharacter();
    void buildMarkers();
    void buildDrops();
    void buildEffects();
    void buildHome();

    // Shared steps of the treatment.
    static bool isIdle(const engine::Node* node);
    void hideHome();
    void showHome();
    void closeEyes();
    void openEyes();
    void endTouch();
    void restoreMask();
    bool cucumbersOnEyes() const;
    void pulse(engine::Node* node);
    /// A finished stage's pointer on: `nextArrow` pulses until an arrow is tapped.
    void pulseNextArrow();
    /// Stage 3 is finished once the steamer, the pimple remover and the tweezers all are.
    void finishStage3();
    void playAppreciationDraw();

    // The stages (arrows, completion) and the mask cycle.
    void stageArrow(bool next);
    void completionTest();
    /// What a finished steamer or shiner bottle leaves on the face while its stage shows:
    /// drops of steam running down, each bottle's glow resting on a cheek.
    void showStageResults();
    void pickBrush();
    void dragBrush();
    void pickShower();
    void dragShower();
    void releaseShower();
    void rinseComplete();
    void pickTowel();
    void dragTowel();
    void releaseTowel();
    void releaseBrush();

    // The face tools.
    void pickSteamer();
    void dragSteamer();
    void releaseSteamer();
    void pickPimpleRemover();
    void dragPimpleRemover();
    void releasePimpleRemover();
    void pickTweezers();
    void dragTweezers();
    void releaseTweezers();
    bool touchCucumbers();
    void dragCucumber(bool left);
    void releaseCucumbers();
    void washCucumbers();
    void cucumberCompletion();
    bool touchShiners();
    void dragSponge(int bottle);
    void releaseSponge();

    Layout m_layout;
    Timers m_timers;
    Character m_character;
    Tools m_tools;
    Targets m_targets;
    Effects m_effects;
    Controls m_controls;
    Progress m_progress;
    bool m_touchEnded = false;  ///< the current touch was ended by a tool
    engine::Touch m_touch{};
    SceneInput input;
    engine::RefPtr<engine::TouchOneByOneListener> touchListener;
};
