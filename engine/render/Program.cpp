/*
 * Factories that hand out shader programs and their uniform states already autoreleased, so a
 * caller that keeps one has to retain it.
 */
#include "render/Program.h"

namespace engine {

Program* Program::create(std::string vertexSource, std::string fragmentSource) {
    auto* program = new Program(std::move(vertexSource), std::move(fragmentSource));
    program->autorelease();
    return program;
}

ProgramState* ProgramState::create(Program* program) {
    auto* state = new ProgramState(program);
    state->autorelease();
    return state;
}

}  // namespace engine
