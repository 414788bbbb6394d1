/*
 * Draws the credits picture as the popup's background and writes four tagged lines onto it from
 * the player, patch and version data. The close item is stretched over the window in place of a
 * visible button. show and hideFinished form a pair: the first hides the hub's bars, the second
 * brings them back, and both do without a hub.
 */
#include "Popup/CreditPagePopup.h"

#include <cstdio>
#include <string>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/PatchData.h"
#include "Core/PlayerData.h"
#include "GameMenu/GameMenuLayer.h"
#include "OtherUI/MainMenuLayer.h"
#include "Platform/CCVersionManager.h"
#include "labels/LabelBMFont.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kFont = "adobe_fan_heiti_std.fnt";
constexpr int kLineTagBase = 100;

GameMenuLayer* hub() { return GameLayerFlowController::sharedManager()->_gameMenuLayer; }
}  // namespace

CreditPagePopup* CreditPagePopup::create() { return createAutoreleased<CreditPagePopup>(IDENTITY); }

Node* CreditPagePopup::initBackground() { return Sprite::create("credit/credit_page.png"); }

MZMenuItem* CreditPagePopup::initCloseItem()
{
    auto* item = new MZMenuItem();
    item->initItem(nullptr, this, sel_menu(CreditPagePopup::onButton), 1, 1);
    item->autorelease();
    // Replaces the size of 1 by 1 given to initItem, so that the touch area spans the window.
    item->setContentSize(Director::getInstance()->getWinSize());
    item->setPosition(Vec2(0, 0));
    return item;
}

void CreditPagePopup::load()
{
    MZPopup::load();
    GameManager* game = GameManager::sharedManager();
    const PlayerData* player = game->getPlayerData();
    const PatchData* patch = game->getPatchData();
    char text[64];
    // Without player or patch data the lines still appear, with 0 as their number.
    addLine(0, MainMenuLayer::playerIdText(player ? player->playerId : 0), Vec2(0, 1), Vec2(5, 566));
    std::snprintf(text, sizeof(text), "SC: %d", player ? player->secretCode : 0);
    addLine(1, text, Vec2(0, 1), Vec2(3, 552));
    std::snprintf(text, sizeof(text), "Patch %d", patch ? patch->patchCnt : 0);
    // Anchored at its right end, so a longer number grows to the left and stays on the picture.
    addLine(2, text, Vec2(1, 1), Vec2(315, 28));
    addLine(3, MainMenuLayer::versionText(CCVersionManager::getVersionNumber(), CCVersionManager::getBuildNumber()),
            Vec2(1, 1), Vec2(315, 15));
}

void CreditPagePopup::addLine(int index, const std::string& text, const Vec2& anchor, const Vec2& position)
{
    Node* picture = getBackgroundNode();
    LabelBMFont* line = LabelBMFont::create(text, kFont);
    // Without the picture or the font the line is dropped, and lineAt later returns null for it.
    if (!picture || !line) return;
    line->setScale(0.4f);
    line->setAnchorPoint(anchor);
    line->setPosition(position);
    line->setTag(kLineTagBase + index);
    picture->addChild(line);
}

LabelBMFont* CreditPagePopup::lineAt(int index) const
{
    Node* picture = getBackgroundNode();
    return picture ? dynamic_cast<LabelBMFont*>(picture->getChildByTag(kLineTagBase + index)) : nullptr;
}

void CreditPagePopup::show(RQPopupDelegate* delegate)
{
    MZPopup::show(delegate);
    if (GameMenuLayer* menu = hub()) menu->hideGameMenuLayer();
}

void CreditPagePopup::hideFinished()
{
    RefPtr<CreditPagePopup> self = this;  // the manager may hold the last other reference
    MZPopup::hideFinished();
    if (GameMenuLayer* menu = hub()) menu->showGameMenuLayer();
}
