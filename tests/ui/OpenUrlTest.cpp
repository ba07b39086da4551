/*
 * Checks that a link hands its address to the system when opened, and that a link without one
 * hides its object and opens nothing.
 */
#include "ui/OpenUrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

OpenUrl& Build(HeadlessRig& rig, const char* name, std::string url) {
    Scene::BuildScope build(rig.scene());
    auto& link = rig.scene().CreateObjectWith<OpenUrl>(name);
    link.URL = std::move(url);
    return link;
}

TEST(OpenUrl, HandsItsAddressToTheSystem) {
    HeadlessRig rig;
    OpenUrl& link = Build(rig, "privacy", "https://example.org/privacy");
    EXPECT_TRUE(link.gameObject().activeSelf());
    link.Open();
    EXPECT_THAT(rig.backend().openedUrls(), ElementsAre("https://example.org/privacy"));
}

TEST(OpenUrl, WithNoAddressItIsHiddenAndOpensNothing) {
    HeadlessRig rig;
    OpenUrl& link = Build(rig, "unset", "");
    EXPECT_FALSE(link.gameObject().activeSelf());
    // Open is called directly on the hidden object, so the empty list shows that the call itself
    // passes nothing on, not merely that the link cannot be tapped.
    link.Open();
    EXPECT_THAT(rig.backend().openedUrls(), IsEmpty());
}

}  // namespace
