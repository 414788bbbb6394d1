#include "Panel/ShopPanel.h"

ShopPanel* ShopPanel::create() { return engine::createAutoreleased<ShopPanel>(IDENTITY); }
