// The trade-off between size and loss. Of points (Ve, total loss) the front is every point no other point
// dominates; q dominates p when q is lower or equal in both and strictly lower in one (Pareto optimality;
// the non-dominated set of multi-objective optimisation, e.g. Deb, 2001). Equal points do not dominate each
// other, so all of them are on the front. A point with a coordinate that is not a finite number is never
// on the front and dominates none.
#pragma once

#include <vector>

namespace quandel::advise {

struct TradeOffPoint {
  double veCm3 = 0;
  double totalLossW = 0;
};

// One flag per point, in their order: on the front. Sorting by Ve makes it O(n log n).
std::vector<bool> ParetoFront(const std::vector<TradeOffPoint>& points);

}  // namespace quandel::advise
