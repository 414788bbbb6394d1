#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"

// A private search folder with small generated images; the clip pool and the
// file lookups are reset around each test.
class WidgetsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string pathOf(const std::string& name) const { return _folder + "/" + name; }
    void writeImage(const std::string& name, int width, int height) const;
    void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;
    void drainPool();

    std::string _folder;
};
