#pragma once

// A race costs an entry point. Times are the device's; whoever changes the section saves it.

#include "frame/save/sections.h"

namespace dashlings {

inline constexpr EpochSeconds kEntryPointRecovery = 360;

/// The home screen gives a point back on the second it is due, the result screen once that second is over.
enum class RecoveryDue { OnTheSecond, AfterTheSecond };

void spendEntryPoint(DataSection& data, EpochSeconds now);

/// Each of these is true when it has changed the section. A call recovers one point at most.
bool recoverEntryPoint(DataSection& data, EpochSeconds now, RecoveryDue due);
bool grantEntryPoint(DataSection& data);
bool useRecoveryTicket(DataSection& data);

/// 0 when no point is missing or one is overdue.
EpochSeconds secondsToNextEntryPoint(const DataSection& data, EpochSeconds now);

}  // namespace dashlings
