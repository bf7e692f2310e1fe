#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {

Application* Application::instance_ = nullptr;

Application::Application() {
    instance_ = this;
}

Application::~Application() {
    if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() {
    return instance_;
}

void Application::setAnimationInterval(float interval) {
    Director::instance().setAnimationInterval(interval);
}

}  // namespace engine
