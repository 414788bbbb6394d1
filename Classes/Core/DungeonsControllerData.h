#pragma once
#include "Core/CCDate.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A dungeon event announced by the server, open between two dates.
class DungeonsControllerData : public engine::Ref {
public:
    static DungeonsControllerData* data();
    virtual engine::String* getDungeonKey() const { return dungeonKey.get(); }
    virtual void setDungeonKey(engine::String* key) { dungeonKey = key; }
    // The key followed by "-C" .. "-SSS" for difficulty 0..5; a copy of the
    // plain key for any other difficulty. Auto-released.
    engine::String* getKeyForDifficulty(int difficulty) const;

    engine::RefPtr<engine::String> dungeonKey;
    CCDate startDate{0};
    CCDate endDate{0};
};
