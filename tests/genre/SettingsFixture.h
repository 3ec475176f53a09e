#pragma once

// A test that starts and ends with no settings read: each one finds the defaults, or the
// settings.dat it wrote itself.
#include "data/Settings.h"
#include "support/TestEnv.h"

namespace genretest {

class FreshSettingsTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SettingsStore::forget();
    }
    void TearDown() override {
        SettingsStore::forget();
        EngineTest::TearDown();
    }
};

}  // namespace genretest
