// SPDX-License-Identifier: GPL-2.0-or-later
// In the end-to-end tests every trouble of the desktop fails the test that met it.
#include <gtest/gtest.h>

#include "e2e/Desktop.h"

namespace {

class DesktopFailures : public ::testing::Environment {
public:
    void SetUp() override {
        quorvane::e2e::onTrouble([](const QString& what) { ADD_FAILURE() << qPrintable(what); });
    }
};

const auto* const installed = ::testing::AddGlobalTestEnvironment(new DesktopFailures);

}  // namespace
