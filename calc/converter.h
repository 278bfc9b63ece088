// The converter's vocabulary shared by the design calculation and the analysis: which stage it is and
// how the switch's conduction drop is given.
#pragma once

namespace quandel {

enum class Topology { kStepUp, kStepDown };
// kSaturationVoltage: a fixed drop (Usat); kChannelResistance: Rds(on) times the input current.
enum class SwitchModel { kSaturationVoltage, kChannelResistance };

}  // namespace quandel
