#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"

// The library's platform bridges against a JVM whose class path the suite
// names (GILDMARCH_PLATFORM_CLASSPATH): the real host, an older host whose
// classes lack the methods, or one without the classes. A private writable
// folder; the host's event record starts empty for every test.
class PlatformWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Every event the host recorded in this test, one JSON text per line.
    static std::string hostEvents();
    static void clearHostEvents();
    static void setHostSetting(const char* key, const std::string& value);

    std::string folder;
    engine::LogCapture logs{true};
};
