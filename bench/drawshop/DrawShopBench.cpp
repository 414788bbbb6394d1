// The draw panel and the exchange centre on the test clock with canned
// answers (no server): building the panel, the slowest frame of each status
// of a single draw, the draw from its show to its close, and the exchange
// centre's 100 offers with a tab switch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "DrawShopWorld.h"
#include "Panel/DrawCardChoiceItem.h"
#include "Popup/StoreExchangeCenterPopup.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

std::string pickAnswer(int next)
{
    return R"({"curGold":900,"curGem":40,"curFriendPoint":60,"nextDrawIndex":)" + std::to_string(next) +
           R"(,"availableDrawCount":0,"additionDrawCost":15})";
}

// One single draw from the show to the close, frame by frame; notes the
// slowest frame of each status (in ms) when asked.
void playDraw(drawshoptest::DrawShopWorld& world, std::map<int, double>* slowest)
{
    auto frames = [&](float seconds) {
        const int count = static_cast<int>(seconds * 30) + 1;
        for (int i = 0; i < count; ++i) {
            const int status = world.panel ? world.panel->getCurrentStatus() : -1;
            const auto start = Clock::now();
            world.clock.advanceFrames(1);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (slowest) (*slowest)[status] = std::max((*slowest)[status], ms);
        }
    };
    DrawCardPanel* panel = world.openPanel(world.drawAnswer(world.devils({9, 8, 7})));
    frames(8.6f);
    world.tapNode(panel->getStartButton());
    frames(4.1f);
    world.tapNode(panel->getChoiceItem(5));
    world.reply("luckyDraw_acceptDrawResult", pickAnswer(1));
    frames(0.7f);
    world.tapNode(panel->getBackItem());
    frames(0.3f);
    panel->finishDraw();
    world.reply("luckyDraw_finishLuckyDraw", R"({"newItemUid":40,"devilCardData":[]})");
    frames(0.3f);
}

void BM_BuildDrawPanel(benchmark::State& state)
{
    drawshoptest::DrawShopWorld world;
    for (auto _ : state) {
        RefPtr<DrawCardPanel> panel = DrawCardPanel::create(LuckyDrawType_GemDraw, false);
        benchmark::DoNotOptimize(panel.get());
        panel->triggerClose();  // breaks the selectors' cycle
    }
}
BENCHMARK(BM_BuildDrawPanel)->Unit(benchmark::kMillisecond);

void BM_SlowestFramePerStatus(benchmark::State& state)
{
    std::map<int, double> slowest;
    for (auto _ : state) {
        drawshoptest::DrawShopWorld world;
        playDraw(world, &slowest);
    }
    const char* names[] = {"StartUp", "Intro", "LoadDeck", "ShowDeck", "CheckCard", "ConfirmDeck", "PickCard",
                           "ConfirmExtraPickCard", "RevealCard"};
    for (const auto& [status, ms] : slowest)
        if (status >= 0) state.counters[std::string("max_ms_") + names[status]] = ms;
}
BENCHMARK(BM_SlowestFramePerStatus)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SingleDrawShowToClose(benchmark::State& state)
{
    for (auto _ : state) {
        drawshoptest::DrawShopWorld world;
        playDraw(world, nullptr);
    }
}
BENCHMARK(BM_SingleDrawShowToClose)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExchangeHundredOffersAndATabSwitch(benchmark::State& state)
{
    std::string list;
    for (int i = 1; i <= 100; ++i)
        list += std::string(i > 1 ? "," : "") + R"({"exchangeItemId":)" + std::to_string(i) +
                R"(,"title":"t","descriptions":"d","currencyType":)" + (i <= 94 ? "1" : "2") +
                R"(,"unit":1000,"price":10,"promotion":"ExchangePromotion_Popular"})";
    const std::string answer = R"({"exchangeItemList":[)" + list + "]}";
    drawshoptest::DrawShopWorld world;
    for (auto _ : state) {
        RefPtr<StoreExchangeCenterPopup> centre = StoreExchangeCenterPopup::create(false);
        world.showPopup(centre.get());
        world.reply("shop_getExchangeItemList", answer);  // 94 of gold: that tab shows none
        centre->changeStore();
        world.advance(0.25f);  // the friend-point tab's six are built
        benchmark::DoNotOptimize(centre->getOfferButton(6));
        centre->triggerClose();
        world.clock.advanceFrames(1);
    }
}
BENCHMARK(BM_ExchangeHundredOffersAndATabSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
