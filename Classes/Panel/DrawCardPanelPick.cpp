// DrawCardPanel: the pick phase: covered cards glow, free and extra picks,
// the held card of an extra pick and the reveal of a picked card.
#include "Panel/DrawCardPanel.h"

#include "base/Log.h"

#include <cstdint>

#include "Core/SoundManager.h"
#include "Panel/DrawCardChoiceItem.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "actions/CallFuncND.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackOut.h"
#include "actions/MoveTo.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
const char* const kFreePickMessage = "請選擇一張魔神卡!";
const char* const kExtraPickMessages[] = {
    "不是想要的?再抽一張吧?\n請選擇一張未被打開的魔神卡!",
    "機率上升了，要再抽嗎?\n請選擇一張未被打開的魔神卡!",
    "還有未開的卡，再來一次吧?\n請選擇一張未被打開的魔神卡!",
};
// Thirteen blanks between "使用" and "打開" leave the room where the price is drawn.
const char* const kConfirmExtraMessages[] = {
    "金光閃閃，這必定是稀有卡!\n你確定使用             打開這卡?",
    "我感覺到了，這卡就是你想要的那張!\n你確定使用             打開這卡?",
    "很接近了，這次絕對是稀有卡!\n你確定使用             打開這卡?",
};

bool idle(Node* node) { return node && node->getNumberOfRunningActions() == 0; }
}  // namespace

void DrawCardPanel::setBoardAvailability()
{
    for (int i = 0; i < kBoardCards; ++i) {
        DrawCardChoiceItem* card = getChoiceItem(i);
        card->setAvailable(!card->getIsRevealed());
    }
}

// ---- PickCard ------------------------------------------------------------------------------------

void DrawCardPanel::enterPickCard()
{
    DrawCardChoiceItem::hasGlowSoundCard = false;
    switch (_previousStatus) {
    case DrawCardFlowStatus_StartUp: {
        // A resumed draw with picks made: the board comes back covered.
        setIsEnabled(false);
        _boardMenu->setVisible(true);
        float back = 0;
        for (int i = 0; i < kBoardCards; ++i) back = getChoiceItem(i)->animateShowBack();
        _boardMenu->runAction(DelayTime::create(back));
        _redBackdrop->setPosition(Vec2(0, Director::getInstance()->getWinSize().height / 2));
        _redBackdrop->setVisible(true);
        _redBackdrop->runAction(EaseBackOut::create(MoveTo::create(0.5f, Vec2(0, -200))));
        refreshBoard();
        animateShowBoard(false);
        break;
    }
    case DrawCardFlowStatus_ConfirmExtraPickCard:
        animateRefreshBoard(true);
        setBoardAvailability();
        break;
    default:  // after the shuffle or a revealed card's detail
        setIsEnabled(false);
        break;
    }
}

void DrawCardPanel::updatePickCard(float)
{
    if (getIsEnabled()) return;
    switch (_previousStatus) {
    case DrawCardFlowStatus_StartUp:
        if (!idle(_boardMenu.get())) return;
        setBoardAvailability();
        setIsEnabled(true);
        break;
    case DrawCardFlowStatus_ConfirmDeck:
    case DrawCardFlowStatus_RevealCard:
        setBoardAvailability();
        setIsEnabled(true);
        refreshBoard();
        animateShowBoard(true);
        break;
    default: break;  // the board's own slide enables the panel
    }
}

void DrawCardPanel::refreshBoardPickCard()
{
    _messageLabel->setVisible(true);
    if (_availableDrawCount > 0) {
        _messageLabel->setString(kFreePickMessage);
        _drawCountFrame->setVisible(true);
        _drawCountLabel->setString(formatString("%d", _availableDrawCount));
        return;
    }
    _messageLabel->setString(kExtraPickMessages[engine::lrand48() % 3]);
    _needLabel->setVisible(true);
    _costNode->setVisible(true);
    _costNode->setPosition(Vec2(_needLabel->getPositionX() + 30, _needLabel->getPositionY()));
    showPrice(_costLabel.get(), _additionDrawCost);
    _quitButton->setVisible(true);
}

// ---- ConfirmExtraPickCard: the tapped covered card is held ---------------------------------------

void DrawCardPanel::enterConfirmExtraPickCard()
{
    animateRefreshBoard(true);
    for (int i = 0; i < kBoardCards; ++i) getChoiceItem(i)->pickHold(i == _selectedIndex);
}

void DrawCardPanel::refreshBoardConfirmExtraPickCard()
{
    _messageLabel->setVisible(true);
    _messageLabel->setString(kConfirmExtraMessages[engine::lrand48() % 3]);
    _costNode->setVisible(true);
    _costNode->setPosition(Vec2(5, _messageLabel->getPositionY() - 10));
    showPrice(_costLabel.get(), _additionDrawCost);
    _confirmButton->setVisible(true);
    _declineButton->setVisible(true);
}

void DrawCardPanel::exitConfirmExtraPickCard()
{
    if (DrawCardChoiceItem* card = getChoiceItem(_selectedIndex)) card->pickHold(false);
}

// ---- RevealCard: a picked card turns over, then its detail ---------------------------------------

void DrawCardPanel::enterRevealCard()
{
    // A pick made while the board was still sliding in: the slide's end
    // would enable the panel in the middle of the reveal, and the detail
    // (with the way back) would never come. The slide is finished now.
    _bottomBoard->stopAllActions();
    _bottomBoard->setPosition(boardShownPoint());
    setIsEnabled(false);
    DrawCardChoiceItem* card = getChoiceItem(_selectedIndex);
    makeDetailLayer("enterRevealCard");
    if (card->getIsRevealed()) {
        refreshBoard();
        animateHideBoard(false);
        addDetailLayer(0.2f);
        return;
    }
    card->setAvailable(false);
    const float turn = card->animateReveal(true);
    runAction(Sequence::create(DelayTime::create(turn),
                               CallFuncND::create(SoundManager::sharedManager(), sel_callfuncND(SoundManager::playsfxInteger),
                                                  reinterpret_cast<void*>(static_cast<intptr_t>(SE_GemReward)))));
}

void DrawCardPanel::updateRevealCard(float)
{
    DrawCardChoiceItem* card = getChoiceItem(_selectedIndex);
    if (getIsEnabled() || !card || !card->getIsRevealed()) return;
    setIsEnabled(true);
    if (_detailLayer && !_detailLayer->getParent()) {
        addDetailLayer(1);
        _detailLayer->setItemShowAnimation();
        refreshBoard();
        animateHideBoard(false);
    }
}

void DrawCardPanel::refreshBoardRevealCard() { _backItem->setVisible(true); }

void DrawCardPanel::exitRevealCard() { removeDetailLayer(); }
