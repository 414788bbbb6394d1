#pragma once
// The cards the battle benchmarks play with, shared with the test that checks
// the line-hand table against the rule on every board they score.
#include "Core/GameConstants.h"

struct BenchmarkCard {
    CardNum num;
    CardSuit suit;
};

// The full board of the scoring benchmarks, top row first.
inline constexpr BenchmarkCard kBenchmarkBoard[9] = {
    {CardNum_2, CardSuit_Club},  {CardNum_K, CardSuit_Diamond}, {CardNum_A, CardSuit_Heart},
    {CardNum_4, CardSuit_Spade}, {CardNum_10, CardSuit_Club},   {CardNum_6, CardSuit_Diamond},
    {CardNum_7, CardSuit_Heart}, {CardNum_8, CardSuit_Spade},   {CardNum_9, CardSuit_Club},
};

// The i-th card of the best-play benchmark's hand.
inline constexpr BenchmarkCard benchmarkHandCard(int i)
{
    return {static_cast<CardNum>((i * 5) % 13), static_cast<CardSuit>(i % 4)};
}

inline constexpr int kBenchmarkHandMax = 9;

// The battle-exchange benchmark seeds the random seam with this and deals
// every card a number, then a suit, from it.
inline constexpr int kExchangeSeed = 2026;
