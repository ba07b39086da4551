/*
 * Passes the button press on to the ads controller, doing nothing without one.
 */
#include "ads/PolicyButton.h"

#include "ads/AdsController.h"

namespace Vorn::Core::AdsSystem {

void PolicyButton::Accept() {
    if (AdsController* ads = AdsController::instance())
        ads->AcceptGdprButton();
}

}  // namespace Vorn::Core::AdsSystem
