#pragma once
#include <string>

#include "Core/GameConstants.h"
#include "Tools/RequestEventHandler/CardDrawRequestEventHandler.h"
#include "UIElement/MZPopup.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"

class DrawCardChoiceItem;
class FlowStatusSelector;
class ItemDetailLayer;
namespace engine {
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The statuses of a card draw, in the order a new draw passes them.
enum DrawCardFlowStatus {
    DrawCardFlowStatus_StartUp = 0,
    DrawCardFlowStatus_Intro = 1,
    DrawCardFlowStatus_LoadDeck = 2,
    DrawCardFlowStatus_ShowDeck = 3,
    DrawCardFlowStatus_CheckCard = 4,
    DrawCardFlowStatus_ConfirmDeck = 5,
    DrawCardFlowStatus_PickCard = 6,
    DrawCardFlowStatus_ConfirmExtraPickCard = 7,
    DrawCardFlowStatus_RevealCard = 8,
    DrawCardFlowStatus_Count = 9,
};

// The full-screen popup in which a card draw happens. The game server deals
// sixteen cards; the board shows them face up (sorted by item id), lets the
// player look at each, re-roll all sixteen for a price, then covers and
// shuffles them; every pick reveals the next card of the server's hidden
// order, whichever covered card was tapped. Free picks first, then extra
// picks for a price; leaving closes the draw on the server, which sends the
// new card list.
//
// The draw is a machine of nine statuses, each four members reached through
// a FlowStatusSelector (enter, update, refreshBoard, exit; the members are in
// DrawCardPanelDeck.cpp and DrawCardPanelPick.cpp). The selectors hold the
// panel, so closing empties their dictionary and stops the per-frame call.
// The hub's bar buttons are off from show until the draw is finished. Every
// request makes the panel the server client's card-draw handler first; a
// start or re-roll that the server refuses or answers unusably closes the
// panel once the failure's notice has gone (the open draw resumes next time).
class DrawCardPanel : public MZPopup, public CardDrawRequestEventHandler {
public:
    static constexpr int IDENTITY = 9;
    static constexpr int kBoardCards = 16;

    // Auto-released.
    static DrawCardPanel* create(LuckyDrawType type, bool isTenDraw);
    DrawCardPanel();
    ~DrawCardPanel() override;

    void load() override;
    void show(RQPopupDelegate* delegate) override;
    void showFinished() override;
    void triggerClose() override;
    MZMenuItem* initCloseItem() override { return nullptr; }
    bool buttonPressed(engine::Ref* sender) override;
    void popupFinishHide(RQPopup* popup) override;
    // Forwards the frame time to the current status.
    void update(float dt) override;

    // ---- the server's answers
    void handleDrawRequestCompleted(bool isResume, bool isRefresh, engine::String* drawKey, engine::Array* results,
                                    int nextDrawIndex, int availableDrawCount, int refreshCost,
                                    int additionDrawCost) override;
    void handlePickRequestCompleted(int nextDrawIndex, int availableDrawCount, int additionDrawCost) override;
    void handleFinishLuckyDrawCompleted() override;
    // A start or re-roll that ends without its board closes the panel; a
    // failed pick keeps the board waiting for another tap.
    void handleRequestFailed(const std::string& actionKey) override;

    // ---- the board
    // Hides every part of the bottom board, shows the balance, then the
    // current status shows what it needs.
    void refreshBoard();
    // True when the draw's currency covers the amount; else shows its notice.
    bool checkSufficientCurrency(int amount);
    // Closes the draw on the server and switches the hub's bar back on.
    void finishDraw();
    // The picture name of the draw type: base + "_gold.png", "_hp.png" or "_gem.png".
    std::string fileNameWithDrawType(const std::string& base) const;
    // Slide the bottom board out and in; each answers 0.2 s.
    float animateHideBoard(bool disable);
    float animateShowBoard(bool enableAfter);
    // Out, refresh, wait, in.
    void animateRefreshBoard(bool disable, float delay = 0);
    void callbackAnimateShowBoard(engine::Node* node, void* data);
    void callbackSetIsEnabled(engine::Node* node, void* data);

    // ---- the status machine
    FlowStatusSelector* getSelector(int status) const;
    FlowStatusSelector* getCurrentSelector() const;
    void exitCurrentStatus();
    void enterNextStatus(int status);

    // ---- the statuses (DrawCardPanelDeck.cpp, DrawCardPanelPick.cpp)
    virtual void enterStartUp();
    virtual void updateStartUp(float dt);
    virtual void refreshBoardStartUp() {}
    virtual void exitStartUp() {}
    virtual void enterIntro();
    virtual void updateIntro(float dt);
    virtual void refreshBoardIntro() {}
    virtual void exitIntro() {}
    virtual void enterLoadDeck();
    virtual void updateLoadDeck(float dt);
    virtual void refreshBoardLoadDeck() {}
    virtual void exitLoadDeck() {}
    virtual void enterShowDeck();
    virtual void updateShowDeck(float) {}
    virtual void refreshBoardShowDeck();
    virtual void exitShowDeck() {}
    virtual void enterCheckCard();
    virtual void updateCheckCard(float dt);
    virtual void refreshBoardCheckCard() {}
    virtual void exitCheckCard();
    virtual void enterConfirmDeck();
    virtual void updateConfirmDeck(float dt);
    virtual void refreshBoardConfirmDeck() {}
    virtual void exitConfirmDeck();
    virtual void enterPickCard();
    virtual void updatePickCard(float dt);
    virtual void refreshBoardPickCard();
    virtual void exitPickCard() {}
    virtual void enterConfirmExtraPickCard();
    virtual void updateConfirmExtraPickCard(float) {}
    virtual void refreshBoardConfirmExtraPickCard();
    virtual void exitConfirmExtraPickCard();
    virtual void enterRevealCard();
    virtual void updateRevealCard(float dt);
    virtual void refreshBoardRevealCard();
    virtual void exitRevealCard();

    // ---- what tests and the tutorial read
    int getDrawType() const { return _drawType; }
    bool getIsTenDraw() const { return _isTenDraw; }
    int getCurrentStatus() const { return _currentStatus; }
    int getPreviousStatus() const { return _previousStatus; }
    engine::Dictionary* getSelectorDict() const { return _selectorDict.get(); }
    engine::Array* getResultArray() const { return _resultArray.get(); }
    bool getIsResume() const { return _isResume; }
    int getNextDrawIndex() const { return _nextDrawIndex; }
    int getRefreshCost() const { return _refreshCost; }
    int getAvailableDrawCount() const { return _availableDrawCount; }
    int getAdditionDrawCost() const { return _additionDrawCost; }
    int getSelectedIndex() const { return _selectedIndex; }
    DrawCardChoiceItem* getChoiceItem(int index) const;
    engine::Menu* getBoardMenu() const { return _boardMenu.get(); }
    engine::MenuItem* getBackItem() const { return _backItem.get(); }
    MZMenuItem* getRefreshButton() const { return _refreshButton.get(); }
    MZMenuItem* getStartButton() const { return _startButton.get(); }
    MZMenuItem* getConfirmButton() const { return _confirmButton.get(); }
    MZMenuItem* getDeclineButton() const { return _declineButton.get(); }
    MZMenuItem* getQuitButton() const { return _quitButton.get(); }
    engine::Node* getStageNode() const { return _stageNode.get(); }
    engine::Sprite* getMagicCircle() const { return _magicCircle.get(); }
    engine::Sprite* getInnerRing() const { return _innerRing.get(); }
    engine::Sprite* getOuterRing() const { return _outerRing.get(); }
    engine::Sprite* getInputObject() const { return _inputObject.get(); }
    engine::Sprite* getRedBackdrop() const { return _redBackdrop.get(); }
    engine::Sprite* getMixCardSprite() const { return _mixCardSprite.get(); }
    engine::Node* getBottomBoard() const { return _bottomBoard.get(); }
    engine::Node* getCostNode() const { return _costNode.get(); }
    engine::LabelTTF* getBalanceLabel() const { return _balanceLabel.get(); }
    engine::LabelTTF* getMessageLabel() const { return _messageLabel.get(); }
    engine::LabelTTF* getRefreshCostLabel() const { return _refreshCostLabel.get(); }
    engine::LabelTTF* getNeedLabel() const { return _needLabel.get(); }
    engine::LabelTTF* getCostLabel() const { return _costLabel.get(); }
    engine::LabelTTF* getDrawCountLabel() const { return _drawCountLabel.get(); }
    engine::Sprite* getDrawCountFrame() const { return _drawCountFrame.get(); }
    ItemDetailLayer* getDetailLayer() const { return _detailLayer.get(); }

    // The bottom board's two places, relative to the panel's centre.
    engine::Vec2 boardShownPoint() const;
    engine::Vec2 boardHiddenPoint() const;
    // Board card i's place: columns at x = -120, -40, 40, 120, rows at y = 220, 120, 20, -80.
    static engine::Vec2 boardPoint(int index);
    // The frame of the draw currency's small icon.
    const char* currencyIconFrame() const;

private:
    // DrawCardPanelLayout.cpp
    void loadSelectors();
    void loadStage();
    void loadBottomBoard();
    void loadButtons();
    void loadBoard();
    engine::Sprite* currencyIcon() const;
    MZMenuItem* addBottomButton(MZMenuItemType type, const char* label, float size, float x);
    // DrawCardPanelPick.cpp and DrawCardPanelDeck.cpp
    ItemDetailLayer* makeDetailLayer(const char* status);
    void addDetailLayer(float fromScale);
    void removeDetailLayer();
    void setBoardAvailability();
    void placeResults(engine::Array* results);
    void pickBoardCard(int index, int previousIndex);
    void sendPick();
    // The price, shrunk to at most 25 points wide.
    static void showPrice(engine::LabelTTF* label, int price);
    // Whether the tutorial rules the panel (its shortened paths).
    static bool inTutorial();
    static void setMainMenuEnabled(bool enabled);
    // Closes once nothing is shown over the panel (a failure's notice).
    void closeWhenOnTop();
    // The panel's parent and z-order, where its notices go.
    void showOnParent(RQPopup* popup, RQPopupDelegate* delegate);

    LuckyDrawType _drawType = LuckyDrawType_GemDraw;
    bool _isTenDraw = false;
    int _previousStatus = DrawCardFlowStatus_StartUp;
    int _currentStatus = DrawCardFlowStatus_StartUp;
    engine::RefPtr<engine::Dictionary> _selectorDict;
    engine::RefPtr<engine::Array> _resultArray;
    bool _isResume = false;
    int _nextDrawIndex = 0;
    int _refreshCost = 0;
    int _availableDrawCount = 0;
    int _additionDrawCost = 0;
    int _selectedIndex = -1;
    engine::RefPtr<engine::Menu> _boardMenu;
    engine::RefPtr<engine::Array> _choiceItems;
    engine::RefPtr<engine::MenuItem> _backItem;
    engine::RefPtr<MZMenuItem> _refreshButton;
    engine::RefPtr<MZMenuItem> _startButton;
    engine::RefPtr<MZMenuItem> _confirmButton;
    engine::RefPtr<MZMenuItem> _declineButton;
    engine::RefPtr<MZMenuItem> _quitButton;
    engine::RefPtr<engine::Node> _stageNode;
    engine::RefPtr<engine::Sprite> _magicCircle;
    engine::RefPtr<engine::Sprite> _innerRing;
    engine::RefPtr<engine::Sprite> _outerRing;
    engine::RefPtr<engine::Sprite> _inputObject;
    engine::RefPtr<engine::Sprite> _redBackdrop;
    engine::RefPtr<engine::Sprite> _mixCardSprite;
    engine::RefPtr<engine::Node> _bottomBoard;
    engine::RefPtr<engine::Node> _costNode;
    engine::RefPtr<engine::Menu> _bottomMenu;
    engine::RefPtr<engine::LabelTTF> _balanceLabel;
    engine::RefPtr<engine::LabelTTF> _messageLabel;
    engine::RefPtr<engine::LabelTTF> _refreshCostLabel;
    engine::RefPtr<engine::LabelTTF> _needLabel;
    engine::RefPtr<engine::LabelTTF> _costLabel;
    engine::RefPtr<engine::LabelTTF> _drawCountLabel;
    engine::RefPtr<engine::Sprite> _drawCountFrame;
    engine::RefPtr<ItemDetailLayer> _detailLayer;
    bool _closePending = false;  // a failed start or re-roll: close when on top
};
