#pragma once
#include <string>

#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZPopup.h"
#include "widgets/EditBox.h"

// The search by player ID: shows the player's own ID and takes another; the
// server's answer queues the found player's card or a refusal, which the
// opener shows once this popup has hidden.
class SearchFriendIDPopup : public MZPopup, public SocialRequestEventHandler {
public:
    static constexpr int IDENTITY = 6;
    static constexpr int kMaxDigits = 9;
    // Auto-released; the opener shows it and is its delegate.
    static SearchFriendIDPopup* create();
    SearchFriendIDPopup();
    ~SearchFriendIDPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void showFinished() override;
    void hide() override;
    void onExit() override;
    void handleSearchIdCompleted(bool found, FriendData* player) override;

    // Puts the ID box on the running scene / takes it away.
    void textEnable();
    void textDisable();

    // An ID's digits in groups of three from the left: 123 456 789, 123 456 7.
    static std::string groupedId(int playerId);

    engine::EditBox* getIdBox() const { return _idBox.get(); }
    MZMenuItem* getSearchItem() const { return _searchItem.get(); }
    engine::Sprite* getPanel() const { return _panel.get(); }
    engine::LabelTTF* getOwnIdLabel() const { return _ownIdLabel.get(); }
    engine::LabelTTF* getCaptionLabel() const { return _captionLabel.get(); }

private:
    void addPanelTexts();
    void search();
    // Queues a warning notice for the opener and closes.
    void refuse(const char* body);

    engine::RefPtr<engine::EditBox> _idBox;
    engine::RefPtr<MZMenuItem> _searchItem;
    engine::RefPtr<engine::Sprite> _panel;
    engine::RefPtr<engine::LabelTTF> _captionLabel;
    engine::RefPtr<engine::LabelTTF> _ownIdLabel;
};
