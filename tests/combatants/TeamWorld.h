#pragma once
// A small game state for the combatants: a devil album of five devils, the
// devil curves by element, one hero card curve, one talent skill for the
// friend's card, and a profile whose team, hero card and cost limit the test
// sets. Everything it replaces in the shared game state is put back after.
#include <string>
#include <vector>

#include "CombatantFixture.h"
#include "Core/GameManager.h"
#include "base/Array.h"
#include "base/Dictionary.h"

class Skill;

// Album devils: id, card, race, card HP / REC / cost / cooldown.
//   1 Imp     7♥ Fire    魔族  300 / 40 / 5 / 3   attack cooldown 3
//   2 Wolf    K♣ Wood    獸族  250 / 30 / 8 / 4   attack cooldown 0
//   3 Knight  2♦ Thunder 人族  401 / 55 / 7 / 2   attack cooldown -2
//   4 Cub     3♠ Water   獸族  200 / 20 / 9 / 5   no attack cooldown; talent skill 1
//   5 (no name) 9♥ Fire  龍族  305 / 25 / 6 / 1   attack cooldown 4
// Devil curves (flat over the levels): Fire HP 100 ATK 468 DEF 50, Wood HP 1500
// ATK 3420 DEF 80. Hero card 2: HP 500..5400, ATK 200..2160, REC 100..1080.
enum { Imp = 1, Wolf = 2, Knight = 3, Cub = 4, Salamander = 5 };

class TeamWorld : public CombatantFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GameManager* game() const;
    // An owned devil card of the album, in a team slot (-1 for none).
    Item* own(int devilId, int slot, Skill* talent = nullptr);
    // The friend lending the album devil as partner card.
    void lendPartner(int devilId);
    // The selected hero card of the profile.
    void selectHero(int type, int level);
    struct Member {
        int devilId;
        int slot;
        Skill* talent = nullptr;
    };
    // Album cards in slots, handed to the hero side as its set-up does;
    // returns them in the given order.
    std::vector<Item*> team(const std::vector<Member>& members);

    // A talent skill of the stat-buff kind: kind, hero, element, race, hero HP /
    // ATK / REC factor, card HP / ATK / REC factor.
    static Skill* statBuff(const std::vector<std::string>& params);

private:
    struct Saved;
    Saved* _saved = nullptr;
};
