// The privacy question: opened at every start until the player accepts; either answer
// closes it and tells the ad SDK.
#include "app/SceneBuild.h"

#include <fmt/format.h>

#include "ads/AdsController.h"
#include "ads/PolicyButton.h"
#include "ads/PolicyChecker.h"
#include "app/ProceduralArt.h"
#include "platform/ui/FocusOnEnable.h"
#include "play/KeyboardControl.h"

namespace Vorn::App {

using Core::AdsSystem::AdsController;
using Core::AdsSystem::PolicyButton;
using Core::AdsSystem::PolicyChecker;
using Platform::Button;
using Platform::GameObject;
using Platform::Ref;
using Platform::Scene;
using Widgets::At;
using Widgets::Element;
using Widgets::Fill;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Placement;

// Opened at every start until the player accepts; either answer closes it.
void BuildConsentPanel(SceneBuild& b) {
    Scene& scene = b.scene;
    GameObject& root = Element(scene, "ConsentPanel", *b.canvas, Fill());
    Picture(scene, "Backdrop", root, Fill(), "", {0, 0, 0, Look::backdropAlpha});
    GameObject& card =
        Picture(scene, "Card", root, At({0.5f, 0.5f}, {}, {960, 900}), Pictures::panel, Look::card)
            .gameObject();
    Title(b, card, "Your privacy");
    const char* lines[] = {"Twinslide is free and shows ads.", "May our ad partners use data",
                           "from this device to choose them?"};
    for (int i = 0; i < 3; ++i) {
        Label(scene, fmt::format("Line{}", i + 1), card,
              At({0.5f, 0.5f}, {0, 170 - 80 * static_cast<float>(i)}, {900, 72}), lines[i],
              Look::bodySize, Look::text);
    }
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 140}, {900, 160}));
    const Placement face = At({0.5f, 0.5f}, {}, Look::buttonFace);
    Button& decline = Control(b, "Decline", row, face, "Decline", Look::quiet);
    Button& accept = Control(b, "Accept", row, face, "Accept", Look::accent);

    // The controller is looked up at the press: it may be one an earlier scene left running.
    decline.onClick.Add([] {
        if (AdsController* ads = AdsController::instance())
            ads->RejectGdprButton();
    });
    auto& consent = accept.gameObject().AddComponent<PolicyButton>();
    accept.onClick.Add(&consent, &PolicyButton::Accept);
    for (Button* answer : {&decline, &accept}) {
        answer->onClick.Add([panel = Ref<GameObject>(root)] {
            if (panel)
                panel->SetActive(false);
        });
    }
    root.AddComponent<Platform::FocusOnEnable>().button = accept;
    root.SetActive(false);

    scene.CreateObjectWith<PolicyChecker>("PolicyChecker").policyPanel = root;
    b.out.keyboard->questions.emplace_back(root);
    b.out.consentPanel = root;
    b.out.acceptButton = accept;
    b.out.declineButton = decline;
}

}  // namespace Vorn::App
