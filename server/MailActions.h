#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"
#include "GeneralData.h"

#include <cstdint>
#include <string>

namespace gildmarch::server {

// Claiming mail: one message id or a list of them. Each unclaimed "Reward"
// mail of the player pays its gold, gems, friend points and cards once;
// other mail is only closed; an id claimed before pays nothing. Also the
// unread-mail refresh.
class MailActions {
public:
    explicit MailActions(const GeneralData& data) : _data(data) {}

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request) const;

private:
    ActionOutcome claim(Database& db, const GameRequest& request) const;

    const GeneralData& _data;
};

}  // namespace gildmarch::server
