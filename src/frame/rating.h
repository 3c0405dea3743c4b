#pragma once

namespace dashlings {

/// The points, 0 to 112, that pass from the racer behind to the racer ahead. `difference` is the rating of the one
/// ahead minus that of the one behind, so an upset pays most.
int rateCount(double difference);

}  // namespace dashlings
