#pragma once
#include <string>

#include "base/RefPtr.h"
#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"
#include "widgets/TableViewCell.h"

namespace engine {
class LabelTTF;
class Sprite;
}
class CardSprite;
class FriendData;

enum PlayerCellType {
    PlayerCellType_HelperChoice = 0,  // partner list before a battle: relation and friend-point banners
    PlayerCellType_FriendList = 1,    // friend list: detail-button picture
    PlayerCellType_Info = 2,          // after-battle friend check, player info: nothing extra
};

// One 250 × 75 friend or player row: background, name banner with level and
// profile picture, the leader card, and extras by cell type. Waits for late
// profile pictures from the server client and leaves its list when destroyed.
class MZPlayerCell : public engine::TableViewCell, public FBProfilePicEventDelegate {
public:
    static constexpr float kWidth = 250, kHeight = 75;

    static MZPlayerCell* create();
    static MZPlayerCell* create(PlayerCellType type);
    ~MZPlayerCell() override;

    bool init() override;
    // Takes the picture only for the player shown now; true ends the wait.
    bool handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture) override;
    virtual FriendData* getData() const { return _data.get(); }
    virtual void setData(FriendData* data);

    // Null shows nothing.
    void reload(FriendData* data);

    PlayerCellType getCellType() const { return _cellType; }
    engine::Node* getContentNode() const { return _contentNode.get(); }
    engine::Sprite* getBackground() const { return _background.get(); }
    engine::Sprite* getVipStar() const { return _vipStar.get(); }
    engine::Sprite* getProfilePic() const { return _profilePic.get(); }
    engine::Sprite* getLeaderCardFrame() const { return _leaderCardFrame.get(); }
    engine::LabelTTF* getNameLabel() const { return _nameLabel.get(); }
    engine::LabelTTF* getLevelLabel() const { return _levelLabel.get(); }
    engine::LabelTTF* getRelationLabel() const { return _relationLabel.get(); }
    engine::LabelTTF* getRewardLabel() const { return _rewardLabel.get(); }
    engine::LabelTTF* getLeaderLevelLabel() const { return _leaderLevelLabel.get(); }
    CardSprite* getLeaderCard() const { return _leaderCard.get(); }

private:
    void addNameBanner();
    void addLeaderCard();
    void addTypeExtras();
    void showPicture(engine::Sprite* picture);

    engine::RefPtr<FriendData> _data;
    PlayerCellType _cellType = PlayerCellType_FriendList;
    engine::RefPtr<engine::Node> _contentNode;
    engine::RefPtr<engine::Sprite> _background;
    engine::RefPtr<engine::LabelTTF> _nameLabel;
    engine::RefPtr<engine::LabelTTF> _levelLabel;
    engine::RefPtr<engine::LabelTTF> _relationLabel;
    engine::RefPtr<engine::Sprite> _vipStar;
    engine::RefPtr<engine::LabelTTF> _rewardLabel;
    engine::RefPtr<engine::Sprite> _profilePic;
    engine::RefPtr<engine::Sprite> _leaderCardFrame;
    engine::RefPtr<engine::LabelTTF> _leaderLevelLabel;
    engine::RefPtr<CardSprite> _leaderCard;
};
