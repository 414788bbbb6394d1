/*
 * Holds an event's start and end dates with its key, which is null until set; the getter returns a
 * plain pointer while the RefPtr keeps its reference.
 */
#pragma once
#include "Core/CCDate.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A special card-draw event.
class SpecialDrawsControllerData : public engine::Ref {
public:
    SpecialDrawsControllerData() = default;
    virtual engine::String* getSpecialDrawKey() const { return specialDrawKey.get(); }
    virtual void setSpecialDrawKey(engine::String* key) { specialDrawKey = key; }

    CCDate startDate;
    CCDate endDate;
    engine::RefPtr<engine::String> specialDrawKey;
};
