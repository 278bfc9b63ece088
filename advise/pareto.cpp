#include "advise/pareto.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quandel::advise {

std::vector<bool> ParetoFront(const std::vector<TradeOffPoint>& points) {
  std::vector<bool> front(points.size(), false);
  std::vector<std::size_t> order;
  order.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    if (std::isfinite(points[i].veCm3) && std::isfinite(points[i].totalLossW)) order.push_back(i);
  std::sort(order.begin(), order.end(), [&points](std::size_t a, std::size_t b) {
    if (points[a].veCm3 != points[b].veCm3) return points[a].veCm3 < points[b].veCm3;
    return points[a].totalLossW < points[b].totalLossW;
  });
  // Walking up in Ve, one group of equal Ve at a time: a point is on the front when its loss is the lowest
  // of its group (else a point of the same Ve and less loss beats it) and below every loss of a smaller Ve
  // (an equal loss at a smaller Ve beats it too).
  double lowestBelow = INFINITY;
  for (std::size_t first = 0; first < order.size();) {
    std::size_t end = first;
    while (end < order.size() && points[order[end]].veCm3 == points[order[first]].veCm3) ++end;
    const double lowestOfGroup = points[order[first]].totalLossW;  // sorted by loss within the group
    if (lowestOfGroup < lowestBelow)
      for (std::size_t k = first; k < end && points[order[k]].totalLossW == lowestOfGroup; ++k) front[order[k]] = true;
    lowestBelow = std::min(lowestBelow, lowestOfGroup);
    first = end;
  }
  return front;
}

}  // namespace quandel::advise
