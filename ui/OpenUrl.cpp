/*
 * Hands the address to the engine's backend, doing nothing without an engine.
 */
#include "ui/OpenUrl.h"

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void OpenUrl::Awake() {
    if (URL.empty())
        gameObject().SetActive(false);
}

void OpenUrl::Open() {
    // Checked again because URL is public and may be emptied after Awake.
    if (URL.empty())
        return;
    Vorn::Platform::Context* context = Vorn::Platform::Context::current();
    if (!context || !context->engine)
        return;
    context->engine->backend().OpenUrl(URL.c_str());
}
