// The settings: how to move (arrows or swipes), the privacy choice again, the privacy policy,
// and the way back home.
#include "app/SceneBuild.h"

#include "ads/AdsController.h"
#include "app/ControlTypeSwitch.h"
#include "app/Screens.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/OpenUrl.h"
#include "ui/SlidePanel.h"

namespace Vorn::App {

using Platform::Button;
using Platform::GameObject;
using Platform::Ref;
using Widgets::At;
using Widgets::Label;

void BuildSettingsScreen(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    Label(b.scene, "Title", screen, At({0.5f, 1}, {0, -200}, {1000, 140}), "Settings",
          Look::titleSize + 20, Look::text);

    GameObject& column = Widgets::Element(b.scene, "Options", screen,
                                          At({0.5f, 0.5f}, {0, 0}, {820, 4 * 150 + 3 * 36}));
    auto& layout = column.AddComponent<Platform::VerticalLayoutGroup>();
    layout.spacing = 36;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    const Widgets::Placement face = At({0.5f, 0.5f}, {}, {820, 150});

    Button& controls = Control(b, "Controls", column, face, "", Look::quiet);
    if (ControlTypeSwitch* controlType = out.controlType.get()) {
        controlType->stateCaption = Widgets::CaptionOf(controls);
        controls.onClick.Add(controlType, &ControlTypeSwitch::Toggle);
    }

    // The question of the first start, asked again; its answer goes to the ad SDK.
    Button& privacy = Control(b, "Privacy", column, face, "Privacy choices", Look::quiet);
    privacy.onClick.Add([panel = out.consentPanel] {
        if (panel)
            panel->SetActive(true);
    });

    Button& policy = Control(b, "Policy", column, face, "Privacy policy", Look::quiet);
    auto& link = policy.gameObject().AddComponent<OpenUrl>();
    link.URL = b.settings.privacyPolicyUrl;
    policy.onClick.Add(&link, &OpenUrl::Open);

    Button& back = Control(b, "Back", column, face, "Back", Look::accent);
    back.onClick.Add([screens = out.screens] {
        if (screens)
            screens->ShowHome();
    });

    out.controlsButton = controls;
    out.privacyButton = privacy;
    out.policyButton = policy;
    out.settingsBackButton = back;
    out.screens->mainButtons.emplace_back(out.settingsScreen, Ref<Button>(back));
}

}  // namespace Vorn::App
