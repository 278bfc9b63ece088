// How near a core comes to each hard limit, and whether it keeps a margin below all of them. A use is the
// figure over its limit (1: on the limit):
//   flux limit     the worst corner's peak flux on Ae / the loss-based limit (analysis/worst_case.h)
//   saturation     the hot corners' peak flux in the narrowest section / (Bsat(hot) / 1.2) (saturation.h)
//   temperature    (hottest - ambient) / (maximum - ambient): the rise against the rise allowed, so that the
//                  margin means the same at any ambient (a per cent of degrees Celsius would not)
//   fill           window fill / 0.4, the main window's limit
//   current limit  the controller's limit / (Isat(hot) / 1.2), with a limit set (current_limit.h)
// These are the analysis's own ratios, the ones its verdict names when it tells what is closest to its limit.
// A core passes with margin when every known use is at most 1 - its margin; 10 % by default, a margin
// engineers commonly keep below a hard limit (90 % of it). A use not known is not judged: the reject rules
// see to figures that are missing.
#pragma once

#include <optional>

namespace quandel::advise {

inline constexpr double kDefaultMargin = 0.10;

struct LimitUse {
  std::optional<double> fluxLimit;
  std::optional<double> saturation;
  std::optional<double> temperature;
  std::optional<double> fill;
  std::optional<double> currentLimit;
};

// The margin kept below each limit, as a fraction of the limit; empty: the limit is not judged here.
struct Margins {
  std::optional<double> fluxLimit = kDefaultMargin;
  std::optional<double> saturation = kDefaultMargin;
  std::optional<double> temperature = kDefaultMargin;
  std::optional<double> fill = kDefaultMargin;
  std::optional<double> currentLimit = kDefaultMargin;
};

bool PassesWithMargin(const LimitUse& use, const Margins& margins = Margins());

// The margins the adviser asks of its cores: the defaults, but the loss-based flux limit is not judged
// here. The adviser chooses each core's gap so that its worst corner, AL + tolerance, meets that limit
// (auto_gap.h; the reject rules hold it there, with the main window's 0.5 mT): the AL tolerance is the
// margin on it, and the limit is a loss budget (300 mW/cm3) whose effect, the heat, is judged with its own
// margin. Asking 10 % more would only ask for a gap the adviser did not choose, and no core would pass.
Margins AdviserMargins();

}  // namespace quandel::advise
