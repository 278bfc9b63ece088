// The score of a feasible core: its total loss against its size, after the MKF core adviser's scoring
// (OpenMagnetics MKF, 2026: each criterion normalised min-max over the candidates, lower is better, cost
// and efficiency on a log scale, dimensions on a linear one; score = sum of weight x normalised score):
//
//   s_loss = 1 - (log10 P - min log10 P) / (max log10 P - min log10 P)     P: total loss, W
//   s_size = 1 - (Ve - min Ve) / (max Ve - min Ve)                           Ve: effective volume, cm3
//   score  = (w_loss s_loss + w_size s_size) / (w_loss + w_size)             0 (worst) ... 1 (best)
//
// The minimum and maximum are taken over the cores scored together. A criterion whose values are all equal
// gives every core 1. A loss below 1 uW counts as 1 uW (the log scale needs a floor).
#pragma once

#include <vector>

namespace quandel::advise {

inline constexpr double kSmallestScoredLossW = 1e-6;

// Weights are taken by their size; a weight that is not a number or is negative counts as 0, and two zero
// weights as two equal ones.
struct ScoreWeights {
  double loss = 1;
  double volume = 1;
};

struct ScoreInput {
  double totalLossW = 0;
  double veCm3 = 0;
};

// One score per input, in their order; a figure that is not a finite number scores 0 on its criterion and
// takes no part in the minimum and maximum.
std::vector<double> Scores(const std::vector<ScoreInput>& inputs, ScoreWeights weights);

}  // namespace quandel::advise
