/*
 * Passes a field's change to the current context's scene; with no context or engine, does nothing.
 */
#include "platform/ui/LayoutField.h"

#include "platform/core/Context.h"
#include "platform/core/Engine.h"

namespace Vorn::Platform {

void NoteLayoutChangeOfRunningScene() {
    if (Context* context = Context::current(); context && context->engine)
        context->engine->scene().NoteLayoutChange();
}

}  // namespace Vorn::Platform
