#include "WebHost.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "ParentalGate.h"

extern "C" {
// web/js/host.js
void lumisette_gate_ask(const char* text, int first, int second, int third);
}

namespace lumisette {
namespace {

/// The question the page's dialog shows; one at a time (the host asks no second one).
struct OpenQuestion {
    std::function<void(bool)> answer;
    int right = -1;
};
OpenQuestion g_question;

}  // namespace

std::unique_ptr<DesktopHost> createWebHost(DesktopHost::Observers observers) {
    auto host = std::make_unique<DesktopHost>(std::move(observers));
    host->setParentalGate([](std::function<void(bool)> answer) {
        const ParentalQuestion q = makeParentalQuestion(std::uint32_t(emscripten_get_now()));
        g_question = {std::move(answer), q.right};
        lumisette_gate_ask(q.text.c_str(), q.answers[0], q.answers[1], q.answers[2]);
    });
    return host;
}

}  // namespace lumisette

/// The dialog's answer: the index of the pressed button, −1 when it was closed.
extern "C" EMSCRIPTEN_KEEPALIVE void lumisette_gate_answered(int pressed) {
    auto question = std::exchange(lumisette::g_question, {});
    if (question.answer) question.answer(pressed >= 0 && pressed == question.right);
}
