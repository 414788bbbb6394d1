/*
 * Drives the draw and shop popups without a server: it shows a popup, taps its nodes and feeds it
 * prepared answers. The usual round is showPopup() or openPanel(), then tapNode() to send a
 * request, then reply() to hand the answer to the matching completion. Each of these runs one
 * frame, so its effect can be seen when it returns; longer shows need advance(). drawAnswer() and
 * devils() build the JSON for a draw.
 */
#include "DrawShopWorld.h"

#include "audio/AudioEngine.h"
#include "platform/FileUtils.h"

using namespace engine;

namespace drawshoptest {

DrawShopWorld::DrawShopWorld()
{
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/SoundEffect");
    files->setSearchPaths(paths);
    game()->setSoundOn(true);
    // Sound events are held by a shared engine, so they are cleared here to keep an earlier test's
    // effects out of the counts.
    AudioEngine::getInstance()->clearEvents();
}

void DrawShopWorld::showPopup(RQPopup* popup, RQPopupDelegate* owner)
{
    // Without an owner the popup reports to the fixture's own delegate.
    popups()->showPopup(popup, nullptr, scene, 5, owner ? owner : &delegate);
    clock.advanceFrames(1);
}

void DrawShopWorld::tapNode(Node* node)
{
    const Size& size = node->getContentSize();
    const Vec2 middle = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    InputEntry::testTap(middle);
    clock.advanceFrames(1);
}

void DrawShopWorld::reply(const std::string& actionKey, const std::string& resBody)
{
    // The order matters: the network wait ends first, then the answer is stored, and only then
    // does the completion run and read it.
    popups()->networkLoadingEnd();
    answer(actionKey, resBody);
    using Completion = void (ServerManager::*)();
    // An action missing from this table has its answer stored but no completion called, so a new
    // action needs a row here.
    static const std::pair<const char*, Completion> completions[] = {
        {"luckyDraw_makeLuckyDraw", &ServerManager::luckyDraw_makeLuckyDrawCompleted},
        {"luckyDraw_refreshDrawResult", &ServerManager::luckyDraw_refreshDrawResultCompleted},
        {"luckyDraw_acceptDrawResult", &ServerManager::luckyDraw_acceptDrawResultCompleted},
        {"luckyDraw_finishLuckyDraw", &ServerManager::luckyDraw_finishLuckyDrawCompleted},
        {"luckyDraw_getIsResume", &ServerManager::luckyDraw_getIsResumeCompleted},
        {"shop_extendBag", &ServerManager::shop_extendBagCompleted},
        {"shop_recoverSta", &ServerManager::shop_recoverStaCompleted},
        {"shop_getExchangeItemList", &ServerManager::shop_getExchangeItemListCompleted},
        {"shop_makeExchange", &ServerManager::shop_makeExchangeCompleted},
    };
    for (const auto& [key, completion] : completions)
        if (actionKey == key) (client()->*completion)();
    clock.advanceFrames(1);
}

int DrawShopWorld::playedSounds(const std::string& file) const
{
    int count = 0;
    // Paths are compared by their end, so a file name matches in whatever directory it was found.
    // The length check comes first because the unsigned subtraction would wrap on a shorter path.
    for (const AudioEvent& event : AudioEngine::getInstance()->events())
        if (event.call == "playEffect" && event.path.size() >= file.size() &&
            event.path.compare(event.path.size() - file.size(), file.size(), file) == 0)
            ++count;
    return count;
}

void DrawShopWorld::clearSounds() { AudioEngine::getInstance()->clearEvents(); }

std::string DrawShopWorld::drawAnswer(const std::string& results, bool isResume, int nextDrawIndex, int available,
                                      int gems)
{
    // The results are pasted in as they are and must already be a JSON array.
    return std::string(R"({"curGold":900,"curGem":)") + std::to_string(gems) + R"(,"curFriendPoint":60,"isResume":)" +
           (isResume ? "true" : "false") + R"(,"drawState":1,"drawKey":"GemDraw","resultAry":)" + results +
           R"(,"nextDrawIndex":)" + std::to_string(nextDrawIndex) + R"(,"availableDrawCount":)" +
           std::to_string(available) + R"(,"refreshCost":10,"additionDrawCost":15})";
}

std::string DrawShopWorld::devils(const std::vector<int>& ids)
{
    std::string text = "[";
    for (int i = 0; i < 16; ++i) {
        // Ids {7, 9} give cards 7 and 9 followed by fourteen of card 1; ids past the sixteenth are
        // ignored.
        const int id = i < static_cast<int>(ids.size()) ? ids[i] : 1;
        text += std::string(i ? "," : "") + R"({"itemType":1,"itemId":)" + std::to_string(id) + R"(,"itemLv":3})";
    }
    return text + "]";
}

DrawCardPanel* DrawShopWorld::openPanel(const std::string& answer, LuckyDrawType type, bool ten)
{
    // The member keeps the panel alive after it has closed, until the next openPanel() replaces
    // it.
    panel = DrawCardPanel::create(type, ten);
    showPopup(panel.get());
    reply("luckyDraw_makeLuckyDraw", answer);
    return panel.get();
}

void DrawShopWorld::runToShowDeck() { advance(8.6f); }
void DrawShopWorld::runShuffle() { advance(3.8f); }

}  // namespace drawshoptest
