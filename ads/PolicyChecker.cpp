/*
 * Shows the consent panel at scene start, unless no ads controller exists or its check() is true.
 */
#include "ads/PolicyChecker.h"

#include "ads/AdsController.h"

namespace Vorn::Core::AdsSystem {

void PolicyChecker::Start() {
    AdsController* ads = AdsController::instance();
    if (!ads || ads->check())
        return;
    if (policyPanel)
        policyPanel->SetActive(true);
}

}  // namespace Vorn::Core::AdsSystem
