#pragma once
#include "Core/CCDate.h"
#include "base/Array.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

// The system record: sound switches, card-room sort order, chosen partner,
// world-map flags, the resource set, and the server's timed events and boosters.
class SystemData : public engine::Ref {
public:
    static SystemData* data();

    virtual engine::Array* getDungeonsController() const { return dungeonsController.get(); }
    virtual void setDungeonsController(engine::Array* list) { dungeonsController = list; }
    virtual int getCurResolution() const { return curResolution; }
    virtual void setCurResolution(int resolution) { curResolution = resolution; }

    bool isBGMOn = true;
    bool isSFXOn = true;
    int cardSortType = 0;
    int partnerPlayerId = 0;
    int partnerFriendPoint = 0;
    bool spareFlag = false;
    bool comingSoonShown = false;
    CCDate systemDate{0};
    engine::RefPtr<engine::Array> dungeonsController;
    engine::RefPtr<engine::Array> specialDrawsController;
    engine::RefPtr<engine::Array> battleBoosters;
    engine::RefPtr<engine::Array> luckyDrawBoosters;
    engine::RefPtr<engine::Array> upgradeBoosters;
    int openedLevelCount = 136;
    bool isFBShared = false;
    // 1 once a progress share was rewarded; kept in memory only, so 0 after each launch.
    int shareFlag = 0;
    int systemDataVersion = 2;
    int curResolution = 0;
};
