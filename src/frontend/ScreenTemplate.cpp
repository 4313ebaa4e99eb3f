/*
 * Finds the template before creating anything, so an unknown path throws without leaving an object
 * behind; the copy is already active when Open looks for its controller.
 */
#include "frontend/ScreenTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

engine::GameObject& ScreenTemplate::Instantiate(engine::Engine& engine, const char* resourcePath,
                                                engine::GameObject* parent) {
    const engine::Template* source = engine.templates().Find(resourcePath);
    if (source == nullptr) {
        throw std::logic_error(std::string("no screen template registered at ") + resourcePath);
    }
    engine::GameObject& object = engine.Instantiate(*source, parent);
    object.SetActive(true);
    return object;
}
