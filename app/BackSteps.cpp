// What the back key does, from the front of the screen to the back: it closes an ad or a
// notice, puts the privacy question away unanswered ("not now": it comes back at the next
// start), closes a confirmation or a panel (a result panel as its Menu button would, so the
// player is never left on a cleared board; the editor's palette and its unsaved-changes
// question, which it answers Cancel), leaves
// a screen for the home screen (a level played from the editor for the editor; the editor
// itself as its Back button would, asking first about unsaved edits), and on the home screen
// asks whether to leave the game.
#include "app/SceneBuild.h"

#include "ads/AdsController.h"
#include "ads/DummyAd.h"
#include "app/BackNavigation.h"
#include "app/NoticePanel.h"
#include "app/Screens.h"
#include "ui/AnimatedPanel.h"
#include "ui/SlidePanel.h"

namespace Vorn::App {

using Platform::Ref;

namespace {

bool Showing(const Platform::GameObject* object) {
    return object && object->activeInHierarchy();
}

bool Showing(const Ref<AnimatedPanel>& panel) {
    return panel && panel->gameObject().activeInHierarchy();
}

void Press(const Ref<Platform::Button>& button) {
    if (button)
        button->Click();
}

}  // namespace

void BuildBackSteps(SceneBuild& b) {
    GameScene& out = b.out;
    auto& back = b.scene.CreateObjectWith<BackNavigation>("BackKey");
    using Step = BackNavigation::Step;
    // The controller (and its placeholder) may be one an earlier scene kept: looked up now.
    back.steps.push_back(Step{"placeholder ad",
                              [] {
                                  auto* ads = Core::AdsSystem::AdsController::instance();
                                  return ads && ads->fullbanner && ads->fullbanner->open();
                              },
                              [] {
                                  if (auto* ads = Core::AdsSystem::AdsController::instance();
                                      ads && ads->fullbanner)
                                      ads->fullbanner->Close();
                              }});
    // A notice draws over the privacy question (one at launch says what saved data could not
    // be read): it goes first.
    back.steps.push_back(Step{"notice panel",
                              [notice = out.notice] { return notice && Showing(notice->panel); },
                              [notice = out.notice] { Press(notice->closeButton); }});
    // Backing out of the question is no answer: a choice made before (from the settings the
    // question opens again) stays, and an unanswered question comes back at the next start.
    back.steps.push_back(Step{"privacy question",
                              [panel = out.consentPanel] { return Showing(panel.get()); },
                              [panel = out.consentPanel] {
                                  if (panel)
                                      panel->SetActive(false);
                              }});
    back.steps.push_back(Step{"leave question", [panel = out.quitPanel] { return Showing(panel); },
                              [button = out.stayButton] { Press(button); }});
    back.steps.push_back(Step{"unsaved question",
                              [panel = out.unsavedPanel] { return Showing(panel); },
                              [button = out.unsavedCancelButton] { Press(button); }});
    back.steps.push_back(Step{"win panel", [panel = out.winPanel] { return Showing(panel); },
                              [button = out.winMenuButton] { Press(button); }});
    back.steps.push_back(Step{"lose panel", [panel = out.losePanel] { return Showing(panel); },
                              [button = out.loseMenuButton] { Press(button); }});
    back.steps.push_back(Step{"information panel",
                              [panel = out.infoPanel] { return Showing(panel); },
                              [button = out.closeInfoButton] { Press(button); }});
    back.steps.push_back(Step{"palette", [palette = out.palette] { return Showing(palette.get()); },
                              [button = out.closePaletteButton] { Press(button); }});
    // The editor's own way back, which asks first when edits are not saved.
    back.steps.push_back(Step{"editor",
                              [screens = out.screens, editor = out.editorScreen] {
                                  return screens && screens->IsShowing(editor.get());
                              },
                              [button = out.editorBackButton] { Press(button); }});
    back.steps.push_back(Step{"screen",
                              [screens = out.screens, home = out.homeScreen] {
                                  return screens && !screens->IsShowing(home.get());
                              },
                              [screens = out.screens] {
                                  if (screens)
                                      screens->ShowHome();
                              }});
    back.steps.push_back(Step{"home screen", [] { return true; },
                              [panel = out.quitPanel] {
                                  if (panel)
                                      panel->Show();
                              }});
    out.back = back;
}

}  // namespace Vorn::App
