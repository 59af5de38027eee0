// A test fixture with a fresh driver (world, empty content, temporary data folder) and a
// capture of the log.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/driver.h"
#include "engine/log.h"

namespace testing_support {

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<engine::Driver>();
    driver->Start();
  }
  void TearDown() override { driver.reset(); }
  void Step(float dt = 1.0f / 60.0f) { driver->Step(dt); }
  void Steps(int n, float dt = 1.0f / 60.0f) { driver->Steps(n, dt); }

  engine::LogCapture log;
  std::unique_ptr<engine::Driver> driver;
};

}  // namespace testing_support
