/*
 * Drops two files before a step and checks that Input lists both in that order during the frame,
 * then none after the next step.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

TEST(InputDroppedFiles, LastOneFrameInTheOrderTheyCame) {
    HeadlessRig rig;
    rig.backend().DropFile("/home/ann/a.json");
    rig.backend().DropFile("/home/ann/b.json");
    rig.Step();
    EXPECT_EQ(Input::current().droppedFiles(),
              (std::vector<std::string>{"/home/ann/a.json", "/home/ann/b.json"}));
    rig.Step();
    EXPECT_TRUE(Input::current().droppedFiles().empty());
}

}  // namespace
