/*
 * Creates programs and their states already autoreleased, so a caller that keeps one must hold its
 * own reference, as a `ProgramState` does for its program through a `RefPtr`.
 */
#include "render/Program.h"

#include "render/gl/StandardShaders.h"

namespace engine {

Program* Program::create(std::string vertexSource, std::string fragmentSource) {
    auto* program = new Program(std::move(vertexSource), std::move(fragmentSource));
    program->autorelease();
    return program;
}

Program* Program::createWithDefaultVertex(std::string fragmentSource) {
    return create(shaders::positionTextureColorVertex, std::move(fragmentSource));
}

ProgramState* ProgramState::create(Program* program) {
    auto* state = new ProgramState(program);
    state->autorelease();
    return state;
}

}  // namespace engine
