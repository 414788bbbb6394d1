// The mailbox, its message page and the reward popup, over the server
// client's canned answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/MessageData.h"
#include "InBox/MessageLayer.h"
#include "Popup/MailMessagePopup.h"
#include "Popup/MailPopup.h"
#include "Popup/PlayerInfoPopup.h"
#include "Popup/RewardPopup.h"
#include "ScreenWorld.h"
#include "UIElement/MessageCell.h"
#include "base/Number.h"

using namespace engine;
using screentest::ScreenWorld;

namespace {

// Exercises the mailbox, its message page and the reward popup. mail and gift build messages,
// MailWorld puts them in the inbox and opens the mailbox, and tests then touch rows or tab
// buttons, answer the latest request and compare rows, badges and the inbox count. setInbox comes
// before openMailbox, and openMailbox before rows, touchRow and badge, which all work on the
// stored popup. The closing tests check the type names and the layout of the reward banners with
// no mailbox at all.
MessageData* mail(int id, int type, bool read = false, const char* title = "")
{
    MessageData* message = MessageData::data();
    message->msgId = id;
    // Kept apart from the message ID so that a request carrying the wrong one of the two shows:
    // message 2 comes from player 502.
    message->senderPid = 500 + id;
    message->mType = type;
    message->isRead = read;
    message->setMTitle(String::create(title));
    message->setMValueDict(Dictionary::create());
    return message;
}

// The version goes with the layout of the values: "1.0.0" gifts here use keys such as itemType and
// itemAmount, "1.4.0" ones name the reward itself, as in Gold. Values are stored as integers only,
// so a text value has to be added by the test.
MessageData* gift(int id, const char* version, std::initializer_list<std::pair<const char*, int>> values)
{
    MessageData* message = mail(id, MessageType_Reward);
    message->setMVersion(String::create(version));
    for (const auto& [key, value] : values) message->getMValueDict()->setObject(Integer::create(value), key);
    return message;
}

class MailWorld : public ScreenWorld {
public:
    MailWorld() { game()->getPlayerData()->playerId = 1234; }
    // Messages are given oldest first. The tabs list them the other way round, so the last
    // argument becomes row 0 of its tab.
    Array* setInbox(std::initializer_list<MessageData*> messages)
    {
        Array* inbox = Array::create();
        for (MessageData* m : messages) inbox->addObject(m);
        game()->getInboxData()->messageArray = inbox;
        return inbox;
    }
    MailPopup* openMailbox()
    {
        mailbox = MailPopup::create();
        open(mailbox.get());
        return mailbox.get();
    }
    // The titles of the current tab's rows, "-" for an empty one.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> titles;
        TableView* table = mailbox->getTable();
        for (unsigned int i = 0; i < mailbox->numberOfCellsInTableView(table); ++i) {
            auto* cell = static_cast<MessageCell*>(mailbox->tableCellAtIndex(table, i));
            MessageData* m = cell->getMessageData();
            titles.push_back(m ? m->getMTitle()->getString() : "-");
        }
        return titles;
    }
    // The index counts rows of the current tab, newest first, so it depends on the last
    // switchMenuType.
    void touchRow(unsigned int index)
    {
        TableView* table = mailbox->getTable();
        mailbox->tableCellTouched(table, mailbox->tableCellAtIndex(table, index));
        settle();
    }
    // A tab that has no badge sprite and one whose badge is hidden both count as unbadged.
    bool badge(MailMenuType tab) const
    {
        Sprite* badge = mailbox->getTabItem(tab)->getItemBadge();
        return badge && badge->isVisible();
    }
    // Counts the whole inbox, whatever tab is open.
    unsigned int inboxSize() const { return game()->getInboxData()->messageArray->count(); }
    RefPtr<MailPopup> mailbox;
};

TEST(Mailbox, AnEmptyInboxShowsFiveEmptyRowsNoBadgeAndSendsNothing)
{
    MailWorld world;
    world.setInbox({});
    MailPopup* mailbox = world.openMailbox();
    EXPECT_EQ(world.topTitle(), "收件箱");
    EXPECT_EQ(world.rows(), std::vector<std::string>(5, "-"));
    for (MailMenuType tab : {MailMenuType_News, MailMenuType_FriendRequest, MailMenuType_Gift}) {
        EXPECT_FALSE(world.badge(tab)) << tab;
        mailbox->switchMenuType(tab);
        world.tapNode(mailbox->getRedButton());
        // The green button is not shown on every tab, and only a visible one is tapped.
        if (mailbox->getGreenButton()->isVisible()) world.tapNode(mailbox->getGreenButton());
    }
    EXPECT_TRUE(world.sent().empty());
    // The two log lines show that the taps did reach the handlers, which then returned early;
    // without them, silence could also mean that no button was hit.
    EXPECT_TRUE(world.logs.contains("no msg, return"));
    EXPECT_TRUE(world.logs.contains("no msg found, return."));
}

TEST(Mailbox, TabsListTheirKindNewestFirstAndBadgeUnreadOnes)
{
    MailWorld world;
    // Types 1, 3 and 7 land in the news, request and gift tabs, and 9 belongs to none of them.
    // Only "middle" and "unknown" are unread, so the news badge alone may light up.
    world.setInbox({mail(1, 1, true, "old"), mail(2, 1, false, "middle"), mail(3, 1, true, "new"),
                    mail(4, 3, true, "request"), mail(5, 7, true, "ticket"), mail(6, 9, false, "unknown")});
    MailPopup* mailbox = world.openMailbox();
    EXPECT_EQ(world.rows(), (std::vector<std::string>{"new", "middle", "old", "-", "-"}));
    EXPECT_TRUE(world.badge(MailMenuType_News));
    EXPECT_FALSE(world.badge(MailMenuType_FriendRequest));
    EXPECT_FALSE(world.badge(MailMenuType_Gift));
    EXPECT_EQ(mailbox->getTableForType(MailMenuType_All)->count(), 6u) << "unknown kinds only among all";
    mailbox->switchMenuType(MailMenuType_Gift);
    EXPECT_EQ(world.rows()[0], "ticket");
    EXPECT_EQ(mailbox->getRedButton()->getItemLabel()->getString(), "全部接受");
    EXPECT_FALSE(mailbox->getGreenButton()->isVisible());
    mailbox->switchMenuType(MailMenuType_FriendRequest);
    EXPECT_EQ(mailbox->getRedButton()->getPositionX(), -67);
    EXPECT_EQ(mailbox->getGreenButton()->getItemLabel()->getString(), "全部加為好友");

    // Reading the unread news clears its badge once its page has closed.
    mailbox->switchMenuType(MailMenuType_News);
    // Row 1 is "middle", the only unread news, so reading it is enough to clear the badge.
    world.touchRow(1);
    ASSERT_NE(dynamic_cast<MailMessagePopup*>(world.top()), nullptr);
    EXPECT_EQ(world.topTitle(), "middle");
    world.closeTop();
    EXPECT_FALSE(world.badge(MailMenuType_News));
    // A kind with no page of its own is only marked read.
    mailbox->switchMenuType(MailMenuType_Gift);
    world.touchRow(0);
    // Touching the ticket sends no claim, unlike touching a reward, and leaves the mailbox on top.
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.top(), mailbox);
}

TEST(Mailbox, TheMessagePageDeletesItsMessage)
{
    MailWorld world;
    world.setInbox({mail(1, 1, false, "news")});
    world.openMailbox();
    world.touchRow(0);
    auto* page = dynamic_cast<MailMessagePopup*>(world.top());
    ASSERT_NE(page, nullptr);
    world.tapNode(page->getDeleteItem());
    world.settle();
    EXPECT_EQ(world.inboxSize(), 0u);
    EXPECT_EQ(world.rows()[0], "-");
    // A page made for no message at all still gets a body label, with the text for empty content.
    EXPECT_EQ(MailMessagePopup::create(nullptr)->getBodyLabel()->getString(), "暫無內容");
}

// The message comes from a function rather than a ready object, because the table is built before
// the tests start and engine objects should be made only inside a running test.
struct GiftCase {
    const char* name;
    MessageData* (*make)();
    int gold, gems, points;
    unsigned int devils, elements;
};

const GiftCase kGiftCases[] = {
    {"1.0.0 three element cards",
     [] { return gift(8, "1.0.0", {{"itemType", 2}, {"itemId", 1}, {"itemAmount", 3}}); }, 0, 0, 0, 0, 3},
    {"1.4.0 500 gold", [] { return gift(8, "1.4.0", {{"Gold", 500}}); }, 500, 0, 0, 0, 0},
    {"1.0.0 gems", [] { return gift(8, "1.0.0", {{"amount", 7}}); }, 0, 0, 0, 0, 0},
};

TEST(Mailbox, AGiftIsClaimedAndItsRewardShownFromTheMessage)
{
    for (const GiftCase& c : kGiftCases) {
        MailWorld world;
        SCOPED_TRACE(c.name);
        MessageData* message = c.make();
        // gift stores integers only, so this one text value is added by hand, before the message
        // goes into the inbox.
        if (std::string(c.name) == "1.0.0 three element cards")
            message->getMValueDict()->setObject(String::create("Item"), "itemKey");
        world.setInbox({message});
        world.openMailbox();
        world.mailbox->switchMenuType(MailMenuType_Gift);
        world.touchRow(0);
        EXPECT_EQ(world.lastBody(), R"({"messageId":8})");
        EXPECT_TRUE(message->isRead) << "read as it is touched";
        // The answer mentions only a current gold of 10, yet the 500 gold case must show 500: the
        // reward on display is worked out from the message.
        world.answerBody(R"({"curGold":10})");
        auto* reward = dynamic_cast<RewardPopup*>(world.top());
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->getRewardItem()->getGold(), c.gold);
        EXPECT_EQ(reward->getRewardItem()->getDevilCardArray()->count(), c.devils);
        EXPECT_EQ(reward->getRewardItem()->getElementCardArray()->count(), c.elements);
        EXPECT_EQ(world.inboxSize(), 0u);
    }
}

TEST(Mailbox, AReadGiftStillHeldIsClaimedAgain)
{
    MailWorld world;
    MessageData* message = gift(8, "1.4.0", {{"Gold", 500}});
    world.setInbox({message});
    world.openMailbox();
    world.mailbox->switchMenuType(MailMenuType_Gift);
    world.touchRow(0);
    world.failTransfer();  // the claim fails: the gift stays, read
    world.settle();
    // Closes what the failed transfer put on top, so that the next touch starts from the mailbox.
    world.closeTop();
    EXPECT_EQ(world.inboxSize(), 1u);
    EXPECT_TRUE(message->isRead);
    // Counted after the first claim, so the one extra request can only come from the second touch.
    const size_t before = world.sent().size();
    world.touchRow(0);
    EXPECT_EQ(world.sent().size(), before + 1) << "only the server knows whether it was paid";
    EXPECT_EQ(world.lastBody(), R"({"messageId":8})");
}

TEST(Mailbox, AcceptAllRemovesTheGiftsOnlyWhenTheServerAnswers)
{
    MailWorld world;
    world.setInbox({gift(1, "1.4.0", {{"Gold", 5}}), mail(2, 5, false, "invite"), mail(3, 1, false, "news")});
    world.openMailbox();
    world.mailbox->switchMenuType(MailMenuType_Gift);
    world.tapNode(world.mailbox->getRedButton());
    // Type 5 belongs to the gift tab too, so messages 2 and 1 are claimed together, newest first,
    // and the news with ID 3 stays out.
    EXPECT_EQ(world.lastBody(), R"({"messageId":[2,1]})");
    EXPECT_EQ(world.inboxSize(), 3u) << "kept until the answer";
    world.failTransfer();
    world.settle();
    world.closeTop();
    EXPECT_EQ(world.inboxSize(), 3u) << "a failed claim keeps its gifts";

    // The gifts survived the failure, so the same button can claim them again. This time the
    // answer removes both and leaves the news.
    world.tapNode(world.mailbox->getRedButton());
    world.answerBody(R"({"isGetMultiMsgReward":true,"earnedReward":{"Gold":5,"Items":[]}})");
    EXPECT_EQ(world.inboxSize(), 1u);
    auto* reward = dynamic_cast<RewardPopup*>(world.top());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getRewardItem()->getGold(), 5);
    EXPECT_FALSE(world.badge(MailMenuType_Gift));
}

TEST(Mailbox, FriendRequestsOpenTheCardAndAcceptAllWaitsForTheAnswer)
{
    MailWorld world;
    world.setInbox({mail(1, 3, false, "ann"), mail(2, 3, false, "ben")});
    MailPopup* mailbox = world.openMailbox();
    mailbox->switchMenuType(MailMenuType_FriendRequest);
    // Row 0 is the newer request, message 2, whose sender 502 is the player looked up.
    world.touchRow(0);
    EXPECT_EQ(world.lastBody(), "{ \"targetPlayerId\" : 502 }");
    world.answerBody(R"({"isPlayer":true,"searchResult":{"playerId":502,"facebookId":"0","playerName":"Ben",)"
                     R"("playerLevel":3,"playerProgress":4,"selectedHeroCard":1,"selectedHeroCardLevel":1,)"
                     R"("masterDevilId":2,"masterDevilLevel":1,"playerTitle":"","playerQuote":""}})");
    auto* card = dynamic_cast<PlayerInfoPopup*>(world.top());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getKind(), PlayerInfoType_FriendRequest);
    // The mailbox hands the mail to the card, which needs it to remove the right request on
    // accepting.
    EXPECT_EQ(card->getMessageData()->msgId, 2);
    world.closeTop();

    world.tapNode(mailbox->getGreenButton());
    // Accepting all sends message IDs, not the player IDs used for the single lookup. Closing the
    // card before did not answer the request, so both are still listed.
    EXPECT_EQ(world.lastBody(), R"({"msgIdAry":[2,1]})");
    EXPECT_EQ(world.inboxSize(), 2u);
    world.answerBody(R"({"friendInfo":[]})");
    EXPECT_EQ(world.inboxSize(), 0u);
    // Once the answer has been dealt with, the mailbox no longer stands as the client's handler.
    EXPECT_EQ(world.client()->getSocialRequestEventHandler(), nullptr);
}

TEST(Mailbox, DeleteAllRemovesAtOnceWithoutARequest)
{
    MailWorld world;
    world.setInbox({mail(1, 1), mail(2, 3), mail(3, 3)});
    MailPopup* mailbox = world.openMailbox();
    mailbox->switchMenuType(MailMenuType_FriendRequest);
    world.tapNode(mailbox->getRedButton());
    // Deleting touches the current tab only: both requests go and the news stays until its own tab
    // is cleared.
    EXPECT_EQ(world.inboxSize(), 1u);
    mailbox->switchMenuType(MailMenuType_News);
    world.tapNode(mailbox->getRedButton());
    EXPECT_EQ(world.inboxSize(), 0u);
    EXPECT_TRUE(world.sent().empty());
}

TEST(MessageTypes, NamesAreExactAndCaseSensitive)
{
    EXPECT_EQ(MessageLayer::getMsgTypeWithStr("Reward"), MessageType_Reward);
    EXPECT_EQ(MessageLayer::getMsgTypeWithStr("reward"), MessageType_None);
    EXPECT_EQ(MessageLayer::getMsgTypeWithStr("DungeonResult"), MessageType_DungeonResult);
    EXPECT_EQ(MessageLayer::getMsgDisplayNameWithType(MessageType_DungeonInvitation), "Team Request");
    EXPECT_EQ(MessageLayer::getMsgDisplayNameWithType(MessageType_None), "MsgType_None");
    // A number with no type gets its own fallback text, different from the name of
    // MessageType_None.
    EXPECT_EQ(MessageLayer::getMsgDisplayNameWithType(9), "-Error-");
}

// places lists the banners in the order they are added, and a null lastAmount means that there is
// no last banner to read.
struct BannerCase {
    const char* name;
    int gold, gems, points, devils, elements;
    std::vector<Vec2> places;
    const char* lastAmount;
};

TEST(Rewards, BannersStandInTwoColumnsOfRows23PointsApart)
{
    const BannerCase cases[] = {
        {"gold and points", 100, 0, 5, 0, 0, {{-50, 0}, {50, 0}}, "100"},
        {"one kind", 0, 3, 0, 0, 0, {{0, 0}}, "3"},
        {"three", 1, 2, 3, 0, 0, {{-50, 11.5f}, {50, 11.5f}, {-50, -11.5f}}, "1"},
        {"five", 1, 2, 3, 2, 1, {{-50, 23}, {50, 23}, {-50, 0}, {50, 0}, {-50, -23}}, "1"},
        {"nothing", 0, -4, 0, 0, 0, {}, nullptr},
    };
    MailWorld world;
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Array* devils = Array::create();
        Array* elements = Array::create();
        // Plain integers are enough as contents, since only the number of entries matters here;
        // two devils still make a single banner.
        for (int i = 0; i < c.devils; ++i) devils->addObject(Integer::create(i));
        for (int i = 0; i < c.elements; ++i) elements->addObject(Integer::create(i));
        RewardPopup* popup = RewardPopup::create(RewardItemObject::create(c.gold, c.gems, c.points, devils, elements));
        const auto& banners = popup->getBannerNode()->getChildren();
        // Has to stop the test on a mismatch, because the loop below indexes places by banner.
        ASSERT_EQ(banners.size(), c.places.size());
        for (size_t i = 0; i < banners.size(); ++i) EXPECT_EQ(banners[i]->getPosition(), c.places[i]) << i;
        if (c.lastAmount) {
            // The amount is read from the last child of the last banner, so the order in which a
            // banner's children are added matters to this check.
            auto* amount = dynamic_cast<LabelTTF*>(banners.back()->getChildren().back());
            ASSERT_NE(amount, nullptr);
            EXPECT_EQ(amount->getString(), c.lastAmount);
        }
    }
    // A popup created without a reward still has a reward item of its own, so its text can be
    // read.
    EXPECT_EQ(RewardPopup::create(nullptr)->getRewardItem()->getRewardText()->getString(), "你得到了");
}

}  // namespace
