// The devil album: pages of twenty by the album's highest devil number, the
// obtained devils as faces and the others as numbered backs, and the level-1
// detail view a held face opens and any touch closes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Battle/Item.h"
#include "CardRoomWorld.h"
#include "GamePopupManager.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "Popup/DevilBookPopup.h"
#include "UIElement/CCMenuCardItemSprite.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
class Album : public CardRoomWorld {
protected:
    bool wantsRoom() const override { return false; }

    Dictionary* albumData() const { return game()->getDevilDataDict("DevilAlbum"); }
    static std::string key(int number)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "devil%04d", number);
        return text;
    }
    // The album ends at `highest`: later numbers leave it; the highest, when
    // missing, comes in as a copy of devil 1.
    void albumUpTo(int highest)
    {
        Dictionary* album = albumData();
        for (const std::string& name : album->textKeys())
            if (std::stoi(name.substr(5)) > highest) album->removeObjectForKey(name);
        if (!album->objectForKey(key(highest)))
            album->setObject(static_cast<Dictionary*>(album->objectForKey(key(1)))->copy(), key(highest));
    }
    void obtain(const std::vector<std::string>& ids)
    {
        Array* obtained = Array::create();
        for (const std::string& id : ids) obtained->addObject(String::create(id));
        game()->getGameData()->setPlayerUnlockedItemArry(obtained);
    }
    DevilBookPopup* open()
    {
        album = DevilBookPopup::create();
        album->setPosition(Vec2(160, 284));
        GamePopupManager::sharedInstance()->showPopup(album.get(), nullptr, scene, 5, nullptr);
        advance(0.5f);
        return album.get();
    }
    void close()
    {
        GamePopupManager::sharedInstance()->removeFromStack(album.get());
        album->removeFromParentAndCleanup(true);
        album = nullptr;
    }
    // What a slot shows: "face No.001", "back No.002" or "empty".
    std::string slotLook(int slot) const
    {
        CCMenuCardItemSprite* item = album->cardItemAt(slot);
        const bool face = item->isVisible() && item->isEnabled() && item->getCardNode()->isVisible();
        const bool back = album->cardBackAt(slot)->isVisible();
        LabelBMFont* number = album->numberLabelAt(slot);
        if (!number->isVisible()) return face || back || item->isVisible() ? "stray" : "empty";
        return std::string(face && !back ? "face " : back && !face ? "back " : "both? ") + number->getString();
    }
    void holdCard(int slot, float seconds = 0.4f) { touchFor(worldCentre(album->cardItemAt(slot)), seconds); }

    RefPtr<DevilBookPopup> album;
};
}  // namespace

TEST_F(Album, PagesOfTwentyUpToTheHighestNumberWithTheirButtons)
{
    struct Case {
        const char* name;
        int highest;
        int pages;
        const char* lastPageSlot18;  // number 19 of the last page's twenty
    } cases[] = {
        // Each row only shortens the album the row before left.
        {"highest 100: a sixth page, empty", 100, 6, "empty"},
        {"highest 39: number 39 a back, 40 beyond", 39, 2, "back No.039"},
        {"the sample album of 24", 24, 2, "empty"},
        {"exactly 20: a second page, empty", 20, 2, "empty"},
        {"below 20: one page, no buttons", 12, 1, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        albumUpTo(c.highest);
        open();
        EXPECT_EQ(album->getHighestDevilNumber(), c.highest);
        EXPECT_EQ(album->getPageCount(), c.pages);
        EXPECT_EQ(album->getPageLabel()->getString(), "1/" + std::to_string(c.pages));
        EXPECT_FALSE(album->getPrevPageButton()->isVisible());
        EXPECT_EQ(album->getNextPageButton()->isVisible(), c.pages > 1);
        for (int page = 2; page <= c.pages; ++page) tap(album->getNextPageButton());
        EXPECT_EQ(album->getCurrentPage(), c.pages);
        EXPECT_EQ(album->getPageLabel()->getString(), std::to_string(c.pages) + "/" + std::to_string(c.pages));
        EXPECT_FALSE(album->getNextPageButton()->isVisible());
        EXPECT_EQ(album->getPrevPageButton()->isVisible(), c.pages > 1);
        EXPECT_EQ(slotLook(18), c.lastPageSlot18);
        EXPECT_EQ(slotLook(19), "empty");
        if (c.pages > 1) {
            tap(album->getPrevPageButton());
            EXPECT_EQ(album->getCurrentPage(), c.pages - 1);
        }
        close();
    }
}

TEST_F(Album, ObtainedDevilsOfTheAlbumShowTheirFacesTheRestNumberedBacks)
{
    albumUpTo(100);
    albumData()->removeObjectForKey(key(3));
    // 3 is no longer in the album, 30 never was; -2 is an element card.
    obtain({"1", "3", "30", "-2", "5"});
    open();
    struct Case {
        int number;
        const char* look;
    } cases[] = {
        {1, "face No.001"}, {2, "back No.002"}, {3, "back No.003"}, {5, "face No.005"},
        {30, "back No.030"}, {100, "back No.100"}, {101, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const int page = (c.number - 1) / DevilBookPopup::CARDS_PER_PAGE + 1;
        album->displayCardByPage(page);
        EXPECT_EQ(slotLook((c.number - 1) % DevilBookPopup::CARDS_PER_PAGE), c.look);
    }
    album->displayCardByPage(1);
    auto* face = static_cast<CardSprite*>(album->cardItemAt(4)->getCardNode());
    EXPECT_EQ(face->getFace(), CardSprite::Face_Devil);
}

TEST_F(Album, AHeldFaceOpensItsLevelOneDetailAndAnyTouchClosesIt)
{
    obtain({"1", "7"});
    open();
    holdCard(1);  // devil 2: never obtained
    EXPECT_EQ(album->getDetailView(), nullptr);
    holdCard(6, 0.2f);  // devil 7, let go too soon
    EXPECT_EQ(album->getDetailView(), nullptr);

    holdCard(6);
    ItemDetailLayer* detail = album->getDetailView();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->getItem(), nullptr);
    EXPECT_EQ(detail->getItem()->itemID, 7);
    EXPECT_EQ(detail->getItem()->getItemCurLevel(), 1);
    EXPECT_EQ(detail->getParent(), album.get());
    advance(0.2f);
    EXPECT_EQ(detail->getScale(), 1.0f);
    EXPECT_EQ(detail->getPosition(), Vec2(-160, -284)) << "it covers the window";

    // The page button takes the touch first and turns nothing while the detail shows.
    tap(album->getNextPageButton());
    EXPECT_EQ(album->getCurrentPage(), 1);
    touchFor(Vec2(160, 450), 0.1f);  // above the detail's own boards, which take taps of their own
    EXPECT_EQ(album->getDetailView(), nullptr);
    EXPECT_FALSE(album->getHoldMenu()->getSingleClickState());
    tap(album->getNextPageButton());
    EXPECT_EQ(album->getCurrentPage(), 2) << "and the pages turn again once it has gone";
}
