// DrawCardPanel: its life cycle, the status machine, the server's answers,
// the taps, the currency check and the end of a draw.
#include "Panel/DrawCardPanel.h"

#include <cstdint>

#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "GamePopupManager.h"
#include "Panel/DrawCardChoiceItem.h"
#include "Panel/FlowStatusSelector.h"
#include "Popup/ConfirmQuitDrawPopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/LoginChainHelpers.h"
#include "Popup/ShopHelpers.h"
#include "Popup/SimpleNoticePopup.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "Tools/Popup/RQPopupManager.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"

using namespace engine;

// Turns server answers, taps and frame ticks into status changes of one draw. enterNextStatus
// leaves the old status and enters the new one, and from then on update and refreshBoard go to
// that status through its selector. A tap on a card goes through buttonPressed to pickBoardCard,
// which may send a pick; the answer puts the next result on the tapped card and enters RevealCard.
// _resultArray, the draw counters and _selectedIndex are shared by all these steps, so an answer
// must store them before it changes the status. Leaving takes two steps: finishDraw asks the
// server, and its answer closes the panel.
DrawCardPanel* DrawCardPanel::create(LuckyDrawType type, bool isTenDraw)
{
    auto* panel = new DrawCardPanel();
    panel->_drawType = type;  // load reads both
    panel->_isTenDraw = isTenDraw;
    panel->init(IDENTITY);
    panel->autorelease();
    return panel;
}

DrawCardPanel::DrawCardPanel()
{
    _bgType = 0;
    // Done in the constructor, so the sheet is requested before create calls init.
    preloadSpriteSheet("draw_card.plist");
}

DrawCardPanel::~DrawCardPanel()
{
    _selectorDict = nullptr;
    _resultArray = nullptr;
    _choiceItems = nullptr;
    _detailLayer = nullptr;
}

bool DrawCardPanel::inTutorial() { return TutorialManager::isInTutorial(); }

void DrawCardPanel::setMainMenuEnabled(bool enabled) { setHubBarsEnabled(enabled); }

void DrawCardPanel::showOnParent(RQPopup* popup, RQPopupDelegate* delegate)
{
    // The popup becomes a sibling of the panel at the same z-order, not its child. Pass the panel
    // as delegate when popupFinishHide has to react to it, null when nothing follows.
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder(), delegate);
}

DrawCardChoiceItem* DrawCardPanel::getChoiceItem(int index) const
{
    // Covers the time before the board exists and the starting _selectedIndex of -1, so callers
    // have to test for null.
    if (!_choiceItems || index < 0 || index >= static_cast<int>(_choiceItems->count())) return nullptr;
    return static_cast<DrawCardChoiceItem*>(_choiceItems->objectAtIndex(index));
}

// ---- life cycle -------------------------------------------------------------------------------

void DrawCardPanel::show(RQPopupDelegate* delegate)
{
    MZPopup::show(delegate);
    setMainMenuEnabled(false);
}

void DrawCardPanel::showFinished()
{
    MZPopup::showFinished();
    // The first status starts only when the popup has finished appearing. _currentStatus is
    // already StartUp, so this exits and re-enters the same status; exitStartUp is empty, so that
    // has no effect.
    enterNextStatus(DrawCardFlowStatus_StartUp);
}

void DrawCardPanel::update(float dt)
{
    // While a close is pending the statuses get no frame time and the close is tried again each
    // frame. The return matters: the close may just have emptied the selectors.
    if (_closePending) {
        closeWhenOnTop();
        return;
    }
    if (FlowStatusSelector* selector = getCurrentSelector()) selector->update(dt);
}

void DrawCardPanel::closeWhenOnTop()
{
    // The server client's notice of the failure is over the panel: closing
    // under it would take the panel out of the middle of the popup stack.
    RQPopupManager* manager = getManager();
    // Without a manager there is no stack to respect, and the panel closes at once.
    if (manager && manager->topOfStack() != this) return;
    _closePending = false;
    setMainMenuEnabled(true);
    triggerClose();
}

void DrawCardPanel::triggerClose()
{
    // No frame may ask for a status once the selectors are gone.
    unscheduleUpdate();
    if (_selectorDict) _selectorDict->removeAllObjects();
    refreshHubPlayerInfo();  // the balances changed
    MZPopup::triggerClose();
}

void DrawCardPanel::finishDraw()
{
    // Only asks: the panel stays open until handleFinishLuckyDrawCompleted. The handler is set
    // before the request so that the answer reaches this panel.
    ServerManager* server = ServerManager::sharedManager();
    server->setCardDrawRequestEventHandler(this);
    server->luckyDraw_finishLuckyDraw(_drawType);
    setMainMenuEnabled(true);
}

// ---- the status machine -----------------------------------------------------------------------

FlowStatusSelector* DrawCardPanel::getSelector(int status) const
{
    // Finds nothing for an unknown status or after triggerClose has emptied the dictionary. Both
    // end in the assertion and null, which the callers test for.
    Ref* selector = _selectorDict ? _selectorDict->objectForKey(status) : nullptr;
    if (!selector) {
        assertFailed("Classes/Panel/DrawCardPanel", "getSelector", __LINE__);
        return nullptr;
    }
    return static_cast<FlowStatusSelector*>(selector);
}

FlowStatusSelector* DrawCardPanel::getCurrentSelector() const { return getSelector(_currentStatus); }

void DrawCardPanel::exitCurrentStatus()
{
    if (FlowStatusSelector* selector = getCurrentSelector()) selector->exit();
}

// The order matters. exit must still find the old status, and both fields must be set before
// enter, because enterShowDeck reads _previousStatus and a refreshBoard called inside enter must
// reach the new selector. Entering the current status again is allowed and runs its exit and
// enter.
void DrawCardPanel::enterNextStatus(int status)
{
    exitCurrentStatus();
    _previousStatus = _currentStatus;
    _currentStatus = status;
    if (FlowStatusSelector* selector = getSelector(status)) selector->enter();
}

// ---- the board ----------------------------------------------------------------------------------

void DrawCardPanel::refreshBoard()
{
    // A status names only what it shows. exitShowDeck, for example, hides nothing itself and
    // relies on this loop to clear its start button and message.
    for (Node* node : {static_cast<Node*>(_backItem.get()), static_cast<Node*>(_refreshButton.get()),
                       static_cast<Node*>(_startButton.get()), static_cast<Node*>(_confirmButton.get()),
                       static_cast<Node*>(_declineButton.get()), static_cast<Node*>(_quitButton.get()),
                       static_cast<Node*>(_messageLabel.get()), static_cast<Node*>(_needLabel.get()),
                       static_cast<Node*>(_costNode.get()), static_cast<Node*>(_drawCountFrame.get())})
        if (node) node->setVisible(false);
    GameManager* game = GameManager::sharedManager();
    const int balance = _drawType == LuckyDrawType_FriendPointDraw ? game->getFriendPoint()
                        : _drawType == LuckyDrawType_GemDraw       ? game->getMagicGem()
                                                                   : 0;
    _balanceLabel->setString(formatString("%d", balance));
    if (FlowStatusSelector* selector = getCurrentSelector()) selector->refreshBoard();
}

void DrawCardPanel::showPrice(LabelTTF* label, int price)
{
    label->setScale(1);
    label->setString(formatString("%d", price));
    const float width = label->getContentSize().width;
    // A text 40 wide gets scale 25 / 40 = 0.625; one of 25 or less keeps scale 1.
    label->setScale(width > 25 ? 25 / width : 1);
}

// This only compares and takes nothing from the balance. On false the notice is already open, so
// the caller just has to stop.
bool DrawCardPanel::checkSufficientCurrency(int amount)
{
    GameManager* game = GameManager::sharedManager();
    LanguageManager* texts = LanguageManager::sharedManager();
    switch (_drawType) {
    case LuckyDrawType_FriendPointDraw:
        if (game->hasEnoughFriendPoint(amount)) return true;
        showOnParent(SimpleNoticePopup::create(SimpleNoticeType_FriendPoint,
                                               texts->getLocalizedStringByKey(MessageKey_NoHeroPointTitle)->getCString(),
                                               texts->getLocalizedStringByKey(MessageKey_NoHeroPointBody)->getCString()),
                     this);
        return false;
    case LuckyDrawType_GemDraw:
        if (game->hasEnoughGem(amount)) return true;
        // The panel is the delegate here because popupFinishHide acts on this popup's type once it
        // has gone.
        showOnParent(InsufficientGemNoticePopup::create(), this);
        return false;
    case LuckyDrawType_GoldDraw:
        if (game->hasEnoughGold(amount)) return true;
        showOnParent(SimpleNoticePopup::create(SimpleNoticeType_Coin,
                                               texts->getLocalizedStringByKey(MessageKey_NoGoldTitle)->getCString(),
                                               texts->getLocalizedStringByKey(MessageKey_NoGoldBody)->getCString()),
                     this);
        return false;
    // An unknown draw type counts as not covered and opens no notice.
    default: return false;
    }
}

// ---- the server's answers -----------------------------------------------------------------------

void DrawCardPanel::handleDrawRequestCompleted(bool isResume, bool, String*, Array* results, int nextDrawIndex,
                                               int availableDrawCount, int refreshCost, int additionDrawCost)
{
    // The panel fills an array of its own, so emptying it for a re-roll leaves the caller's array
    // alone. Null results leave it empty, which StartUp and LoadDeck take as "no board yet" and
    // keep waiting.
    _resultArray = Array::create();
    if (results) _resultArray->addObjectsFromArray(results);
    _isResume = isResume;
    _nextDrawIndex = nextDrawIndex;
    _availableDrawCount = availableDrawCount;
    _refreshCost = refreshCost;
    _additionDrawCost = additionDrawCost;
    // Must come after the fields are stored: placeResults reads _nextDrawIndex to tell a resumed
    // draw from a new one.
    placeResults(_resultArray.get());
}

void DrawCardPanel::handlePickRequestCompleted(int nextDrawIndex, int availableDrawCount, int additionDrawCost)
{
    // The index points past the card just won: an answer of 1 means result 0 is to be shown, and
    // with 16 results an answer of 17 is out of range.
    const int shown = nextDrawIndex - 1;
    const int placed = std::min(static_cast<int>(_resultArray->count()), kBoardCards);
    DrawCardChoiceItem* card = getChoiceItem(_selectedIndex);
    if (shown < 0 || shown >= placed || !card) {
        // The board cannot show that card: the pick stays open to try again.
        log("DrawCardPanel: pick index %d outside the %d results", shown, placed);
        ServerManager::sharedManager()->showUnexpectedErrorPopup();
        return;
    }
    // Stored only after the check, so a rejected answer leaves the old counters in force.
    _nextDrawIndex = nextDrawIndex;
    _availableDrawCount = availableDrawCount;
    _additionDrawCost = additionDrawCost;
    // The tapped place held no face until now. It takes the next result in the server's order
    // before RevealCard is entered.
    card->setID(static_cast<Item*>(_resultArray->objectAtIndex(shown)));
    enterNextStatus(DrawCardFlowStatus_RevealCard);
}

void DrawCardPanel::handleFinishLuckyDrawCompleted() { triggerClose(); }

void DrawCardPanel::handleRequestFailed(const std::string& actionKey)
{
    log("DrawCardPanel: %s failed", actionKey.c_str());
    if (actionKey != "luckyDraw_makeLuckyDraw" && actionKey != "luckyDraw_refreshDrawResult") return;
    // Without a board nothing could go on: the draw stays open on the server
    // and resumes the next time the player starts one.
    _closePending = true;
    // Tries at once; if a notice is on top, _closePending stays set and update repeats the
    // attempt.
    closeWhenOnTop();
}

// ---- taps -----------------------------------------------------------------------------------------

void DrawCardPanel::sendPick()
{
    // The request does not carry the tapped position. The answer is placed on _selectedIndex,
    // which buttonPressed set before coming here.
    ServerManager* server = ServerManager::sharedManager();
    server->setCardDrawRequestEventHandler(this);
    server->luckyDraw_acceptDrawResult(_drawType);
}

// By now _selectedIndex already equals index, so the earlier choice has to come in as
// previousIndex. With card 5 held for an extra pick, tapping 5 again drops the hold, while tapping
// 9 enters the same status anew for card 9. Statuses not listed ignore the tap.
void DrawCardPanel::pickBoardCard(int index, int previousIndex)
{
    DrawCardChoiceItem* card = getChoiceItem(index);
    switch (_currentStatus) {
    case DrawCardFlowStatus_ShowDeck:
        if (!inTutorial()) enterNextStatus(DrawCardFlowStatus_CheckCard);
        break;
    case DrawCardFlowStatus_PickCard:
        // Tested first, so looking again at a card already turned up sends no pick. Next come the
        // free picks, and only at zero the paid one.
        if (card->getIsRevealed()) enterNextStatus(DrawCardFlowStatus_RevealCard);
        else if (_availableDrawCount != 0) sendPick();
        else if (!inTutorial()) enterNextStatus(DrawCardFlowStatus_ConfirmExtraPickCard);
        break;
    case DrawCardFlowStatus_ConfirmExtraPickCard:
        if (card->getIsRevealed()) enterNextStatus(DrawCardFlowStatus_RevealCard);
        else if (index == previousIndex) enterNextStatus(DrawCardFlowStatus_PickCard);
        else enterNextStatus(DrawCardFlowStatus_ConfirmExtraPickCard);  // the hold moves
        break;
    default: break;
    }
}

bool DrawCardPanel::buttonPressed(Ref* sender)
{
    // The base class gets the tap first; false at the end means that nobody here knew the sender.
    if (MZPopup::buttonPressed(sender)) return true;
    if (!sender) return false;
    if (auto* card = dynamic_cast<DrawCardChoiceItem*>(sender)) {
        const int index = static_cast<int>(_choiceItems->indexOfObject(card));
        if (index < 0 || index >= kBoardCards) return false;
        // Saved before it is overwritten, as pickBoardCard compares the two.
        const int previous = _selectedIndex;
        _selectedIndex = index;
        pickBoardCard(index, previous);
        return true;
    }
    if (sender == _backItem.get()) {
        if (inTutorial()) finishDraw();
        else if (_currentStatus == DrawCardFlowStatus_CheckCard) enterNextStatus(DrawCardFlowStatus_ShowDeck);
        else if (_currentStatus == DrawCardFlowStatus_RevealCard) enterNextStatus(DrawCardFlowStatus_PickCard);
    } else if (sender == _refreshButton.get()) {
        // The status is tested before the currency, so a tap in another status opens no notice.
        if (_currentStatus == DrawCardFlowStatus_ShowDeck && checkSufficientCurrency(_refreshCost)) {
            // The empty array is the signal for a re-roll: enterLoadDeck sends the request only
            // when it finds no results, and updateLoadDeck waits until there are some.
            _resultArray->removeAllObjects();
            enterNextStatus(DrawCardFlowStatus_LoadDeck);
        }
    } else if (sender == _startButton.get()) {
        if (_currentStatus == DrawCardFlowStatus_ShowDeck) enterNextStatus(DrawCardFlowStatus_ConfirmDeck);
    } else if (sender == _confirmButton.get()) {
        if (_currentStatus == DrawCardFlowStatus_ConfirmExtraPickCard && checkSufficientCurrency(_additionDrawCost))
            sendPick();  // the status stays until the answer
    } else if (sender == _declineButton.get()) {
        if (_currentStatus == DrawCardFlowStatus_ConfirmExtraPickCard) enterNextStatus(DrawCardFlowStatus_PickCard);
    } else if (sender == _quitButton.get()) {
        if (_currentStatus != DrawCardFlowStatus_PickCard) return true;
        // Asks only while cards remain: with 3 of 16 opened, 3 < 16 brings the question; at 16 of
        // 16 the draw finishes directly. The tutorial is not asked either.
        if (!inTutorial() && _nextDrawIndex < static_cast<int>(_resultArray->count()))
            showOnParent(ConfirmQuitDrawPopup::create(), this);
        else
            finishDraw();
    } else {
        return false;
    }
    return true;
}

void DrawCardPanel::popupFinishHide(RQPopup* popup)
{
    if (dynamic_cast<InsufficientGemNoticePopup*>(popup)) {
        // One above the panel's z-order, so that what was queued appears over it.
        GamePopupManager::sharedInstance()->dequeuePopupToNode(getParent(), getZOrder() + 1, this);
    } else if (auto* quit = dynamic_cast<ConfirmQuitDrawPopup*>(popup)) {
        if (quit->getConfirmed()) finishDraw();
    }
}
