// The sliding row of screens over the whole canvas: a backdrop that covers the board on every
// screen but the game's, the row itself, the sizer that keeps every screen as large as the
// canvas, and the manager that slides the row. From the left: settings, home, game.
#include "app/SceneBuild.h"

#include "app/Screens.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "ui/CanvasPanelScaler.h"
#include "ui/SlidePanel.h"
#include "ui/SlidePanelManager.h"

namespace Vorn::App {

using Core::UIControls::SlidePanel;
using Core::UIControls::SlidePanelManager;
using Platform::GameObject;
using Platform::Image;
using Platform::RectTransform;
using Widgets::Element;
using Widgets::Fill;

SlidePanel& AddScreen(SceneBuild& b, const char* name, int id, bool face) {
    GameObject& screen = Element(b.scene, name, *b.row, Fill());
    if (face) {
        Image& back = screen.AddComponent<Image>();
        back.color = Look::background;
    }
    auto& panel = screen.AddComponent<SlidePanel>();
    panel.id = id;
    // The backdrop covers the board unless the game is in view.
    panel.backColor = face ? Look::background : Color{0, 0, 0, 0};
    if (SlidePanelManager* manager = b.out.screenManager.get()) {
        if (manager->canvasPanelScaler)
            manager->canvasPanelScaler->toChange.emplace_back(RectTransform::On(screen));
        if (!manager->referencePanel)
            manager->referencePanel = RectTransform::On(screen);
    }
    return panel;
}

void BuildScreenRow(SceneBuild& b) {
    GameScene& out = b.out;
    Image& backdrop =
        Widgets::Picture(b.scene, "Backdrop", *b.canvas, Fill(), "", Look::background);
    backdrop.raycastTarget = false;

    GameObject& row = Element(b.scene, "Screens", *b.canvas, Fill());
    auto& layout = row.AddComponent<Platform::HorizontalLayoutGroup>();
    b.row = &row;

    auto& scaler = b.canvas->AddComponent<CanvasPanelScaler>();
    scaler.baseTransform = out.canvas->rectTransform();
    scaler.changeWidth = true;
    scaler.changeHeight = true;

    auto& manager = b.scene.CreateObjectWith<SlidePanelManager>("ScreenManager");
    manager.layoutGroupRect = RectTransform::On(row);
    manager.layoutGroup = layout;
    manager.canvasPanelScaler = scaler;
    manager.background = backdrop;
    manager.backCamera = out.camera;
    manager.changeBackColor = true;
    manager.changeBackCamera = true;
    manager.useAnimation = true;
    manager.tweenType = Platform::Ease::easeInOutCubic;
    out.screenManager = manager;

    auto& screens = b.scene.CreateObjectWith<Screens>("ScreenNavigation");
    screens.manager = manager;
    screens.starter = out.starter;
    screens.keyboard = out.keyboard;
    screens.focus = out.focus;
    out.screens = screens;
}

}  // namespace Vorn::App
