/*
 * Decides by a remembered thread id whether a task runs at once or is queued with the director.
 */
#include "platform/EngineThread.h"

#include <atomic>
#include <thread>

#include "scene/Director.h"

namespace lumisette {
namespace {
// The default id matches no running thread, so tasks are queued until markEngineThread has run.
std::atomic<std::thread::id> g_engineThread{};
}  // namespace

void markEngineThread() {
    g_engineThread = std::this_thread::get_id();
}

bool isEngineThread() {
    return g_engineThread.load() == std::this_thread::get_id();
}

void runOnEngine(std::function<void()> task) {
    if (isEngineThread()) {
        task();
    } else {
        engine::Director::shared().runOnEngineThread(std::move(task));
    }
}

}  // namespace lumisette
