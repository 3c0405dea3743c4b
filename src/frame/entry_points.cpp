/*
 * Counts entry points in data.limit, and in limRepTime keeps the moment from which the wait for
 * the next one runs.
 */
#include "frame/entry_points.h"

#include <algorithm>

namespace dashlings {
namespace {

bool isFull(const DataSection& data) {
    return data.limit >= kMaxEntryPoints;
}

}  // namespace

void spendEntryPoint(DataSection& data, EpochSeconds now) {
    // Only a spend at a full count starts the wait; a later one leaves the running wait alone.
    if (isFull(data)) data.limRepTime = now;
    data.limit = std::max(data.limit - 1, 0);
}

bool recoverEntryPoint(DataSection& data, EpochSeconds now, RecoveryDue due) {
    const EpochSeconds dueAt = data.limRepTime + kEntryPointRecovery;
    const bool isDue = due == RecoveryDue::OnTheSecond ? now >= dueAt : now > dueAt;
    if (!isDue || !grantEntryPoint(data)) return false;
    // One period on, not now, so that spare time counts towards the next point: from 1000, two
    // calls at 1800 set 1360, then 1720.
    data.limRepTime = dueAt;
    return true;
}

bool grantEntryPoint(DataSection& data) {
    if (isFull(data)) return false;
    ++data.limit;
    return true;
}

bool useRecoveryTicket(DataSection& data) {
    if (isFull(data) || data.ticket == 0) return false;
    --data.ticket;
    data.limit = kMaxEntryPoints;
    return true;
}

EpochSeconds secondsToNextEntryPoint(const DataSection& data, EpochSeconds now) {
    return isFull(data) ? 0 : std::max<EpochSeconds>(data.limRepTime + kEntryPointRecovery - now, 0);
}

}  // namespace dashlings
