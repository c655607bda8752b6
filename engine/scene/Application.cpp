/*
 * Keeps a file-wide pointer to the most recently constructed application object and a copy of the
 * surface attributes, which can be set before any object exists.
 */
#include "scene/Application.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application* Application::instance() {
    return g_instance;
}
void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_attrs = attrs;
}
GLContextAttrs Application::glContextAttrs() {
    return g_attrs;
}

Application::Application() {
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace engine
