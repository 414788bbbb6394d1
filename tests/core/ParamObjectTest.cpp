/*
 * Checks that a ParamObject can be copied and reset without sharing or keeping state.
 */
#include <gtest/gtest.h>

#include "Core/ParamObject.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

TEST(ParamObject, ACopyIsIndependentOfTheOriginal)
{
    engine::RefPtr<ParamObject> original = ParamObject::create();
    original->_values[3] = 2.0f;
    original->_flags[9] = true;
    ParamObject copy(*original);
    copy._values[3] = 7.0f;
    // The copy starts its own reference count at 1, even though the original has been retained by
    // the RefPtr.
    EXPECT_EQ(copy.retainCount(), 1u);
    EXPECT_FLOAT_EQ(original->_values[3], 2.0f);
    EXPECT_TRUE(copy._flags[9]);
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(ParamObject, ResetGivesTheStateOfANewObject)
{
    ParamObject used;
    for (int i = 0; i < ParamObject::SIZE; ++i) {
        // Non-zero numbers and true flags in every slot make a slot that the reset misses show up
        // against the fresh object.
        used._values[i] = static_cast<float>(i + 1);
        used._flags[i] = true;
    }
    used.resetParam();
    ParamObject fresh;
    for (int i = 0; i < ParamObject::SIZE; ++i) {
        EXPECT_EQ(used._values[i], fresh._values[i]);
        EXPECT_EQ(used._flags[i], fresh._flags[i]);
    }
}
