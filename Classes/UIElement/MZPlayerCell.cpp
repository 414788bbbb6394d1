/*
 * Lays out one player's row in a table and refills it as the table moves on to other players.
 * init() builds the sprites and labels once, with extras that depend on the cell type, and
 * reload() then only swaps frames, texts and visibility. Profile pictures may come later from
 * ServerManager, so the cell registers itself as receiver, checks that an arriving picture still
 * belongs to the player on show, and unregisters when destroyed.
 */
#include "UIElement/MZPlayerCell.h"

#include "Core/Utilities.h"
#include "base/Log.h"
#include "base/String.h"
#include "Core/FriendData.h"
#include "Deck/CardSprite.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "Tools/ServerManager.h"

namespace {

const char* const kPlaceholderPic = "common_facebook_profile_pic.png";

engine::LabelTTF* label(const std::string& text, float size)
{
    return engine::LabelTTF::create(text, "Arial", size);
}

// Friend data may lack a string; null becomes empty text.
std::string textOf(engine::String* text)
{
    return text ? text->getCString() : "";
}

// Downloaded pictures are shown at 0.7 of the placeholder's height.
float pictureScaleFor(engine::Sprite* picture)
{
    const float height = picture->getContentSize().height;
    // Avoids dividing by zero for a picture without height.
    if (height <= 0) return 1;
    engine::Sprite* placeholder = engine::Sprite::createWithSpriteFrameName(kPlaceholderPic);
    // With a placeholder 50 high, a picture 100 high is scaled to 50 / 100 * 0.7 = 0.35. If the
    // placeholder is missing, the picture's own height stands in and the scale is 0.7.
    const float placeholderHeight = placeholder ? placeholder->getContentSize().height : height;
    return placeholderHeight / height * 0.7f;
}

}  // namespace

MZPlayerCell* MZPlayerCell::create()
{
    return create(PlayerCellType_FriendList);
}

MZPlayerCell* MZPlayerCell::create(PlayerCellType type)
{
    auto* cell = new MZPlayerCell();
    // Set before init(), because addTypeExtras() reads it. It must not change afterwards: reload()
    // relies on it to know whether the relation and reward labels exist.
    cell->_cellType = type;
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

MZPlayerCell::~MZPlayerCell()
{
    // A download that ends later must never reach a destroyed cell.
    ServerManager::removeFbProfileEventDelegate(this);
}

bool MZPlayerCell::init()
{
    if (!engine::TableViewCell::init()) return false;
    const float w = kWidth, h = kHeight;
    setContentSize(engine::Size(w, h));
    _contentNode = engine::Node::create();
    // The content node sits at the cell's centre, so its children are placed from -w / 2 to w / 2
    // across and -h / 2 to h / 2 up. Hiding this one node blanks the whole cell.
    _contentNode->setPosition(engine::Vec2(w / 2, h / 2));
    addChild(_contentNode.get());

    _background = frameSpriteOrEmpty("friend_cell_bg.png");
    _background->setAnchorPoint(engine::Vec2(1, 0.5f));
    _background->setPosition(engine::Vec2(w / 2, 0));
    _contentNode->addChild(_background.get());
    addNameBanner();
    addLeaderCard();
    addTypeExtras();

    // Added last, so the star is drawn over the other parts.
    _vipStar = frameSpriteOrEmpty("friend_cell_vip_star.png");
    _vipStar->setAnchorPoint(engine::Vec2(1, 1));
    _vipStar->setPosition(engine::Vec2(w / 2, h / 2));
    _contentNode->addChild(_vipStar.get());
    return true;
}

// Circle, picture and name are children of the banner, so their positions count from its lower
// left corner and they move with it.
void MZPlayerCell::addNameBanner()
{
    engine::Sprite* banner = frameSpriteOrEmpty("friend_cell_banner_name.png");
    banner->setAnchorPoint(engine::Vec2(1, 0.5f));
    banner->setPosition(engine::Vec2(kWidth / 2 - 10, 12));
    _contentNode->addChild(banner);
    const float bannerHeight = banner->getContentSize().height;

    engine::Sprite* circle = frameSpriteOrEmpty("friend_cell_rank_circle.png");
    circle->setPosition(engine::Vec2(0, bannerHeight / 2));
    banner->addChild(circle);
    _levelLabel = label("00", 15);
    _levelLabel->setPosition(engine::Vec2(circle->getContentSize().width / 2, circle->getContentSize().height / 2));
    circle->addChild(_levelLabel.get());

    _profilePic = frameSpriteOrEmpty(kPlaceholderPic);
    _profilePic->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float picHeight = _profilePic->getContentSize().height;
    // Fits the picture to four fifths of the banner: a banner 50 high and a picture 80 high give
    // 50 * 0.8 / 80 = 0.5. An empty sprite has no height and keeps its scale.
    if (picHeight > 0) _profilePic->setScale(bannerHeight * 0.8f / picHeight);
    const float picX = circle->getContentSize().width / 2 + 3;
    _profilePic->setPosition(engine::Vec2(picX, bannerHeight / 2));
    banner->addChild(_profilePic.get());

    _nameLabel = label("Test", 15);
    _nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The name starts 3 past the picture's scaled width: with picX at 18 and a picture 80 wide at
    // scale 0.5, it starts at 18 + 40 + 3 = 61.
    _nameLabel->setPosition(
        engine::Vec2(picX + _profilePic->getContentSize().width * _profilePic->getScaleX() + 3, bannerHeight / 2));
    banner->addChild(_nameLabel.get());
}

void MZPlayerCell::addLeaderCard()
{
    _leaderCardFrame = frameSpriteOrEmpty("friend_cell_leader_card_blue.png");
    _leaderCardFrame->setAnchorPoint(engine::Vec2(0, 0));
    _leaderCardFrame->setPosition(engine::Vec2(-kWidth / 2, -kHeight / 2));
    _contentNode->addChild(_leaderCardFrame.get());
    // Measured once from the blue frame; reload() swaps the frame's picture but leaves the label
    // and card where they are.
    const engine::Size frame = _leaderCardFrame->getContentSize();
    _leaderLevelLabel = label("Lv. 00", 15);
    _leaderLevelLabel->setPosition(engine::Vec2(frame.width - 35, 19));
    _leaderCardFrame->addChild(_leaderLevelLabel.get());
    _leaderCard = CardSprite::create();
    // The card may be missing, so reload() checks the pointer too.
    if (_leaderCard) {
        _leaderCard->setPosition(engine::Vec2(_leaderCard->getContentSize().width / 2 + 7, frame.height / 2 + 2));
        _leaderCardFrame->addChild(_leaderCard.get());
    }
}

// Helper cells get a relation title and a reward banner, friend-list cells a detail picture; other
// types get nothing extra.
void MZPlayerCell::addTypeExtras()
{
    if (_cellType == PlayerCellType_HelperChoice) {
        engine::Sprite* title = frameSpriteOrEmpty("friend_cell_banner_title.png");
        title->setPosition(engine::Vec2(25, -12));
        _contentNode->addChild(title);
        _relationLabel = label("好友", 12);
        _relationLabel->setPosition(engine::Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2));
        title->addChild(_relationLabel.get());

        engine::Sprite* reward = frameSpriteOrEmpty("friend_cell_banner_reward.png");
        reward->setAnchorPoint(engine::Vec2(1, 0.5f));
        reward->setPosition(engine::Vec2(kWidth / 2 - 10, -12));
        _contentNode->addChild(reward);
        const float rewardHeight = reward->getContentSize().height;
        engine::Sprite* coin = frameSpriteOrEmpty("common_currency_coin_s.png");
        coin->setPosition(engine::Vec2(10, rewardHeight / 2));
        reward->addChild(coin);
        _rewardLabel = label("+0", 15);
        _rewardLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        _rewardLabel->setPosition(engine::Vec2(40, rewardHeight / 2));
        reward->addChild(_rewardLabel.get());
    } else if (_cellType == PlayerCellType_FriendList) {
        engine::Sprite* detail = frameSpriteOrEmpty("friend_cell_detail_button.png");
        detail->setAnchorPoint(engine::Vec2(1, 0));
        detail->setPosition(engine::Vec2(kWidth / 2, -kHeight / 2 + 8));
        _contentNode->addChild(detail);
    }
}

void MZPlayerCell::setData(FriendData* data)
{
    _data = data;
}

// Takes over only the frame, so the sprite keeps its place in the banner. The scale is worked out
// anew because downloaded pictures vary in size. Callers must have checked that both the picture
// and its frame exist.
void MZPlayerCell::showPicture(engine::Sprite* picture)
{
    _profilePic->setDisplayFrame(picture->displayFrame());
    _profilePic->setScale(pictureScaleFor(picture));
}

void MZPlayerCell::reload(FriendData* data)
{
    // Stored before the picture is requested, so that a completion is compared with the new player
    // and not the previous one.
    setData(data);
    // Null data makes a blank row; the old texts stay in the hidden nodes until the next reload.
    if (!data) {
        _contentNode->setVisible(false);
        return;
    }
    _contentNode->setVisible(true);
    _background->setDisplayFrameWithName(data->isTodaySpecial ? "friend_cell_bg_vip.png" : "friend_cell_bg.png");
    _vipStar->setVisible(data->isTodaySpecial);
    _nameLabel->setString(textOf(data->getFriendName()));
    _levelLabel->setString(std::to_string(data->playerLevel));

    // Passing this makes the cell the receiver of a picture that arrives later; until then the
    // placeholder is shown.
    engine::Sprite* picture = ServerManager::getFbProfilePic(textOf(data->getFriendFbid()), this);
    if (picture && picture->displayFrame())
        showPicture(picture);
    else
        _profilePic->setDisplayFrameWithName(kPlaceholderPic);

    // Ids below 1 mean there is no leader: the frame changes to the empty one and the level is
    // hidden.
    const bool hasLeader = data->masterDevilId >= 1;
    _leaderCardFrame->setDisplayFrameWithName(hasLeader ? "friend_cell_leader_card_red.png"
                                                        : "friend_cell_leader_card_nothing.png");
    _leaderLevelLabel->setVisible(hasLeader);
    if (hasLeader) _leaderLevelLabel->setString("Lv. " + std::to_string(data->masterDevilLevel));
    if (_leaderCard) _leaderCard->setDevilCardSprite(data->masterDevilId, 13, 4);

    // These labels are created only for this type and are null in other cells. With 5 points the
    // row reads 勇者 and "+ 5"; with 10 it reads 好友 and "+ 10".
    if (_cellType == PlayerCellType_HelperChoice) {
        _relationLabel->setString(data->todayFriendPoint == 5 ? "勇者" : "好友");
        _rewardLabel->setString("+ " + std::to_string(data->todayFriendPoint));
    }
}

// Returns whether the picture was used. If the cell asked for player A and was reloaded for B
// before A's picture came, the ids differ and the picture is refused, so B never appears with A's
// face. A blank cell refuses as well.
bool MZPlayerCell::handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture)
{
    if (!picture || !picture->displayFrame() || !_data || textOf(_data->getFriendFbid()) != fbid) return false;
    showPicture(picture);
    return true;
}
