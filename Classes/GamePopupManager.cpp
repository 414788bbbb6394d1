/*
 * Shows popups at the window centre and keeps two of them between calls: the network wait and the
 * patch progress. Network begins and ends are counted, so overlapping requests share one wait
 * popup that hides with the last of them. The patch popup is made by its first progress report and
 * dropped at the end. When a popup that reports to this manager has hidden, the next in the queue
 * is taken.
 */
#include "GamePopupManager.h"

#include "base/Assert.h"
#include "Popup/NetworkLoadingPopup.h"
#include "Popup/PatchUpdatePopup.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

namespace {
GamePopupManager* s_instance = nullptr;  // owned: the one reference of the singleton
constexpr const char* kSource = "Classes/GamePopupManager";

Node* runningScene() { return Director::getInstance()->getRunningScene(); }
}  // namespace

GamePopupManager* GamePopupManager::sharedInstance()
{
    if (!s_instance) {
        s_instance = new GamePopupManager();
        s_instance->init();
    }
    return s_instance;
}

void GamePopupManager::purgeSharedInstance()
{
    if (!s_instance) return;
    GamePopupManager* instance = s_instance;
    // Cleared before the release, so code run by the destructor can't get the dying instance from
    // sharedInstance.
    s_instance = nullptr;
    instance->release();
}

GamePopupManager::~GamePopupManager() = default;

void GamePopupManager::showPopup(RQPopup* popup, Dictionary* parameters, Node* parent, int z, RQPopupDelegate* delegate)
{
    if (!popup || !parent) return;
    const Size win = Director::getInstance()->getWinSize();
    // The same resting point the slide animation uses, as a position in the parent.
    popup->setPosition(Vec2(win.width / 2, win.height / 2));
    RQPopupManager::showPopup(popup, parameters, parent, z, delegate);
}

void GamePopupManager::showPopupOnTop(RQPopup* popup, Dictionary*, RQPopupDelegate* delegate)
{
    showPopup(popup, nullptr, runningScene(), Z_ON_TOP, delegate);
}

void GamePopupManager::networkLoadingBeginWithoutShowing()
{
    // Made on first need and kept for later waits. A silent begin counts like a shown one and
    // needs its own networkLoadingEnd.
    if (!_networkLoadingPopup) _networkLoadingPopup = NetworkLoadingPopup::create();
    ++_networkLoadingCount;
}

void GamePopupManager::networkLoadingBegin()
{
    networkLoadingBeginWithoutShowing();
    if (_networkLoadingPopup && !_networkLoadingPopup->getParent())
        showPopup(_networkLoadingPopup.get(), nullptr, runningScene(), Z_NETWORK_WAIT, nullptr);
}

void GamePopupManager::networkLoadingEnd()
{
    if (!_networkLoadingPopup) {
        engine::assertFailed(kSource, "networkLoadingEnd", __LINE__);
        return;
    }
    // Two begins and one end leave 1, so the popup stays. The count stops at 0, as a negative one
    // would cancel out a later begin.
    if (_networkLoadingCount > 0) --_networkLoadingCount;
    if (_networkLoadingCount == 0 && _networkLoadingPopup->getParent()) _networkLoadingPopup->hide();
}

void GamePopupManager::patchUpdateRefresh(int current, int total)
{
    // The first report creates and shows the popup; later ones just update it.
    if (!_patchUpdatePopup) {
        _patchUpdatePopup = PatchUpdatePopup::create();
        showPopup(_patchUpdatePopup.get(), nullptr, runningScene(), Z_ON_TOP, nullptr);
    }
    if (_patchUpdatePopup) _patchUpdatePopup->refreshProgress(current, total);
}

void GamePopupManager::patchUpdateEnd()
{
    if (!_patchUpdatePopup) {
        engine::assertFailed(kSource, "patchUpdateEnd", __LINE__);
        return;
    }
    // The local reference keeps the popup alive through hide, while the cleared member lets the
    // next patchUpdateRefresh start a new one.
    RefPtr<PatchUpdatePopup> popup = _patchUpdatePopup;
    _patchUpdatePopup = nullptr;
    popup->hide();
}

void GamePopupManager::popupTriggerClose(RQPopup*) {}
void GamePopupManager::popupStartShow(RQPopup*) {}
void GamePopupManager::popupFinishShow(RQPopup*) {}
void GamePopupManager::popupStartHide(RQPopup*) {}

void GamePopupManager::popupFinishHide(RQPopup*)
{
    // Uses the scene running now, which may differ from the one the hidden popup was on.
    dequeuePopupToNode(runningScene(), Z_ON_TOP, this);
}

NetworkLoadingPopup* GamePopupManager::getNetworkLoadingPopup() const { return _networkLoadingPopup.get(); }
PatchUpdatePopup* GamePopupManager::getPatchUpdatePopup() const { return _patchUpdatePopup.get(); }
