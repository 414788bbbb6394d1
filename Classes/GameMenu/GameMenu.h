#pragma once
#include "Tools/Popup/RQPopupDelegate.h"
#include "UIBase/AnimExtLayer.h"
#include "UIElement/MZMenuItem.h"
#include "base/RefPtr.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Menu;
class ProgressTimer;
class Sprite;
}  // namespace engine
class MZPopup;

// The hub's two bars. The top bar: level, EXP, stamina with the countdown to
// the next point, the player's name, gold, friend points and gems with plus
// buttons, and four social buttons. The bottom bar: the five page buttons.
// The layout is worked out from the sizes of the bar pictures in
// "gamemenubar.plist"; the countdown runs every frame and keeps the host's
// full-stamina notification (id 2) in step with the stamina.
class GameMenu : public AnimExtLayer, public RQPopupDelegate {
public:
    // Loads "gamemenubar.plist", lays the bars out and fills them. Auto-released.
    static GameMenu* create();
    GameMenu();
    ~GameMenu() override;
    bool init() override;

    virtual MZMenuItem* getItemMap() const { return _itemMap.get(); }
    virtual MZMenuItem* getItemTeam() const { return _itemTeam.get(); }
    virtual MZMenuItem* getItemDungeon() const { return _itemDungeon.get(); }
    virtual MZMenuItem* getItemShop() const { return _itemShop.get(); }
    virtual MZMenuItem* getItemSetting() const { return _itemSetting.get(); }
    virtual MZMenuItem* getItemSocial() const { return _itemSocial.get(); }
    virtual MZMenuItem* getItemMail() const { return _itemMail.get(); }
    virtual MZMenuItem* getItemFriendList() const { return _itemFriendList.get(); }
    virtual MZMenuItem* getItemNews() const { return _itemNews.get(); }
    virtual MZMenuItem* getItemAddGold() const { return _itemAddGold.get(); }
    virtual MZMenuItem* getItemAddFP() const { return _itemAddFP.get(); }
    virtual MZPopup* getCommunityPopup() const { return _communityPopup.get(); }
    virtual MZPopup* getKTPlayControlPopup() const { return _controlPopup.get(); }

    // Builds what is still missing of the bars; a second call adds nothing.
    virtual void initLayout();
    // Both bars slide out (in); a call that changes nothing is ignored, and a
    // bar still sliding is left alone.
    virtual void removeMenuBar(float delay);
    virtual void showMenuBar(float delay);
    virtual void refreshAllData();
    // Stamina, its bar, and notification 2 cancelled and, below the
    // maximum, scheduled for the moment stamina is full again.
    virtual void reloadSTALabel();
    virtual void reloadEXPLabel();
    // Currencies, level, the name fitted into 120 points, the badges.
    virtual void reloadGeneralInfo();
    // True when the sender is one of the bar's buttons.
    virtual bool buttonPressed(engine::Ref* sender);
    // The stamina countdown.
    virtual void updateLoop();
    virtual void runUpdateLoop(float time);
    virtual void setEnableForAllMainMenuItem(bool enabled);
    // Whether the map button is enabled (false without one).
    virtual bool getTouchEnableState() const;
    // Both menus at -129, ahead of the ordinary menus and tables at -128.
    virtual void setItemPriority();
    // Enables one button: 0 map, 1 team, 3 shop; any other value nothing.
    virtual void setEnableForSpecialMenuItem(int number);

    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    // Swaps the community login prompt and the community menu.
    void popupFinishHide(RQPopup* popup) override;

    engine::Sprite* getTopBar() const { return _topBar.get(); }
    engine::Sprite* getBottomBar() const { return _bottomBar.get(); }
    engine::Menu* getTopMenu() const { return _topMenu.get(); }
    engine::Menu* getBottomMenu() const { return _bottomMenu.get(); }
    engine::LabelTTF* getGoldLabel() const { return _goldLabel.get(); }
    engine::LabelTTF* getFriendPointLabel() const { return _friendPointLabel.get(); }
    engine::LabelTTF* getGemLabel() const { return _gemLabel.get(); }
    engine::LabelTTF* getNameLabel() const { return _nameLabel.get(); }
    engine::LabelTTF* getSTALabel() const { return _staLabel.get(); }
    engine::LabelTTF* getMaxSTALabel() const { return _maxSTALabel.get(); }
    engine::LabelTTF* getEXPLabel() const { return _expLabel.get(); }
    engine::LabelTTF* getCountdownLabel() const { return _countdownLabel.get(); }
    engine::LabelBMFont* getLevelLabel() const { return _levelLabel.get(); }
    engine::ProgressTimer* getSTABar() const { return _staBar.get(); }
    engine::ProgressTimer* getEXPBar() const { return _expBar.get(); }
    bool areBarsShown() const { return _barsShown; }

    // The text that notification 2 shows, and the widest name in points.
    static const char* const kFullStaminaText;
    static constexpr float kNameWidth = 120;
    // Where the bars rest and where they wait out of sight.
    static constexpr float kBarX = 160;
    static constexpr float kTopRestY = 533;
    static constexpr float kBottomRestY = 31;
    static constexpr float kTopHiddenY = 727;
    static constexpr float kBottomHiddenY = -71;

private:
    void onButton(engine::Ref* sender) { buttonPressed(sender); }
    void buildTopBar();
    void buildTopBoards();
    float socialStep() const;
    void buildBottomBar();
    void buildTopButtons();
    void buildBottomButtons();
    MZMenuItem* makeButton(engine::RefPtr<MZMenuItem>& field, const char* icon, const engine::Vec2& at, float scale,
                           engine::Menu* menu);
    void fitName(const std::string& name);
    void refreshBadges();
    bool pressPageButton(engine::Ref* sender);
    void showOnHub(RQPopup* popup, RQPopupDelegate* delegate);
    void showCommunity(bool loggedIn);

    engine::RefPtr<engine::Sprite> _bottomBar;
    engine::RefPtr<engine::Sprite> _topBar;
    engine::RefPtr<engine::LabelTTF> _goldLabel;
    engine::RefPtr<engine::LabelTTF> _friendPointLabel;
    engine::RefPtr<engine::LabelTTF> _gemLabel;
    engine::RefPtr<engine::LabelTTF> _nameLabel;
    engine::RefPtr<engine::LabelTTF> _staLabel;
    engine::RefPtr<engine::LabelTTF> _maxSTALabel;
    engine::RefPtr<engine::LabelTTF> _expLabel;
    engine::RefPtr<engine::LabelBMFont> _levelLabel;
    engine::RefPtr<engine::LabelTTF> _countdownLabel;
    engine::RefPtr<engine::ProgressTimer> _staBar;
    engine::RefPtr<engine::ProgressTimer> _expBar;
    engine::RefPtr<engine::Menu> _topMenu;
    engine::RefPtr<engine::Menu> _bottomMenu;
    bool _barsShown = false;
    engine::RefPtr<MZMenuItem> _itemMap;
    engine::RefPtr<MZMenuItem> _itemTeam;
    engine::RefPtr<MZMenuItem> _itemDungeon;
    engine::RefPtr<MZMenuItem> _itemShop;
    engine::RefPtr<MZMenuItem> _itemSetting;
    engine::RefPtr<MZMenuItem> _itemSocial;
    engine::RefPtr<MZMenuItem> _itemMail;
    engine::RefPtr<MZMenuItem> _itemFriendList;
    engine::RefPtr<MZMenuItem> _itemNews;
    engine::RefPtr<MZMenuItem> _itemAddGold;
    engine::RefPtr<MZMenuItem> _itemAddFP;
    engine::RefPtr<MZPopup> _communityPopup;
    engine::RefPtr<MZPopup> _controlPopup;
    bool _namesBuilt = false;
};
