// A fresh device for every test: virtual time by default, so tests are exact and fast.
#pragma once

#include "platform/device.h"

#include <gtest/gtest.h>

namespace testsupport {

class DeviceTest : public ::testing::Test {
protected:
    // Override to change the device before it starts.
    virtual dev::Config deviceConfig() {
        dev::Config c;
        c.virtualClock = true;
        return c;
    }
    void SetUp() override { dev::start(deviceConfig()); }
    void TearDown() override {
        dev::clearFaults();
        dev::stop();
    }
};

}  // namespace testsupport
