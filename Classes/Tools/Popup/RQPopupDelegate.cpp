/*
 * Gives the five popup callbacks default bodies that raise an assertion naming the method and its
 * line, so an owner that left one out learns of it at the first step that reaches it.
 */
#include "Tools/Popup/RQPopupDelegate.h"

#include "base/Assert.h"

namespace {
constexpr const char* kSource = "Classes/Tools/Popup/RQPopup";
}

void RQPopupDelegate::popupTriggerClose(RQPopup*) { engine::assertFailed(kSource, "popupTriggerClose", __LINE__); }
void RQPopupDelegate::popupStartShow(RQPopup*) { engine::assertFailed(kSource, "popupStartShow", __LINE__); }
void RQPopupDelegate::popupFinishShow(RQPopup*) { engine::assertFailed(kSource, "popupFinishShow", __LINE__); }
void RQPopupDelegate::popupStartHide(RQPopup*) { engine::assertFailed(kSource, "popupStartHide", __LINE__); }
void RQPopupDelegate::popupFinishHide(RQPopup*) { engine::assertFailed(kSource, "popupFinishHide", __LINE__); }
