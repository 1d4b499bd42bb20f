/*
 * Keeps a pointer to the latest Application constructed, cleared only when that same object is
 * destroyed.
 */
#include "engine/Application.h"

namespace engine {

Application* Application::s_instance = nullptr;

Application::Application() {
    s_instance = this;
}

Application::~Application() {
    if (s_instance == this)
        s_instance = nullptr;
}

Application* Application::getInstance() {
    return s_instance;
}

} // namespace engine
