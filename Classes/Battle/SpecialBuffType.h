#pragma once

// What a special-buff talent grants (its parameter 0).
enum SpecialBuffType {
    SpecialBuffType_ExtraHandCard = 0,
    SpecialBuffType_PoisonGuard = 1,
    SpecialBuffType_HealingHand = 2,
    SpecialBuffType_ActiveBuffHP = 3,
    SpecialBuffType_Critical = 4,
    SpecialBuffType_KillBuff = 5,
    SpecialBuffType_AttributeBonus = 6,
};

// Talent-skill group of the special buffs.
constexpr int kTalentGroupSpecialBuff = 4;
