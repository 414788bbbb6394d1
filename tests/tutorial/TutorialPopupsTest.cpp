// The tutorial's message and unlock popups over a running battle screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "../uibase/UiTestWorld.h"

#include "Core/GameManager.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "GamePopupManager.h"
#include "Tutorial/TutorialAttributeMessagePopup.h"
#include "Tutorial/TutorialBackpackMessagePopup.h"
#include "Tutorial/TutorialDragCardMessagePopup.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "Tutorial/TutorialTeachMessagePopup.h"
#include "Tutorial/TutorialUnlockPopup.h"
#include "base/Array.h"
#include "base/String.h"
#include "input/InputEntry.h"
#include "labels/LabelBMFont.h"
#include "menus/MenuItem.h"
#include "scene/Layer.h"
#include "scene/LayerGradient.h"
#include "sprites/Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

// The text has no line break of its own and no spaces, so wrapping has to break between
// characters. Any line break found in the label later was put there by the popup.
const char* const kLongBody = "魔物出現了！把手牌放到棋盤最下排，三張牌連成牌型就能發動攻擊，打倒所有魔物就能過關。";

// Builds the entry of one step. The three keys are set in each case, so a step with a blank text
// still has an entry, which is different from a step that is absent from the data.
engine::Dictionary* texts(const char* title, const char* subtitle, const char* body)
{
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(title), "Title");
    entry->setObject(engine::String::create(subtitle), "Subtitle");
    entry->setObject(engine::String::create(body), "Body");
    return entry;
}

// The tutorial data the popups read: a few steps' messages and nothing else.
engine::Dictionary* sampleTutorialData()
{
    // The keys are the step names without their TutorialState_ prefix. Battle1Challenge and
    // Battle1UnlockStraight are absent, and tests below rely on that to reach the path without
    // data, so adding them here would break those tests.
    engine::Dictionary* messages = engine::Dictionary::create();
    messages->setObject(texts("歡迎", "", kLongBody), "Battle1Welcome");
    messages->setObject(texts("", "", "沒有標題的訊息"), "Battle1NewEnemy");
    messages->setObject(texts("拖曳", "", "拖曳手牌"), "Battle1DragCard1");
    messages->setObject(texts("查看", "", "按住卡片"), "GameMenu2ShowCard1");
    messages->setObject(texts("順子", "三張數字相連", "順子的說明"), "Battle1Straight");
    messages->setObject(texts("屬性", "", "屬性相剋"), "Battle3DevilAttribute1");
    messages->setObject(texts("魔法陣組合", "同花", "解鎖了"), "Battle1UnlockFlush");
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(messages, "Message");
    return data;
}

// A missing label gives a marker text, so a comparison fails with a readable message instead of
// crashing on a null pointer.
std::string textOf(engine::LabelBMFont* label) { return label ? label->getString() : "<no label>"; }

}  // namespace

// Puts the sample texts in place of the game's tutorial data for one test, and records the popup
// events through a journal delegate. The tutorial machine takes no part, so the tests see the
// popups' own behaviour.
class TutorialPopups : public BattleLayerWorld {
protected:
    static constexpr float kShown = 0.2f + 0.1f;  // the pop animation and a frame or two

    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        GameManager* game = GameManager::sharedManager();
        // The old dictionary is held by a counted reference, so it stays alive while the game
        // manager points to the sample.
        savedTutorialData = game->getTutorialGeneralDict();
        game->setTutorialGeneralDict(sampleTutorialData());
    }
    void TearDown() override
    {
        // The real data goes back before the base class takes its world down, the reverse of the
        // order in SetUp. The shared game manager would otherwise carry the sample into later
        // tests.
        GameManager::sharedManager()->setTutorialGeneralDict(savedTutorialData.get());
        savedTutorialData = nullptr;
        BattleLayerWorld::TearDown();
    }
    // Shows the popup over the battle at z-order 1, as the step machine does.
    template <class Popup>
    Popup* show(Popup* popup)
    {
        // The journal delegate takes the place that the step machine has in the game, so each show
        // and hide event lands in the journal.
        GamePopupManager::sharedInstance()->showPopup(popup, nullptr, battle, 1, &delegate);
        // Moves past the pop animation so that positions are read at rest. Tests of timing must
        // count these 0.3 s as already spent.
        advance(kShown);
        return popup;
    }
    // A tap at a point of the popup's own space (the popup sits at the window's centre).
    void tapAt(const Vec2& local)
    {
        // Popup coordinates start at the window's centre, so the centre is added: a local (0,
        // -250) becomes the screen point (160, 34).
        engine::InputEntry::testTap(kCentre + local);
        advance(0.1f);
    }
    CardObject* onBottomRow(int column, CardNum num, CardSuit suit)
    {
        CardObject* card = CardObject::normalCard(num, suit);
        // Row 2 is the one the lesson popup takes its cards from. The place is set before the
        // transfer, so the card arrives on the board already knowing its column.
        card->cardBoardPos = Vec2(static_cast<float>(column), 2);
        DeckManager::sharedManager()->transferCard(card, CardBelongTo_Board);
        return card;
    }
    std::vector<std::string>& journal() { return delegate.journal; }

    static inline const Vec2 kCentre{160, 284};
    // Google Test builds a new fixture object for each test, so the journal starts empty each
    // time.
    uitest::JournalDelegate delegate;
    engine::RefPtr<engine::Dictionary> savedTutorialData;
};

namespace {
// The popup is made through a function pointer and not stored, because the table is built before
// SetUp has installed the sample texts that creation reads.
struct LayoutCase {
    const char* what;
    TutorialMessagePopup* (*create)();
    float panelY;
    bool okButton;
    bool blocksBehind;
    // The dim gradient once shown: none, or its size, lower-left corner and alphas.
    bool dimmed;
    // The defaults let rows without dimming stop after the flag.
    Size dimSize{};
    Vec2 dimCorner{};
    int topAlpha = 0;
    int bottomAlpha = 0;
};

// Lets a failed check name its row by the text in what.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.what; }

// The dim areas are in popup space. The drag row starts at y -184 and is 468 high, so it ends at
// 284, the window's top, and leaves the lowest 100 points clear. The backpack row runs from -284
// to 0, the lower half. The casts are needed because a lambda that returns a derived pointer does
// not convert to this function pointer type.
const LayoutCase kLayouts[] = {
    {"a message sits in the middle with its OK button",
     [] { return TutorialMessagePopup::create(TutorialState_Battle1Welcome); }, 0, true, true, false},
    {"a drag message sits high and leaves the card hand undimmed",
     [] { return static_cast<TutorialMessagePopup*>(TutorialDragCardMessagePopup::create(TutorialState_Battle1DragCard1)); },
     150, false, false, true, {320, 468}, {-160, -184}, 230, 0},
    {"a backpack message sits low and dims only the lower half, darkest at the bottom",
     [] { return static_cast<TutorialMessagePopup*>(TutorialBackpackMessagePopup::create(TutorialState_GameMenu2ShowCard1)); },
     -150, false, false, true, {320, 284}, {-160, -284}, 0, 230},
    {"an attribute lesson sits a little low",
     [] { return static_cast<TutorialMessagePopup*>(TutorialAttributeMessagePopup::create(TutorialState_Battle3DevilAttribute1)); },
     -50, true, true, false},
    {"a hand lesson sits in the middle",
     [] { return static_cast<TutorialMessagePopup*>(TutorialTeachMessagePopup::create(TutorialState_Battle1Straight)); },
     0, true, true, false},
};
}  // namespace

TEST_F(TutorialPopups, EachKindPlacesItsPanelButtonAndDimming)
{
    for (const LayoutCase& c : kLayouts) {
        // The reference keeps the popup alive after it closes, so its parent can still be read at
        // the end of the loop.
        engine::RefPtr<TutorialMessagePopup> popup = show(c.create());
        EXPECT_EQ(popup->getIdentity(), TutorialMessagePopup::IDENTITY) << c;
        EXPECT_EQ(popup->getPosition(), kCentre) << c;
        EXPECT_EQ(popup->getContentLayer()->getPosition(), Vec2(0, c.panelY)) << c;
        EXPECT_EQ(popup->getBackgroundNode()->getPosition(), Vec2(0, c.panelY)) << c;
        EXPECT_EQ(popup->getConfirmButton()->isVisible(), c.okButton) << c;
        EXPECT_EQ(popup->getBackgroundBlocker()->getIsEnable(), c.blocksBehind) << c;
        engine::LayerGradient* dim = popup->getDimLayer();
        // Compares presence in both directions: a missing gradient fails, and so does one on a
        // popup that should have none.
        ASSERT_EQ(dim != nullptr, c.dimmed) << c;
        if (dim) {
            EXPECT_EQ(dim->getContentSize(), c.dimSize) << c;
            EXPECT_EQ(dim->getPosition(), c.dimCorner) << c;
            EXPECT_EQ(dim->getStartOpacity(), c.topAlpha) << c;
            EXPECT_EQ(dim->getEndOpacity(), c.bottomAlpha) << c;
            EXPECT_EQ(dim->getZOrder(), -2) << c;
            // Only 0.3 s of the 0.5 s fade have passed after the show, so the layer is still
            // partly transparent. The next half second brings it to 0.8 s, past the end. This
            // overall opacity is separate from the alphas at the gradient's two ends.
            EXPECT_LT(dim->getOpacity(), 255) << c << ": it fades in over 0.5 s";
            advance(0.5f);
            EXPECT_EQ(dim->getOpacity(), 255) << c;
        }
        popup->triggerClose();
        advance(0.3f);
        EXPECT_EQ(popup->getParent(), nullptr) << c << ": removed once hidden";
    }
}

// The panel's size places the banner, and the title, the body and the button's column follow from
// the banner. Moving the banner therefore moves the rest of the text with it.
TEST_F(TutorialPopups, MessageShowsTheStepsTextsInItsPanel)
{
    TutorialMessagePopup* popup = show(TutorialMessagePopup::create(TutorialState_Battle1Welcome));
    // Positions are measured from the panel's centre, so half the width is its right edge and
    // minus half the height its bottom.
    const Size bg = popup->getBackgroundNode()->getContentSize();
    engine::Sprite* banner = popup->getTitleBanner();
    ASSERT_NE(banner, nullptr);
    const Size bannerSize = banner->getContentSize();
    EXPECT_EQ(banner->getPosition(), Vec2(bg.width / 2 - bannerSize.width / 2 - 28.5f,
                                          bg.height / 2 - bannerSize.height / 2 - 6.5f));
    EXPECT_EQ(popup->getGirl()->getPosition(), Vec2(-bg.width / 2 + 55, 0));
    EXPECT_EQ(textOf(popup->getTitleTextLabel()), "歡迎");
    EXPECT_EQ(popup->getTitleTextLabel()->getPosition(), banner->getPosition());

    engine::LabelBMFont* body = popup->getBodyLabel();
    // With the anchor at the top left, the position is the corner where the text begins, and
    // further lines grow downwards without moving the first.
    EXPECT_EQ(body->getAnchorPoint(), Vec2(0, 1));
    // The text box is 145 wide. Half of it to the left of the banner's centre, plus 5, puts the
    // text's left edge 67.5 left of that centre.
    EXPECT_EQ(body->getPosition(), Vec2(banner->getPositionX() - 145.0f / 2 + 5, banner->getPositionY() - 30));
    std::string unwrapped = body->getString();
    // Takes out the line breaks one at a time, so what remains can be compared with the unwrapped
    // source.
    for (size_t at = unwrapped.find('\n'); at != std::string::npos; at = unwrapped.find('\n')) unwrapped.erase(at, 1);
    EXPECT_EQ(unwrapped, kLongBody) << "wrapping loses no character";
    EXPECT_NE(body->getString().find('\n'), std::string::npos) << "a long body is wrapped";
    // The content width does not include the label's scale, so it is multiplied in before the
    // comparison with the box.
    EXPECT_LE(body->getContentSize().width * body->getScale(), 145.0f) << "every line fits the box";

    engine::MenuItem* ok = popup->getConfirmButton();
    EXPECT_EQ(ok->getScale(), 0.8f);
    // The height used here is the unscaled one. The button is drawn at 0.8, so its visible lower
    // edge lies a little more than 23.5 above the panel's bottom.
    EXPECT_EQ(ok->getPosition(),
              Vec2(banner->getPositionX(), -bg.height / 2 + ok->getContentSize().height / 2 + 23.5f));
}

// Creation alone fills the labels, so these popups are checked without being shown.
TEST_F(TutorialPopups, EmptyTitleHidesTheBannerAndMissingTextsLeaveLabelsEmpty)
{
    TutorialMessagePopup* untitled = TutorialMessagePopup::create(TutorialState_Battle1NewEnemy);
    EXPECT_FALSE(untitled->getTitleBanner()->isVisible());
    EXPECT_FALSE(untitled->getTitleTextLabel()->isVisible());
    EXPECT_EQ(textOf(untitled->getBodyLabel()), "沒有標題的訊息");
    EXPECT_TRUE(untitled->getConfirmButton()->isVisible());

    // This step has no entry in the sample data. The banner stays visible here, unlike the
    // untitled message above, so missing data and a blank title are handled differently.
    TutorialMessagePopup* unknown = TutorialMessagePopup::create(TutorialState_Battle1Challenge);
    EXPECT_TRUE(unknown->getTitleBanner()->isVisible());
    EXPECT_EQ(textOf(unknown->getTitleTextLabel()), "");
    EXPECT_EQ(textOf(unknown->getBodyLabel()), "");
}

// Follows one message from show to removal. The journal must hold the events in this exact order,
// with the close request ahead of the start and the end of hiding.
TEST_F(TutorialPopups, OkButtonClosesTheMessageAndReleasesTheDelegate)
{
    TutorialMessagePopup* popup = show(TutorialMessagePopup::create(TutorialState_Battle1Welcome));
    EXPECT_EQ(journal(), (std::vector<std::string>{"startShow:46", "finishShow:46"}));
    // Without this reference the popup could be destroyed when it leaves the scene, and the checks
    // on its delegate and parent would read freed memory.
    engine::RefPtr<TutorialMessagePopup> held = popup;
    // This kind of message has its panel at offset 0, so the button's position can be used
    // directly as a point in popup space.
    tapAt(popup->getConfirmButton()->getPosition());
    advance(0.3f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"startShow:46", "finishShow:46", "triggerClose:46", "startHide:46",
                                                   "finishHide:46"}));
    // The popup must let go of its delegate once hidden, so a popup that is still held cannot call
    // a delegate that may be gone.
    EXPECT_EQ(held->getPopupDelegate(), nullptr);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(GamePopupManager::sharedInstance()->topOfStack(), nullptr);
}

// The player has to drag a card while this message is up, so the popup must not take the touch.
TEST_F(TutorialPopups, DragMessageLetsTouchesThroughToTheBattle)
{
    auto* behind = uitest::BehindLayer::create(-127);
    scene->addChild(behind);
    show(TutorialDragCardMessagePopup::create(TutorialState_Battle1DragCard1));
    // The point lies at screen y 34, below the dimmed area, which ends 100 points above the
    // window's bottom.
    tapAt(Vec2(0, -250));  // on the card hand
    EXPECT_EQ(behind->touches, 1);
}

// The colour wheel is placed on its own, apart from the text panel. A move of the panel must carry
// the text, the background and the button, and leave the wheel and its glows where they are.
TEST_F(TutorialPopups, SetPosYMovesThePanelButNotTheWheel)
{
    TutorialAttributeMessagePopup* popup = show(TutorialAttributeMessagePopup::create(TutorialState_Battle3DevilAttribute1));
    const Vec2 wheel = popup->getWheel()->getPosition();
    EXPECT_EQ(wheel, Vec2(0, 150));
    // The glows surround a point 15 above the wheel's position: 61 to each side, and 58 up and
    // down, which gives the offsets 73 and -43.
    const struct {
        engine::Sprite* glow;
        Vec2 offset;
    } glows[] = {{popup->getGreenGlow(), {61, 15}}, {popup->getRedGlow(), {0, 73}}, {popup->getBlueGlow(), {-61, 15}},
                 {popup->getYellowGlow(), {0, -43}}};
    for (const auto& g : glows) {
        EXPECT_EQ(g.glow->getPosition(), wheel + g.offset);
        EXPECT_EQ(g.glow->getScale(), 2.0f);
    }
    const auto& children = popup->getChildren();
    // A node's place in the child list stands for its drawing order: the later of two nodes is
    // drawn on top.
    const auto order = [&](engine::Node* node) { return std::find(children.begin(), children.end(), node) - children.begin(); };
    for (const auto& g : glows) EXPECT_GT(order(popup->getWheel()), order(g.glow)) << "the wheel is drawn above the glows";

    const float buttonY = popup->getConfirmButton()->getPositionY();
    popup->setPosY(100);
    EXPECT_EQ(popup->getContentLayer()->getPosition(), Vec2(0, 100));
    EXPECT_EQ(popup->getBackgroundNode()->getPosition(), Vec2(0, 100));
    // The panel goes from -50 to 100, so the button's height must rise by 150. A move that added
    // the new value to the old one would give 100 instead.
    EXPECT_FLOAT_EQ(popup->getConfirmButton()->getPositionY(), buttonY + 150);
    EXPECT_EQ(popup->getWheel()->getPosition(), wheel);
    EXPECT_EQ(popup->getGreenGlow()->getPosition(), wheel + Vec2(61, 15));

    const uint8_t before = popup->getRedGlow()->getOpacity();
    // One glow is sampled twice, a second apart. The test asks for a change and not for a value,
    // so the pulse can be retuned, as long as its period does not bring the same opacity back
    // after exactly one second.
    advance(1.0f);
    EXPECT_NE(popup->getRedGlow()->getOpacity(), before) << "the glows pulse";
}

// The lesson shows the cards that the player has just laid. Two cards in a row of three leave one
// column empty, which tests that a gap gives no picture.
TEST_F(TutorialPopups, TeachPopupFansTheBottomRowAndBlinksItsNumbers)
{
    // The cards go on the board before the popup is created, because the popup builds its pictures
    // from the row at creation.
    onBottomRow(0, CardNum_5, CardSuit_Heart);
    onBottomRow(1, CardNum_6, CardSuit_Heart);
    TutorialTeachMessagePopup* popup = show(TutorialTeachMessagePopup::create(TutorialState_Battle1Straight));
    EXPECT_EQ(textOf(popup->getSubtitleLabel()), "三張數字相連");
    const Vec2 banner = popup->getTitleBanner()->getPosition();
    EXPECT_EQ(popup->getSubtitleLabel()->getPosition(), Vec2(banner.x, banner.y - 32));
    // Measured from the subtitle's lower edge, so a taller subtitle pushes the body down instead
    // of running into it.
    EXPECT_FLOAT_EQ(popup->getBodyLabel()->getPositionY(), popup->getSubtitleLabel()->boundingBox().getMinY() - 3)
        << "the body starts just below the subtitle";
    ASSERT_EQ(popup->getCardSprites()->count(), 2u) << "only the cards the row holds";
    auto* first = static_cast<CardSprite*>(popup->getCardSprites()->objectAtIndex(0));
    auto* second = static_cast<CardSprite*>(popup->getCardSprites()->objectAtIndex(1));
    // A card picture always sits one point below the place it is given.
    const Vec2 cardDrop(0, 1);
    // The banner's place plus (-44, 33), less the one point of drop, comes to (-44, 32) from the
    // banner. The second card ends at (0, 36), a little higher, which makes the fan.
    EXPECT_EQ(first->getPosition(), banner + Vec2(-44, 33) - cardDrop);
    EXPECT_EQ(first->getRotation(), -10);
    EXPECT_EQ(second->getPosition(), banner + Vec2(0, 37) - cardDrop);
    EXPECT_EQ(first->getZOrder(), -1) << "behind the banner";
    EXPECT_EQ(first->getParent(), popup->getContentLayer());

    popup->set3NumFlashAnim();
    // The time counts from the flash call, not from the show. At 1.2 s the first number is near
    // the end of its fade while the second runs 0.1 s behind, so a limit of 60 separates them.
    advance(1.0f + 0.2f);
    EXPECT_LT(first->numSprite->getOpacity(), 60) << "the first number fades out after a second";
    EXPECT_GT(second->numSprite->getOpacity(), 60) << "the second one 0.1 s later";
    EXPECT_EQ(first->suitSprite->getOpacity(), 255) << "numbers only";
}

// The pair flash starts from the second card, so a row with a single card leaves it nothing to
// animate. It must not reach for a card that is not there.
TEST_F(TutorialPopups, TeachFlashesSkipTheFirstCardForAPair)
{
    onBottomRow(0, CardNum_5, CardSuit_Heart);
    TutorialTeachMessagePopup* lone = show(TutorialTeachMessagePopup::create(TutorialState_Battle1Straight));
    lone->set2NumFlashAnim();
    auto* only = static_cast<CardSprite*>(lone->getCardSprites()->objectAtIndex(0));
    // Counting the running actions tells at once whether a flash was started, without advancing
    // the clock.
    EXPECT_EQ(only->numSprite->getNumberOfRunningActions(), 0u) << "a pair flash with one card flashes nothing";
    // The suit flash does include the first card, so the same popup that ignored the pair flash
    // now runs one action.
    lone->setSuitFlashAnim();
    EXPECT_EQ(only->suitSprite->getNumberOfRunningActions(), 1u);

    // Emptying the deck clears the board too, so the next popup finds no row. Its picture array
    // must still exist, with a count of 0.
    DeckManager::sharedManager()->cleanDeck();
    TutorialTeachMessagePopup* none = TutorialTeachMessagePopup::create(TutorialState_Battle1Flush);
    EXPECT_EQ(none->getCardSprites()->count(), 0u);
    none->set3NumFlashAnim();  // nothing to flash, nothing breaks
}

// Unlike the drag message, this popup has no button and closes by its own timer. While it is up it
// must keep touches from the battle.
TEST_F(TutorialPopups, UnlockPopupSwallowsTouchesAndClosesItself)
{
    auto* behind = uitest::BehindLayer::create(-127);
    scene->addChild(behind);
    TutorialUnlockPopup* popup = TutorialUnlockPopup::create(TutorialState_Battle1UnlockFlush);
    EXPECT_EQ(popup->getIdentity(), TutorialUnlockPopup::IDENTITY);
    EXPECT_EQ(textOf(popup->getTitleLabel()), "魔法陣組合");
    EXPECT_EQ(textOf(popup->getSubtitleLabel()), "同花");
    EXPECT_EQ(textOf(popup->getBodyLabel()), "解鎖了");
    EXPECT_EQ(popup->getSubtitleLabel()->getPosition(), Vec2(0, 3));
    EXPECT_EQ(popup->getDimLayer()->getContentSize(), Size(320, 468));
    EXPECT_EQ(popup->getDimLayer()->getStartOpacity(), 200);
    // Keeps the popup readable after it has removed itself, for the last check of its parent.
    engine::RefPtr<TutorialUnlockPopup> held = popup;
    show(popup);
    // The same point reaches the battle under a drag message, so the difference comes from this
    // popup's front blocker.
    tapAt(Vec2(0, -250));
    EXPECT_EQ(behind->touches, 0) << "every touch is swallowed";
    EXPECT_TRUE(popup->getFrontgroundBlocker()->getIsEnable()) << "it never enables itself";
    EXPECT_EQ(journal(), (std::vector<std::string>{"startShow:47"})) << "its delegate is not told that showing ended";
    // With 0.3 s from the show and 0.1 s from the tap, this makes 1.2 s since the popup was put
    // up. The next 0.5 s brings 1.7 s, by which time it must have closed without any button.
    advance(0.8f);
    EXPECT_NE(popup->getParent(), nullptr) << "a second after its show it is still there";
    advance(0.5f);
    EXPECT_EQ(held->getParent(), nullptr) << "about 1.2 s after its show it is gone";
    EXPECT_EQ(journal(), (std::vector<std::string>{"startShow:47", "triggerClose:47", "startHide:47", "finishHide:47"}));
}

// This step is absent from the sample data. The unlock popup then keeps the words it was built
// with, while a message popup in the same position ends with blank labels.
TEST_F(TutorialPopups, UnlockPopupKeepsItsFirstWordsWithoutData)
{
    TutorialUnlockPopup* popup = TutorialUnlockPopup::create(TutorialState_Battle1UnlockStraight);
    EXPECT_EQ(textOf(popup->getTitleLabel()), "魔法陣組合");
    EXPECT_EQ(textOf(popup->getSubtitleLabel()), "順子");
    EXPECT_EQ(textOf(popup->getBodyLabel()), "解鎖");
}
