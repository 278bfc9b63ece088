// The main window's tooltips, in the order they are added. A control tool shows while the mouse rests on
// that control; a rectangle tool over a part of the window computed at start-up.
#pragma once

#include <vector>

namespace quandel {

enum class ToolKind { kControl, kRectangle };

struct ToolTipEntry {
  int toolId;        // the control id, or the id of the rectangle tool
  ToolKind kind;
  const char* text;  // UTF-8
};

const std::vector<ToolTipEntry>& MainToolTips();

// Display settings of the tooltips.
inline constexpr int kToolTipInitialDelayMs = 100;
inline constexpr int kToolTipReshowDelayMs = 100;
inline constexpr int kToolTipAutoHideMs = 30000;
inline constexpr int kToolTipMaxWidthPx = 250;
inline constexpr int kToolTipRed = 255, kToolTipGreen = 240, kToolTipBlue = 160;

// The two rectangle tools, in pixels at 96 dpi: the band of the required gap runs from 10 px from the
// window's left edge to 20 px past the value; the band of the inductance factor starts 270 px left of the
// value's right edge.
inline constexpr int kGapToolLeftPx = 10;
inline constexpr int kGapToolExtraRightPx = 20;
inline constexpr int kFactorToolWidthPx = 270;

}  // namespace quandel
