// Shows the engine log on screen: it feeds `console` from the log from its Awake until it is
// destroyed, and while `panel` (the debug console, which a long press shows and hides) is
// open it puts the newest lines on `rows`, one label each, the newest at the bottom and a
// long line broken over several rows. It sits on an object that stays active, so the lines
// logged while the panel is closed are there when it opens.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/LogConsole.h"
#include "platform/ui/LogConsoleSink.h"
#include "platform/ui/Text.h"

namespace Vorn::App {

class ConsoleView : public Platform::Component {
public:
    Platform::Ref<Platform::LogConsole> console;
    Platform::Ref<Platform::GameObject> panel;
    // Top to bottom.
    std::vector<Platform::Ref<Platform::Text>> rows;
    size_t rowChars = 60;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Platform::LogConsoleSink> sink_;
};

}  // namespace Vorn::App
