/*
 * Asks whether to leave the battle and turns the two buttons into their outcomes. buttonPressed()
 * compares the sender with the confirm and close items and handles both itself, without calling
 * the base class; both paths play the click and close the dialog.
 */
#include "Popup/PausePopup.h"

#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Tools/ServerManager.h"
#include "labels/LabelTTF.h"

using namespace engine;

namespace {
void addLine(Node* popup, const char* text, float y)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", 14);
    if (!label) return;
    label->setColor(Color3B::BLACK);
    label->setPosition(Vec2(0, y));
    popup->addChild(label);
}
}  // namespace

PausePopup* PausePopup::create(const char* title)
{
    PausePopup* popup = createAutoreleased<PausePopup>(IDENTITY);
    // A null title becomes an empty one.
    if (popup) popup->setTitle(title ? title : "");
    return popup;
}

void PausePopup::load()
{
    MZConfirmationPopup::load();
    addLine(this, "你確定要離開嗎?", 30);
    addLine(this, "離開將會失去所有這關得到的寶物", 10);
}

bool PausePopup::buttonPressed(Ref* sender)
{
    if (_confirmItem && sender == _confirmItem.get()) {
        cacelBattle();
        return true;
    }
    if (_closeItem && sender == _closeItem.get()) {
        backToBattle();
        return true;
    }
    // False tells the caller that the sender was neither button.
    return false;
}

void PausePopup::backToBattle()
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    triggerClose();
}

void PausePopup::cacelBattle()
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    // The result is stored before the submit call, which takes no arguments. The dialog then
    // closes at once, without waiting for the server's answer.
    GameManager::sharedManager()->_gameResult = GameResult_GiveUp;
    ServerManager::sharedManager()->inGame_submitBattleResult();
    triggerClose();
}
