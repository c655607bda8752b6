/*
 * Holds the engine's services and drives its frames. Each frame runs queued tasks, advances time,
 * applies a pending scene switch, draws, then drains the autorelease pool. Scene changes wait in
 * m_next until switchScene makes them current, so game code can ask for one from inside an update.
 * Input goes from window pixels to design points and on to the dispatcher with the running scene.
 * Only the task queue is guarded by a mutex; everything else belongs to the engine thread.
 */
#include "scene/Director.h"

#include "audio/SilentAudio.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/SettingsStore.h"
#include "render/NullRenderer.h"
#include "render/TextureLoader.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

namespace engine {

Director& Director::shared() {
    static Director director;
    return director;
}

Director::Director()
    : m_files(std::make_unique<FileUtils>()),
      m_textures(std::make_unique<TextureLoader>(*m_files)),
      m_audio(std::make_unique<SilentAudio>()),
      m_renderer(std::make_unique<NullRenderer>()) {
    // Constructed first, destroyed last: the destructor drains it.
    AutoreleasePool::current();
    // Ties actions to the scheduler, so they advance only when it updates and stand still while
    // the director is paused.
    m_scheduler.setActionHook([this](float dt) { m_actions.update(dt); });
}

// Members are still alive while the body runs, so nodes freed here can unregister.
Director::~Director() {
    reset();
}

// Opened on first use, so a store given through setSettings beforehand replaces the default one. A
// later setSettings or reset destroys the store, so callers should not keep the reference.
SettingsStore& Director::settings() {
    if (!m_settings) {
        m_settings = std::make_unique<SettingsStore>(m_files->writablePath() + "settings.plist");
    }
    return *m_settings;
}

// Null falls back to the silent engine, which keeps audio() valid to dereference.
void Director::setAudio(std::unique_ptr<AudioEngine> audio) {
    m_audio = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

void Director::setSettings(std::unique_ptr<SettingsStore> settings) {
    m_settings = std::move(settings);
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    m_renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    // Whether decoding ahead is useful depends on the renderer, so the loader is told again at
    // every change.
    m_textures->setDecodeAhead(m_renderer->drawsPictures(), true);
}

void Director::createView(const std::string& name, Size framePixels) {
    // An empty name is replaced because hasView takes a non-empty name as the sign that a view
    // exists.
    m_viewName = name.empty() ? "view" : name;
    m_frame = framePixels;
}

void Director::setDesignResolution(Size design) {
    if (design.empty()) return;
    m_design = design;
}

// Scales each axis separately and flips y. With a 1536x2048 frame and a 768x1024 design, pixel
// (300, 48) becomes (150, 1000); designToPixel turns it back.
Vec2 Director::pixelToDesign(Vec2 pixel) const {
    return {pixel.x * m_design.width / m_frame.width,
            (m_frame.height - pixel.y) * m_design.height / m_frame.height};
}

Vec2 Director::designToPixel(Vec2 design) const {
    return {design.x * m_frame.width / m_design.width,
            m_frame.height - design.y * m_frame.height / m_design.height};
}

Vec2 Director::handleTouch(TouchPhase phase, int id, Vec2 pixel) {
    const Vec2 point = pixelToDesign(pixel);
    if (!m_multiTouch) {
        // One finger at a time: the first one down owns the touch until it lifts.
        if (phase == TouchPhase::Began && m_primaryTouch < 0) m_primaryTouch = id;
        // Other fingers are dropped here but still get their converted point back.
        if (id != m_primaryTouch) return point;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_primaryTouch = -1;
    }
    Touch touch;
    if (phase == TouchPhase::Began) {
        touch = Touch{id, point, point, point};
        m_touches[id] = touch;
    } else {
        auto it = m_touches.find(id);
        if (it == m_touches.end()) return point;  // never began: nothing to move or end
        touch = it->second;
        // The stored touch supplies the previous location, so handlers can work out how far the
        // finger moved.
        touch.previousLocation = touch.location;
        touch.location = point;
        if (phase == TouchPhase::Moved) {
            it->second = touch;
        } else {
            // Erased before dispatch: the handlers get the local copy, and the id is free for a
            // new touch.
            m_touches.erase(it);
        }
    }
    RefPtr<Scene> scene = m_running;  // a handler may replace the scene
    m_dispatcher.dispatchTouches(phase, {touch}, scene.get());
    return point;
}

void Director::handleKey(KeyCode key, bool pressed) {
    // The extra reference keeps the scene alive until the dispatch returns, as in handleTouch.
    RefPtr<Scene> scene = m_running;
    m_dispatcher.dispatchKey(key, pressed, scene.get());
}

void Director::handleAcceleration(const Acceleration& acceleration) {
    RefPtr<Scene> scene = m_running;
    m_dispatcher.dispatchAcceleration(acceleration, scene.get());
}

void Director::runWithScene(Scene* scene) {
    // Only the first scene starts at once; with one already running, the switch waits for
    // mainLoop.
    if (m_running) return replaceScene(scene);
    m_next = scene;
    switchScene();
}

void Director::replaceScene(Scene* scene) {
    // Null is ignored, and a second request in the same frame overrides the first.
    if (scene) m_next = scene;
}

void Director::switchScene() {
    RefPtr<Scene> next = std::move(m_next);
    // Cleared before any scene callback runs, so a replaceScene made from onEnter is kept for the
    // next frame.
    m_next = RefPtr<Scene>();
    if (!next) return;
    auto* transition = dynamic_cast<TransitionFade*>(next.get());
    // A transition keeps the old scene on stage until it ends.
    if (!transition && m_running) {
        m_running->onExitTransitionDidStart();
        m_running->onExit();
        m_running->cleanup();
        m_trimTextures = true;
    }
    if (transition) {
        next->onEnter();  // sees the old running scene, and enters the new one
        m_running = next;
        m_dispatcher.setBlockedByTransition(true);
        // The observer hears of the incoming scene here, so finishTransition does not report it
        // again.
        if (m_sceneObserver) m_sceneObserver(*transition->inScene());
    } else {
        m_running = next;
        next->onEnter();
        next->onEnterTransitionDidFinish();
        m_dispatcher.setBlockedByTransition(false);
        if (m_sceneObserver) m_sceneObserver(*next);
    }
}

void Director::finishTransition(TransitionFade* transition, Scene* scene) {
    // A transition that is no longer the running scene has nothing to hand over.
    if (m_running.get() != transition) return;
    RefPtr<TransitionFade> keep(transition);  // it is in the middle of its own update
    RefPtr<Scene> in(scene);
    transition->onExit();
    transition->cleanup();
    m_trimTextures = true;
    m_running = in;
    m_dispatcher.setBlockedByTransition(false);
    // The scene was already entered when the fade began, so only the second half of its entry is
    // left.
    in->onEnterTransitionDidFinish();
}

void Director::runOnEngineThread(std::function<void()> task) {
    std::lock_guard lock(m_taskMutex);
    m_tasks.push_back(std::move(task));
}

bool Director::runTasks() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_taskMutex);
        // Taking the whole queue lets tasks run without the lock. A task may then queue another,
        // which waits for the next round; running it under this mutex would deadlock.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) task();
    return !tasks.empty();
}

void Director::runQueuedTasks(int rounds) {
    // Stops at the first empty round; the limit ends a chain of tasks that keep requeuing
    // themselves.
    for (int round = 0; round < rounds && runTasks(); ++round) {
    }
}

void Director::mainLoop(float dt, bool draw) {
    runTasks();
    m_files->deliverFinishedWrites();

    // A pause stops time, the scheduler and drawing, while tasks, scene switches and the pool
    // drain go on.
    if (!m_paused) {
        ++m_frames;
        m_time += dt;
        m_scheduler.update(dt);
    }
    if (m_next) switchScene();
    auto* fade = dynamic_cast<TransitionFade*>(m_running.get());
    // Gives the loader the number of frames left until the new scene shows: 0.5 seconds at 0.02
    // per frame is 25. Without a fade, or with a dt of zero, it gets 0.
    m_textures->paceDecoding(fade && dt > 0 ? fade->secondsUntilInShown() / dt : 0);
    if (draw && !m_paused) drawScene();
    AutoreleasePool::current().drain();
    if (m_trimTextures) {
        // The scene that left is gone now: its pictures no other scene uses go with it.
        m_trimTextures = false;
        m_textures->removeUnusedTextures();
    }
}

void Director::drawScene() {
    // Finished pictures are uploaded before the frame begins.
    m_textures->uploadReady(*m_renderer);
    m_renderer->beginFrame(m_design, m_frame, {0, 0, 0, 1});
    if (m_running) m_running->visit(*m_renderer, AffineTransform::identity(), 255);
    m_renderer->endFrame();
}

void Director::reset() {
    m_next = RefPtr<Scene>();
    if (m_running) {
        // m_running is emptied first, so runningScene() is already null during the exit callbacks.
        RefPtr<Scene> old = std::move(m_running);
        m_running = RefPtr<Scene>();
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Frees the scene's autoreleased nodes while the listeners, actions and textures they used
    // still exist.
    AutoreleasePool::current().drain();
    m_dispatcher.removeAllListeners();
    m_dispatcher.setEnabled(true);
    m_dispatcher.setBlockedByTransition(false);
    m_actions.clear();
    m_touches.clear();
    m_primaryTouch = -1;
    m_multiTouch = false;
    m_paused = false;
    m_time = 0;
    m_frames = 0;
    m_sceneObserver = nullptr;
    m_programs.clear();
    m_spriteFrames.clear();
    m_textures = std::make_unique<TextureLoader>(*m_files);
    // The new loader needs the setting again, since the renderer is kept. The audio engine and the
    // view also survive a reset.
    m_textures->setDecodeAhead(m_renderer->drawsPictures(), true);
    m_trimTextures = false;
    m_settings.reset();
    {
        std::lock_guard lock(m_taskMutex);
        m_tasks.clear();
    }
    // Releases what the teardown above put into the pool.
    AutoreleasePool::current().drain();
}

}  // namespace engine
