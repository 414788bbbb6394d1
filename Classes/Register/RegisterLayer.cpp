#include "Register/RegisterLayer.h"

#include "base/Log.h"

void RegisterLayer::onRegistrationCompleted() { engine::log("RegisterLayer::onRegistrationCompleted()"); }
