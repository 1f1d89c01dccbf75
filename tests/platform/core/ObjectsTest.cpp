// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace platform;

TEST(Objects, Smoke) {
  Engine engine;
  auto& o = engine.scene().createObject("a");
  EXPECT_EQ(o.name(), "a");
}
