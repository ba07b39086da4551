/*
 * Loads scenes on a headless rig and reads what consent did from three places: the panel's active
 * state, the stored GDPR_Accepted number and the flag held by the local ad network. The fixture's
 * two scene builders overwrite the panel and button references on each load, so these point into
 * the scene built last. A test loads a scene, steps one frame so the checker starts, then clicks
 * or changes the store and loads again. The second builder adds no controller itself, so a click
 * there shows whether the one from the first scene is still reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ads/AdsController.h"
#include "ads/AdsSettings.h"
#include "ads/PolicyButton.h"
#include "ads/PolicyChecker.h"
#include "levels/PlayerData.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"

using namespace Vorn::Platform;
using Vorn::PlayerData;
using Vorn::Core::AdsSystem::AdsController;
using Vorn::Core::AdsSystem::AdsSettings;
using Vorn::Core::AdsSystem::PolicyButton;
using Vorn::Core::AdsSystem::PolicyChecker;

namespace {

// Two scenes as the game has them: the first holds the ads controller, which stays for the
// rest of the run; both hold a hidden consent panel with an accept button (a PolicyButton)
// and a decline button bound to the controller.
class ConsentScenes : public ::testing::Test {
protected:
    ConsentScenes() {
        auto made = std::make_unique<LocalAdNetwork>();
        // The raw pointer is taken before the move: the SDK then owns the network, and the tests
        // still read the consent flag through net.
        net = made.get();
        // Installed before a scene is built, so the controller talks to this network and not to
        // another one.
        AdsSdk::defaultInstance(std::move(made));
        rig.engine().AddScene([this](Scene& scene) { Build(scene, true); });
        rig.engine().AddScene([this](Scene& scene) { Build(scene, false); });
    }

    void Build(Scene& scene, bool withController) {
        Scene::BuildScope build(scene);
        if (withController) {
            auto& object = scene.CreateObject("Ads");
            auto& ads = object.AddComponent<AdsController>();
            ads.adsSettings = &object.AddComponent<AdsSettings>();
            ads.publisherID = "5f0c3a9e1b7d4e2f8a6c0b9d3e1f7a2c";
        }
        GameObject& panelObject = scene.CreateObject("PolicyPanel");
        // Closed from the start, so a panel found open after the first frame was opened by the
        // checker.
        panelObject.SetActive(false);
        panel = &panelObject;

        auto& accept = scene.CreateObjectWith<Button>("Accept", &panelObject);
        auto& policyButton = accept.gameObject().AddComponent<PolicyButton>();
        accept.onClick.Add(&policyButton, &PolicyButton::Accept);
        acceptButton = &accept;

        auto& decline = scene.CreateObjectWith<Button>("Decline", &panelObject);
        // The target is looked up while the scene is being built. If the first scene ran before,
        // this binds the second scene's button to the controller kept from it.
        decline.onClick.Add(AdsController::instance(), &AdsController::RejectGdprButton);
        declineButton = &decline;

        scene.CreateObjectWith<PolicyChecker>("PolicyChecker").policyPanel = &panelObject;
    }

    // Loads a scene and runs its first frame, where the checker starts.
    bool PanelOpensIn(int sceneIndex) {
        rig.engine().LoadScene(sceneIndex);
        rig.Step();
        // A missing panel counts as closed; the reference is empty until a scene has been built.
        return panel && panel->activeSelf();
    }

    HeadlessRig rig;
    LocalAdNetwork* net = nullptr;
    Ref<GameObject> panel;
    Ref<Button> acceptButton;
    Ref<Button> declineButton;
};

TEST_F(ConsentScenes, ThePanelOpensAtEverySceneStartUntilConsentIsAccepted) {
    EXPECT_TRUE(PanelOpensIn(0)) << "no choice stored yet";

    declineButton->Click();
    EXPECT_EQ(PlayerData::GetInt("GDPR_Accepted", -1), 0);
    EXPECT_EQ(net->consentGiven(), std::optional<bool>(false));
    EXPECT_TRUE(PanelOpensIn(1)) << "a refusal asks again in the next scene";
    EXPECT_TRUE(PanelOpensIn(1));

    acceptButton->Click();
    EXPECT_EQ(PlayerData::GetInt("GDPR_Accepted", -1), 1);
    EXPECT_EQ(net->consentGiven(), std::optional<bool>(true))
        << "the button reached the controller kept from the first scene";
    EXPECT_FALSE(PanelOpensIn(1));
    EXPECT_FALSE(PanelOpensIn(0));

    // Withdrawn from elsewhere (a settings screen): the panel is closed now.
    AdsController::instance()->RejectGdprButton();
    EXPECT_TRUE(PanelOpensIn(1)) << "withdrawn consent asks again";
    EXPECT_EQ(rig.scene().FindObjectsOfType<AdsController>().size(), 1u);
}

TEST_F(ConsentScenes, OnlyAStoredOneCountsAsAccepted) {
    struct Case {
        std::optional<int> stored;
        bool opens;
    };
    // The cases 2 and -1 show that the stored number must be exactly one: a test for nonzero would
    // let both pass as accepted.
    const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "nothing stored");
        if (c.stored) {
            PlayerData::SetInt("GDPR_Accepted", *c.stored);
        } else {
            // The key is removed and not set to 0, since a stored 0 is a case of its own.
            rig.preferences().DeleteKey("GDPR_Accepted");
        }
        EXPECT_EQ(PanelOpensIn(1), c.opens);
        EXPECT_EQ(net->consentGiven(), std::optional<bool>(false))
            << "starting a scene hands nothing to the SDK: it keeps what it started with";
    }
}

TEST_F(ConsentScenes, TheCheckerLeavesAnOpenPanelOpen) {
    // With consent stored the checker has no reason to open the panel, so the final check shows
    // that it does not close it either.
    PlayerData::SetBool("GDPR_Accepted", true);
    // Loading and stepping are separate here, unlike in PanelOpensIn, to reach the moment between
    // the build and the checker's start.
    rig.engine().LoadScene(0);
    panel->SetActive(true);  // reopened from a settings screen before the checker started
    rig.Step();
    EXPECT_TRUE(panel->activeSelf());
}

TEST(PolicyChecker, AnUnsetPanelIsSkipped) {
    HeadlessRig rig;
    auto& checker = rig.scene().CreateObjectWith<PolicyChecker>("PolicyChecker");
    rig.Step();
    EXPECT_FALSE(checker.policyPanel);
    EXPECT_NE(rig.scene().FindObjectOfType<AdsController>(), nullptr)
        << "the consent flag is read through the controller, made when the scene has none";
}

}  // namespace
