/*
 * Default handler that raises an assertion when an owner lacks its override.
 */
#include "Popup/CustomTouchMenuDelegate.h"

#include "base/Assert.h"

void CustomTouchMenuDelegate::enable(int)
{
    engine::assertFailed("Classes/Popup/CustomTouchMenu", "enable", __LINE__);
}
