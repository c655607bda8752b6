// Frame costs of the engine's hot paths: the scheduler stepping many running sequences, and
// one touch finding its way through many listeners in scene-graph order.
#include <benchmark/benchmark.h>

#include <functional>

#include "actions/Actions.h"
#include "base/AutoreleasePool.h"
#include "input/EventListener.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace engine;

namespace {

// Each node runs the game's usual busy pattern: a move there and back, forever, plus a
// one-shot sequence that ends with a call, restarted when it finishes.
void BM_SchedulerWithSequences(benchmark::State& state) {
    Director& d = Director::shared();
    d.reset();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    const int nodes = int(state.range(0));
    int calls = 0;
    std::function<void(Node*)> pulse = [&](Node* n) {
        n->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f),
                                      CallFunc::create([&, n] { ++calls, pulse(n); })));
    };
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}))));
        pulse(n);
    }
    AutoreleasePool::current().drain();
    for (auto _ : state) {
        d.scheduler().update(1.0f / 60);
        AutoreleasePool::current().drain();
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * nodes);
    d.reset();
}
BENCHMARK(BM_SchedulerWithSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
