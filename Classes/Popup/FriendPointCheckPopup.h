#pragma once
#include "base/RefPtr.h"
#include "Core/FriendData.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZConfirmationPopup.h"
#include "UIElement/MZPlayerCell.h"

// Shown as the player leaves a battle fought with a partner card: it looks
// the partner up, shows the friend points the partner brought and offers a
// friend request when the partner is not a friend yet; then it returns to
// the game menu (the switch replaces the scene; the popup never closes).
class FriendPointCheckPopup : public MZConfirmationPopup, public SocialRequestEventHandler {
public:
    static constexpr int IDENTITY = 41;
    // Sends the partner's search while it is built. Auto-released.
    static FriendPointCheckPopup* create();
    FriendPointCheckPopup() { _bgType = 0; }
    ~FriendPointCheckPopup() override;

    void beforeLoad() override;
    void load() override;
    // Builds the partner's part; only the search answer runs it.
    void afterLoad() override;
    bool buttonPressed(engine::Ref* sender) override;
    void handleSearchIdCompleted(bool found, FriendData* player) override;
    void handleSendFriendRequestCompleted(bool ok, FriendData* player) override;

    bool isAlreadyFriend() const { return _isAlreadyFriend; }
    FriendData* getPartner() const { return _partner.get(); }
    MZPlayerCell* getPartnerCell() const { return _partnerCell.get(); }
    engine::LabelTTF* getFriendPointLabel() const { return _friendPointLabel.get(); }
    engine::LabelTTF* getBodyLabel() const { return _bodyLabel.get(); }

private:
    void addPartnerPart();
    void backToMainMenu();

    bool _isAlreadyFriend = false;
    engine::RefPtr<FriendData> _partner;
    engine::RefPtr<MZPlayerCell> _partnerCell;
    engine::RefPtr<engine::Sprite> _friendPointIcon;
    engine::RefPtr<engine::LabelTTF> _friendPointLabel;
    engine::RefPtr<engine::LabelTTF> _bodyLabel;
};
