/*
 * Adds black Arial labels to a popup of the caller's and gives it the look of a refusal.
 * addGoldCostRows() hands back the label with the player's gold, which is the one
 * refuseForShortGold() expects as its first argument.
 */
#include "Popup/GoldCostRows.h"

#include "Core/GameManager.h"
#include "UIElement/MZMenuItem.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"

using namespace engine;

namespace {
LabelTTF* addText(Node* popup, const std::string& text, float size, const Vec2& at, const Vec2& anchor)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    popup->addChild(label);
    return label;
}
}  // namespace

LabelTTF* addGoldCostRows(Node* popup, const std::string& costCaption, int cost)
{
    // The right-middle anchor fixes the end of a figure, not its start: 50 and 1200 both end at x
    // 60.
    const Vec2 centred(0.5f, 0.5f), right(1, 0.5f);
    addText(popup, costCaption, 15, Vec2(-50, 22), centred);
    addText(popup, formatString("%d", cost), 15, Vec2(60, 22), right);
    addText(popup, "你現在有", 15, Vec2(-50, -5), centred);
    return addText(popup, formatString("%d", GameManager::sharedManager()->getGoldCnt()), 15, Vec2(60, -5), right);
}

void addGoldConfirmationLines(Node* popup, const std::string& costLine, const std::string& question)
{
    const Vec2 centred(0.5f, 0.5f);
    addText(popup, costLine, 19, Vec2(0, 80), centred);
    addText(popup, question, 19, Vec2(0, -50), centred);
}

void refuseForShortGold(LabelTTF* goldFigure, MZMenuItem* ok)
{
    // Either argument may be null, and the other is still treated.
    if (goldFigure)
        goldFigure->runAction(RepeatForever::create(
            Sequence::create(TintTo::create(1, 255, 0, 0), TintTo::create(1, 255, 255, 255))));
    if (ok) {
        // The grey tint is only the look; setEnabled(false) is what stops the presses.
        ok->setColor(Color3B(166, 166, 166));
        ok->setEnabled(false);
    }
}
