/*
 * Builds the autoreleased panel, handing 0 on to its initialisation.
 */
#include "UIElement/MZPanel.h"

MZPanel* MZPanel::create()
{
    return engine::createAutoreleased<MZPanel>(0);
}
