/*
 * Builds one leaderboard row in two steps. create() stores the board type and runs init, which
 * draws the parts that are the same for each row of a board, and updateCellDetail then adds the
 * player's texts. Labels go through addLabel, which makes the cell their parent.
 */
#include "Popup/LeaderboardCell.h"
#include "Popup/PopupLabels.h"

#include <string>

using namespace engine;

LeaderboardCell* LeaderboardCell::create(LeaderboardType type)
{
    auto* cell = new LeaderboardCell();
    cell->_cellType = type;  // init reads it
    cell->init();
    cell->autorelease();
    return cell;
}

LeaderboardCell::~LeaderboardCell()
{
    _bg = nullptr;
    _nickname = nullptr;
    _score = nullptr;
    _numCntLabel = nullptr;
    _nicknameLabel = nullptr;
    _unitLabel = nullptr;
    _scoreLabel = nullptr;
}

LabelTTF* LeaderboardCell::addLabel(const std::string& text, float size, const Vec2& position)
{
    return PopupLabels::black(text, size, position, this);
}

bool LeaderboardCell::init()
{
    if (!TableViewCell::init()) return false;
    _bg = Sprite::createWithSpriteFrameName("qv_ktplay_leader_board_list.png");
    // Without the sprite frame the row goes on without a background; its labels do not depend on
    // it.
    if (_bg) {
        _bg->setPosition(Vec2(_bg->getContentSize().width / 2 + 5, 0));
        addChild(_bg.get());
    }
    _unitLabel = addLabel(_cellType == LeaderboardType_Level ? "等級" : "關卡", 12, Vec2(135, -3));
    _unitLabel->setColor(Color3B(145, 70, 0));
    return true;
}

// Each call adds three new labels, so a cell takes it once. A null nickname or score shows as
// empty text.
void LeaderboardCell::updateCellDetail(String* nickname, String* score, int position)
{
    _nickname = nickname;
    _score = score;
    _nicknameLabel = addLabel(nickname ? nickname->getString() : "", 18, Vec2(70, 0));
    _scoreLabel = addLabel(score ? score->getString() : "", 18, Vec2(185, 0));
    _numCntLabel = addLabel(std::to_string(position), 16, Vec2(18, 6));
}
