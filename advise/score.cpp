#include "advise/score.h"

#include <cmath>

namespace quandel::advise {

namespace {

double UsableWeight(double w) { return w >= 0 && std::isfinite(w) ? w : 0; }

// 1 - (x - min) / (max - min) of every finite x; 0 for the others.
std::vector<double> LowerIsBetter(const std::vector<double>& values) {
  double lowest = INFINITY, highest = -INFINITY;
  for (const double x : values) {
    if (!std::isfinite(x)) continue;
    if (x < lowest) lowest = x;
    if (x > highest) highest = x;
  }
  std::vector<double> scores(values.size(), 0.0);
  const double span = highest - lowest;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) continue;
    scores[i] = span > 0 ? 1 - (values[i] - lowest) / span : 1;
  }
  return scores;
}

}  // namespace

std::vector<double> Scores(const std::vector<ScoreInput>& inputs, ScoreWeights weights) {
  double wLoss = UsableWeight(weights.loss), wVolume = UsableWeight(weights.volume);
  if (wLoss == 0 && wVolume == 0) wLoss = wVolume = 1;
  // Only the weights' ratio counts; scaled to at most 1, huge weights cannot overflow their sum.
  const double largest = wLoss > wVolume ? wLoss : wVolume;
  wLoss /= largest;
  wVolume /= largest;
  std::vector<double> logLoss, volume;
  logLoss.reserve(inputs.size());
  volume.reserve(inputs.size());
  for (const ScoreInput& input : inputs) {
    const double loss = input.totalLossW < kSmallestScoredLossW ? kSmallestScoredLossW : input.totalLossW;
    logLoss.push_back(std::isfinite(loss) ? std::log10(loss) : NAN);
    volume.push_back(input.veCm3);
  }
  const std::vector<double> lossScores = LowerIsBetter(logLoss), volumeScores = LowerIsBetter(volume);
  std::vector<double> scores(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i)
    scores[i] = (wLoss * lossScores[i] + wVolume * volumeScores[i]) / (wLoss + wVolume);
  return scores;
}

}  // namespace quandel::advise
