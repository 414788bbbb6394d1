#pragma once
#include "base/RefPtr.h"
#include "Core/FriendData.h"
#include "Core/MessageData.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZPlayerCell.h"
#include "UIElement/MZPopup.h"

// Which player a card shows, and so its action button.
enum PlayerInfoType {
    PlayerInfoType_Friend = 1,         // from the friend list: remove
    PlayerInfoType_FriendRequest = 2,  // from a friend-request mail: accept
    PlayerInfoType_SearchResult = 3,   // found by ID: send a friend request
};

// The card of one player. Its action goes to the server; a true answer
// closes the card, a false one leaves it open for another try. The opener,
// as delegate, reloads its own list when the card has closed.
class PlayerInfoPopup : public MZPopup, public SocialRequestEventHandler {
public:
    static constexpr int IDENTITY = 7;
    // Auto-released; the opener shows it (a mailbox first sets the message).
    static PlayerInfoPopup* create(FriendData* player, PlayerInfoType kind);
    PlayerInfoPopup();
    ~PlayerInfoPopup() override;

    void load() override;
    MZMenuItem* initCloseItem() override;
    bool buttonPressed(engine::Ref* sender) override;
    // The removal's confirmation has closed.
    void popupFinishHide(RQPopup* popup) override;

    virtual FriendData* getFriendData() const { return _friendData.get(); }
    virtual void setFriendData(FriendData* player) { _friendData = player; }
    virtual MessageData* getMessageData() const { return _messageData.get(); }
    virtual void setMessageData(MessageData* message) { _messageData = message; }
    void handleAcceptFriendRequestCompleted(bool ok, FriendData* player) override;
    void handleSendFriendRequestCompleted(bool ok, FriendData* player) override;
    void handleRemoveFriendCompleted(bool ok, FriendData* player) override;

    PlayerInfoType getKind() const { return _kind; }
    MZMenuItem* getRemoveItem() const { return _removeItem.get(); }
    MZMenuItem* getAddItem() const { return _addItem.get(); }
    MZPlayerCell* getPlayerCell() const { return _playerCell.get(); }
    engine::Sprite* getHeroPicture() const { return _heroPicture.get(); }

private:
    void addPlayerCell();
    void addHero();
    MZMenuItem* makeNarrowButton(MZMenuItemType type, const char* label, float x);
    void askRemoval();
    void sendAction();

    PlayerInfoType _kind = PlayerInfoType_Friend;
    engine::RefPtr<MZMenuItem> _removeItem;
    engine::RefPtr<MZMenuItem> _addItem;
    engine::RefPtr<FriendData> _friendData;
    engine::RefPtr<MessageData> _messageData;
    engine::RefPtr<MZPlayerCell> _playerCell;
    engine::RefPtr<engine::Sprite> _heroPicture;
};
