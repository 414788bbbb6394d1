/*
 * Fills the notice popup with the login streak, the total days and the amounts granted. Loading
 * first copies the numbers out of the game data into members; the builders that follow read only
 * those copies, so the copy has to come before them. Closing puts a friend-point popup in the
 * queue and then hands over to the base class.
 */
#include "Popup/LoginRewardPopup.h"

#include <string>

#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "labels/LabelTTF.h"
#include "Popup/FriendPointEarnedPopup.h"
#include "Popup/LoginChainHelpers.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr float kTextSize = 15;

LabelTTF* blackLabel(const std::string& text, const Vec2& anchor, const Vec2& position)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", kTextSize);
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

// A text with a gap and the number standing in that gap.
Node* textWithNumber(const char* text, const Vec2& textAnchor, int number, const Vec2& numberAt)
{
    Node* group = Node::create();
    // The text sits at the group's origin, so its anchor decides which way it runs: x 0 to the
    // right, x 1 to the left. The number is centred on its own point in the same space.
    group->addChild(blackLabel(text, textAnchor, Vec2(0, 0)));
    group->addChild(blackLabel(std::to_string(number), Vec2(0.5f, 0.5f), numberAt));
    return group;
}
}  // namespace

LoginRewardPopup* LoginRewardPopup::create() { return createAutoreleased<LoginRewardPopup>(IDENTITY); }

void LoginRewardPopup::load()
{
    MZNoticePopup::load();
    copyLoginValues();
    addPicture("login_daily_bonus_image.png", "notice/login_notice_bonus.png");
    addStreakGroup();
    addTotalGroup();
    addBonusRow();
    setTitle("登入");
}

void LoginRewardPopup::copyLoginValues()
{
    const GameData* data = GameManager::sharedManager()->getGameData();
    _curLoginRow = data->curLoginRow;
    _totalLoginDays = data->totalLoginDays;
    _gemReward = data->loginRowGemReward;
    _goldReward = data->loginRowGoldReward;
    _friendPointReward = data->loginRowFriendPointReward;
}

void LoginRewardPopup::addStreakGroup()
{
    _streakGroup = textWithNumber("連續登入     天", Vec2(0, 0.5f), _curLoginRow, Vec2(70, 0));
    _streakGroup->setPosition(Vec2(-120, -35));
    addChild(_streakGroup);
}

void LoginRewardPopup::addTotalGroup()
{
    // The text ends at the group's origin, x 120 in the popup, and the number is centred 25 left
    // of that, at x 95.
    _totalGroup = textWithNumber("總共登入     天", Vec2(1, 0.5f), _totalLoginDays, Vec2(-25, 0));
    _totalGroup->setPosition(Vec2(120, -35));
    addChild(_totalGroup);
}

void LoginRewardPopup::addBonusRow()
{
    if (_gemReward <= 0 && _goldReward <= 0 && _friendPointReward <= 0) return;
    // Laid out left to right from a cursor; the row's own origin is the popup's centre.
    _bonusRow = Node::create();
    addChild(_bonusRow);
    Vec2 cursor(-120, -60);
    LabelTTF* title = blackLabel("登入獎勵", Vec2(0, 0.5f), cursor);
    _bonusRow->addChild(title);
    cursor.x += title->getContentSize().width;
    const struct {
        int amount;
        const char* icon;
    } bonuses[] = {
        {_gemReward, "common_currency_gem_s.png"},
        {_goldReward, "common_currency_coin_s.png"},
        {_friendPointReward, "common_currency_fdpoint_s.png"},
    };
    for (const auto& bonus : bonuses) {
        if (bonus.amount <= 0) continue;
        // The number ends at the cursor, so this step is the room for its digits. With a title 60
        // wide and an icon 20 wide, the cursor goes from -120 to -60, then to -25 where the number
        // ends; the icon is centred at -10 and the cursor leaves at 0, the icon's right edge.
        cursor.x += 35;
        _bonusRow->addChild(blackLabel(std::to_string(bonus.amount), Vec2(1, 0.5f), cursor));
        Sprite* icon = Sprite::createWithSpriteFrameName(bonus.icon);
        // A missing icon counts as width 0, so its amount is still shown.
        const float width = icon ? icon->getContentSize().width * icon->getScaleX() : 0;
        cursor.x += width / 2 + 5;
        if (icon) {
            icon->setPosition(cursor);
            _bonusRow->addChild(icon);
        }
        cursor.x += width / 2;
    }
}


void LoginRewardPopup::closeItemPressed()
{
    // Queued whatever the amount: inside the chain the step shows even 0.
    GamePopupManager::sharedInstance()->queuePopup(FriendPointEarnedPopup::create());
    MZNoticePopup::closeItemPressed();
}
