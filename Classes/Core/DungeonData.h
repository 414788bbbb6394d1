/*
 * Groups a dungeon's numbers, date, id list, team and state text in one reference-counted record.
 * The initialisers leave both lists and the state unset, so records should come from data(), which
 * fills them.
 */
#pragma once
#include "Core/CCDate.h"
#include "base/Array.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A dungeon record that is only stored and read back.
class DungeonData : public engine::Ref {
public:
    static DungeonData* data();

    virtual engine::Array* getFdDungeonIdList() const { return fdDungeonIdList.get(); }
    virtual engine::Array* getTeam() const { return team.get(); }
    virtual engine::String* getDungeonState() const { return dungeonState.get(); }
    virtual void setDungeonState(engine::String* state) { dungeonState = state; }

    int dungeonValue1 = -1;
    int dungeonValue2 = -1;
    int dungeonValue3 = 0;
    int dungeonValue4 = -1;
    // Default construction reads the clock, so a new record carries its creation time, not 0.
    CCDate dungeonDate;
    engine::RefPtr<engine::Array> fdDungeonIdList;  // of engine::Integer
    engine::RefPtr<engine::Array> team;             // of TeamMember
    engine::RefPtr<engine::String> dungeonState;
};
