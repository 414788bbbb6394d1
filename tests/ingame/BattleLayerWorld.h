#pragma once
// A running battle screen for the battle-layer, skill and devil-skill tests:
// the layer read from "InGameLayer.ccbi" with the sample sheets and its HUD
// set up, on a 320 × 568 stage, held by the flow controller as its battle
// layer; the game's own hero and devil set to plain numbers, an empty deck
// and a scripted random sequence. No battle is started: tests act on the
// layer directly (BattleScreenWorld runs whole battles).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Deck/CardObject.h"
#include "InGame/InGameLayer.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

class BattleLayerWorld : public ::testing::Test {
protected:
    // The hero: 800 max HP, REC 300. The devil: 1000 max HP, base attack 55, Fire.
    static constexpr int kHeroMaxHP = 800;
    static constexpr int kHeroREC = 300;
    static constexpr int kDevilMaxHP = 1000;
    static constexpr int kDevilBaseATK = 55;
    // The team card every casting devil card stands for: attack 200, recovery 50.
    static constexpr int kCardATK = 200;
    static constexpr int kCardREC = 50;
    static constexpr int kCardDevilId = 901;

    void SetUp() override;
    void TearDown() override;

    // Runs frames for that long, ticking the effect list once a frame as the battle loop does.
    void advance(float seconds);
    void advanceFrames(unsigned int frames);
    void scriptRandom(std::vector<uint32_t> values);
    // Takes the battle layer off the stage: the world outside a battle.
    void leaveBattle();

    // A plain card in the player's hand.
    CardObject* giveHandCard(CardNum num, CardSuit suit);
    // A team card in a slot (0 the leader), with attack kCardATK and recovery kCardREC.
    Item* equip(int slot);
    // A battle devil card standing for the team card of that slot.
    static CardObject* castingCard(int slot, CardSuit suit = CardSuit_Club);

    // What the HUD shows.
    std::string heroHPLabel() const;
    std::string devilHPLabel() const;
    // The text of an upper cell's lock label ("" when hidden or none).
    std::string lockLabel(int cell) const;
    // "Assert error" boxes shown since set-up, as "source function:name".
    static std::vector<std::string> asserts();
    // How often a sound effect of that file was asked for since the last clear.
    static int effectsPlayed(const std::string& file) { return audioCalls("playEffect", file); }
    static int audioCalls(const std::string& call, const std::string& file);
    static void clearSounds();

    // The battle layer read from the scene file and held by the flow
    // controller, added to the stage; null when the file cannot be read.
    static InGameLayer* readBattleLayer(engine::Scene* stage);
    // A 320 × 568 stage on the test clock with the sample assets, no box shown yet.
    void buildStage();
    // Everything global back to its start.
    void resetStage();

    engine::TestClock clock;
    engine::Scene* scene = nullptr;  // not owned: the director runs it
    InGameLayer* battle = nullptr;   // not owned: the scene holds it
    PlayerMain* hero = nullptr;      // not owned: the game keeps its combatants
    PlayerDevil* devil = nullptr;

private:
    engine::RefPtr<engine::Dictionary> _savedDevilData;
};
