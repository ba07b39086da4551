#include "ui/SceneButton.h"

#include "platform/core/Context.h"
#include "platform/core/Engine.h"

void SceneButton::Open() {
    Vorn::Platform::Context* context = Vorn::Platform::Context::current();
    if (!context || !context->engine)
        return;
    // An index outside the scene list is refused by the engine and leaves the scene as is.
    context->engine->LoadScene(sceneID);
}
