/*
 * Checks how touches and the back key find their handlers and how menus turn touches into
 * selection and activation. Events enter through InputEntry, and the layers and items built here
 * append their names to one shared journal whose order is then compared. Nodes are handled only
 * while they are on the stage, so most tests add them to the fixture's scene before touching. A
 * few tests call item methods directly, where the item's own behaviour is the subject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "input/InputEntry.h"
#include "menus/Menu.h"
#include "menus/MenuItemImage.h"
#include "menus/MenuItemLabel.h"
#include "menus/MenuItemSprite.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
// A layer that writes what its handler sees into a journal.
class JournalLayer : public Layer {
public:
    // The journal is borrowed and must outlive the layer. Claiming and swallowing are separate
    // settings: claiming is the answer given to a touch, and swallowing keeps a claimed touch from
    // later handlers. A layer that swallows but does not claim lets the touch pass on.
    static JournalLayer* create(const std::string& name, std::vector<std::string>* journal, int priority, bool swallows,
                                bool claims)
    {
        auto* layer = createAutoreleased<JournalLayer>();
        layer->_name = name;
        layer->_journal = journal;
        layer->_claims = claims;
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool touchBegan(Touch*) override
    {
        // Written before the answer is given, so a refused touch is journalled as well.
        _journal->push_back(_name);
        return _claims;
    }
    void keyBackClicked() override { _journal->push_back(_name + ":back"); }

private:
    std::string _name;
    std::vector<std::string>* _journal = nullptr;
    bool _claims = false;
};

// Counts what a menu item is told.
class CountingItem : public MenuItemSprite {
public:
    // The item has no picture to take a size from, so the size that touches are tested against is
    // set by hand. The journal is borrowed here too.
    static CountingItem* create(const std::string& name, std::vector<std::string>* journal, const Size& size)
    {
        auto* item = new CountingItem();
        item->initWithNormalSprite(nullptr, nullptr, nullptr, nullptr, nullptr);
        item->autorelease();
        item->_name = name;
        item->_journal = journal;
        item->setContentSize(size);
        return item;
    }
    void selected() override
    {
        MenuItemSprite::selected();
        _journal->push_back(_name + ":selected");
    }
    void unselected() override
    {
        MenuItemSprite::unselected();
        _journal->push_back(_name + ":unselected");
    }
    void activate() override
    {
        // Written before the base class acts, so the entry precedes whatever the activation sets
        // off.
        _journal->push_back(_name + ":activate");
        MenuItemSprite::activate();
    }

private:
    std::string _name;
    std::vector<std::string>* _journal = nullptr;
};

class MenuTest : public ::testing::Test {
protected:
    // Two 40 × 40 items at (-50, 0) and (50, 0) of a menu at the window's centre (160, 284).
    Menu* twoItemMenu()
    {
        // In window coordinates the items are placed at (110, 284) and (210, 284), the points the
        // tests touch. Each call replaces both pointers, so they refer to the latest menu only.
        left = CountingItem::create("left", &journal, Size(40, 40));
        right = CountingItem::create("right", &journal, Size(40, 40));
        left->setPosition(Vec2(-50, 0));
        right->setPosition(Vec2(50, 0));
        return Menu::create(left, right, nullptr);
    }
    // Declared first so it outlives the world: nodes leaving the stage at teardown still report.
    std::vector<std::string> journal;
    visualtest::World world;
    CountingItem* left = nullptr;
    CountingItem* right = nullptr;
};
}  // namespace

TEST_F(MenuTest, HandlersRegisterOnEnterInChildOrderAndTheLastIsAskedFirst)
{
    Layer* holder = Layer::create();
    holder->addChild(JournalLayer::create("background blocker", &journal, -128, true, false));
    holder->addChild(JournalLayer::create("menu", &journal, -128, true, false));
    holder->addChild(JournalLayer::create("front blocker", &journal, -128, true, false));
    // Switching touch on while off the stage registers nothing. Registration waits until the
    // holder enters the scene.
    EXPECT_EQ(TouchDispatcher::getInstance()->targetedCount(), 0u);  // not on stage yet

    world.scene->addChild(holder);
    InputEntry::testTap(Vec2(160, 284));

    // The three layers share priority -128, so registration order decides, and the latest is asked
    // first. None of them claims the touch, so it passes through all three despite their
    // swallowing.
    EXPECT_EQ(journal, (std::vector<std::string>{"front blocker", "menu", "background blocker"}));
}

TEST_F(MenuTest, LeavingTheStageUnregistersAndSwitchingOffWorks)
{
    JournalLayer* layer = JournalLayer::create("layer", &journal, 0, true, false);
    layer->setKeypadEnabled(true);
    world.scene->addChild(layer);
    InputEntry::testTap(Vec2(1, 1));
    EXPECT_TRUE(InputEntry::testBackKey());
    layer->setTouchEnabled(false);
    InputEntry::testTap(Vec2(1, 1));
    // Touch is switched on again before the layer is removed, so the silence of the last tap is
    // due to leaving the stage and not to the switch.
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    InputEntry::testTap(Vec2(1, 1));
    EXPECT_FALSE(InputEntry::testBackKey());
    // Three taps and two back keys leave just two entries: those made while the layer was on the
    // stage with touch enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"layer", "layer:back"}));
}

TEST_F(MenuTest, MenuTracksTheFingerAcrossTwoItemsAndActivatesWhereItLifts)
{
    world.scene->addChild(twoItemMenu());
    InputEntry::testTouchDown(Vec2(110, 284));
    Menu* menu = static_cast<Menu*>(left->getParent());
    EXPECT_EQ(menu->getState(), Menu::State::Tracking);
    EXPECT_EQ(menu->getSelectedItem(), left);
    // Leaving an item unselects it at once, while the menu keeps tracking the finger.
    InputEntry::testTouchMove(Vec2(160, 284));  // between the items
    InputEntry::testTouchMove(Vec2(215, 290));  // onto the right one
    EXPECT_EQ(menu->getSelectedItem(), right);
    InputEntry::testTouchUp(Vec2(215, 290));
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    // On lifting, the item is unselected before it is activated, so a callback finds it back in
    // its normal look.
    EXPECT_EQ(journal, (std::vector<std::string>{"left:selected", "left:unselected", "right:selected",
                                                 "right:unselected", "right:activate"}));
}

TEST_F(MenuTest, MenuClaimsOnlyWhenItCan)
{
    struct Case {
        const char* name;
        // Changes the fresh menu or its parent before the touch. The item cases reach the item
        // through the fixture's left pointer, which twoItemMenu() has just set when this runs.
        std::function<void(Menu*, Node*)> arrange;
        Vec2 point;
        bool claims;
    } cases[] = {
        {"on an item", [](Menu*, Node*) {}, Vec2(110, 284), true},
        {"on no item", [](Menu*, Node*) {}, Vec2(160, 400), false},
        {"menu disabled", [](Menu* m, Node*) { m->setEnabled(false); }, Vec2(110, 284), false},
        {"menu hidden", [](Menu* m, Node*) { m->setVisible(false); }, Vec2(110, 284), false},
        {"ancestor hidden", [](Menu*, Node* parent) { parent->setVisible(false); }, Vec2(110, 284), false},
        {"item disabled", [this](Menu*, Node*) { left->setEnabled(false); }, Vec2(110, 284), false},
        {"item hidden", [this](Menu*, Node*) { left->setVisible(false); }, Vec2(110, 284), false},
    };
    for (const Case& c : cases) {
        journal.clear();
        Node* parent = Node::create();
        Menu* menu = twoItemMenu();
        parent->addChild(menu);
        world.scene->addChild(parent);
        // Runs once the menu is on the stage, so the menu has to look at the current state when
        // the touch arrives and not at the state it entered with.
        c.arrange(menu, parent);
        // This layer claims whatever reaches it. It registers after the menu, so at equal priority
        // it would be asked first; the menu is still asked before it because of its own priority.
        JournalLayer* below = JournalLayer::create("below", &journal, 0, true, true);
        world.scene->addChild(below);
        InputEntry::testTouchDown(c.point);
        EXPECT_EQ(menu->getState() == Menu::State::Tracking, c.claims) << c.name;
        // A claiming menu swallows the touch; otherwise the layer below gets it.
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "below") == journal.end(), c.claims) << c.name;
        // A cancel ends the touch without activating anything and returns the menu to waiting, so
        // the next case starts with no finger down.
        InputEntry::testTouchCancel(c.point);
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.name;
        // Both nodes must go, or their handlers would also take part in the next case.
        parent->removeFromParent();
        below->removeFromParent();
    }
}

TEST_F(MenuTest, ASecondFingerIsRefusedWhileTracking)
{
    world.scene->addChild(twoItemMenu());
    InputEntry::testTouchDown(Vec2(110, 284), 1);
    // The second finger lands on the right item while the first holds the left one. The journal
    // has no entry for the right item, neither when that finger lands nor when it lifts, and the
    // first finger still activates its own item.
    InputEntry::testTouchDown(Vec2(210, 284), 2);
    InputEntry::testTouchUp(Vec2(210, 284), 2);
    InputEntry::testTouchUp(Vec2(110, 284), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"left:selected", "left:unselected", "left:activate"}));
}

TEST_F(MenuTest, ActivationCallsTheTargetEvenWhenItRemovesTheMenu)
{
    struct Screen : Ref {
        Menu* menu = nullptr;
        int taps = 0;
        void onTap(Ref*)
        {
            ++taps;
            // Takes the menu off the stage while that menu is still delivering the lift of the
            // finger. Menu and item must therefore stay alive until the call has returned.
            menu->removeFromParent();
        }
    } screen;
    MenuItem* item = MenuItem::create(&screen, sel_menu(Screen::onTap));
    item->setContentSize(Size(20, 20));
    screen.menu = Menu::create(item, nullptr);
    world.scene->addChild(screen.menu);
    // The item keeps its default position at the menu's origin, which is the centre of the window,
    // so this tap hits it.
    InputEntry::testTap(Vec2(160, 284));
    EXPECT_EQ(screen.taps, 1);
    EXPECT_EQ(world.scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, SpriteItemsSwapPicturesForSelectedAndDisabled)
{
    Sprite* normal = Sprite::create();
    normal->setContentSize(Size(30, 10));
    Sprite* selected = Sprite::create();
    Sprite* disabled = Sprite::create();
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
    // The item takes its size from the normal picture; the other two were given none.
    EXPECT_EQ(item->getContentSize(), Size(30, 10));
    // Spells the visible pictures as letters. Comparing with "N" therefore also checks that the
    // other two are hidden, where "NS" would mean two pictures drawn over each other.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "N" : "") + (selected->isVisible() ? "S" : "") +
               (disabled->isVisible() ? "D" : "");
    };
    EXPECT_EQ(shown(), "N");
    item->selected();
    EXPECT_EQ(shown(), "S");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "D");

    LogCapture logs;
    EXPECT_EQ(MenuItemImage::create("missing_button.png", ""), nullptr);
    EXPECT_TRUE(logs.containsSubstring("missing_button.png"));
}

TEST_F(MenuTest, ToggleItemCyclesBeforeItsCallback)
{
    std::vector<unsigned int> seen;
    MenuItemToggle* toggle = MenuItemToggle::create({MenuItem::create(), MenuItem::create()});
    // Reads the index inside the callback, which shows whether the step comes before or after the
    // call.
    toggle->setCallback([&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
    toggle->activate();
    toggle->activate();
    // The index starts at 0. The first activation steps to 1, and the second goes past the last of
    // the two items and wraps to 0.
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 0}));
    // An index past the end is ignored, not wrapped: 7 modulo 2 would have selected item 1.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

TEST_F(MenuTest, AllAtOnceLayersGetWhatOneByOneHandlersLeave)
{
    struct PageLayer : Layer {
        std::vector<size_t> batches;
        void touchesBegan(const std::vector<Touch*>& touches) override { batches.push_back(touches.size()); }
    };
    auto* page = createAutoreleased<PageLayer>();
    // Both touches reach the menu's one-by-one handler before the page is given its batch.
    page->setTouchPriority(2);
    page->setTouchEnabled(true);  // all at once is a layer's default mode
    world.scene->addChild(page);
    world.scene->addChild(twoItemMenu());

    const int ids[] = {1, 2};
    const float xs[] = {220, 20}, ys[] = {568, 100};  // frame pixels: (110, 284) on the left item, and (10, 518)
    InputEntry::touchesBegin(2, ids, xs, ys);
    // The two touches arrive in one call, but the batch is reduced to what is left: the one at
    // (10, 518), which hits no item.
    EXPECT_EQ(page->batches, (std::vector<size_t>{1}));  // the menu swallowed the touch on its item
    EXPECT_EQ(journal, (std::vector<std::string>{"left:selected"}));
}

TEST_F(MenuTest, LabelItemZoomsWhileSelectedAndGreysWhenDisabled)
{
    Sprite* text = Sprite::create();
    text->setContentSize(Size(40, 12));
    text->setColor(Color3B(10, 20, 30));
    MenuItemLabel* item = MenuItemLabel::create(text);
    world.scene->addChild(Menu::create(item, nullptr));
    item->selected();
    // By 0.2 seconds the zoom has finished, so the final scale can be compared. Advancing the
    // clock by hand makes this independent of real time.
    world.clock.advance(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    world.clock.advance(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    item->setEnabled(false);
    EXPECT_EQ(text->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    // Enabling restores the colour the label had before it was disabled, not a fixed default.
    EXPECT_EQ(text->getColor(), Color3B(10, 20, 30));
}
