/*
 * Takes a picture delegate off ServerManager's list when it is destroyed.
 */
#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"

#include "Tools/ServerManager.h"

FBProfilePicEventDelegate::~FBProfilePicEventDelegate() { ServerManager::removeFbProfileEventDelegate(this); }
