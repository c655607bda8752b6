// Frame costs of the engine's hot paths: the scheduler stepping many running actions, and one
// touch finding its way through many listeners in scene-graph order.
#include <benchmark/benchmark.h>

#include "actions/Action.h"
#include "base/AutoreleasePool.h"
#include "input/EventListener.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace engine;

namespace {

// A minimal interval action, so the figure is the manager's cost rather than an easing's.
class Nudge : public ActionInterval {
public:
    static Nudge* create(float seconds, float dx) {
        auto* a = new Nudge();
        a->initWithDuration(seconds);
        a->m_dx = dx;
        a->autorelease();
        return a;
    }
    Action* clone() const override { return create(duration(), m_dx); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        m_startX = target->position().x;
    }
    void update(float t) override { target()->setPosition(m_startX + m_dx * t, target()->position().y); }

private:
    float m_dx = 0, m_startX = 0;
};

void BM_SchedulerWithActions(benchmark::State& state) {
    Director& d = Director::shared();
    d.reset();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    const int nodes = int(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(Nudge::create(0.5f, 10));
        n->runAction(Nudge::create(1.0f, -10));
    }
    AutoreleasePool::current().drain();
    int frame = 0;
    for (auto _ : state) {
        d.scheduler().update(1.0f / 60);
        // Keep every node busy: restart finished moves every half second.
        if (++frame % 30 == 0) {
            state.PauseTiming();
            for (Node* n : scene->children()) {
                if (n->numberOfRunningActions() < 2) n->runAction(Nudge::create(0.5f, 10));
            }
            AutoreleasePool::current().drain();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    d.reset();
}
BENCHMARK(BM_SchedulerWithActions)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TouchThroughListeners(benchmark::State& state) {
    Director& d = Director::shared();
    d.reset();
    d.setFrameSize({768, 1024});
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    const int listeners = int(state.range(0));
    int claims = 0;
    for (int i = 0; i < listeners; ++i) {
        Sprite* s = Sprite::create();
        s->setContentSize({10, 10});
        s->setPosition(float(i % 700), float(i / 700 * 20));
        scene->addChild(s, i % 7);
        auto* l = TouchOneByOneListener::create();
        l->onTouchBegan = [s, &claims](const Touch& t) {
            const bool hit = s->boundingBox().containsPoint(t.location);
            claims += hit;
            return hit;
        };
        d.eventDispatcher().addListenerWithSceneGraphPriority(l, s);
    }
    AutoreleasePool::current().drain();
    for (auto _ : state) {
        d.handleTouch(TouchPhase::Began, 0, {300, 1000});
        d.handleTouch(TouchPhase::Ended, 0, {300, 1000});
    }
    benchmark::DoNotOptimize(claims);
    d.reset();
}
BENCHMARK(BM_TouchThroughListeners)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
