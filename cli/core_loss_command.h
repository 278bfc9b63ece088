// quandel-calc --core-loss FILE --material NAME [--json]: the fitted core-loss model (calc/fitted_loss.h)
// evaluated at every operating point of a CSV file (files/loss_points_csv.h), streamed line by line.
//
// Text: the input's header and lines again, each with a Predicted_Loss column (W/m3) added; a line that
// gives no loss keeps that column empty and its reason goes to the error stream with the line number.
// JSON: one array of objects, one per data line, with the inputs, "predicted_loss_w_per_m3" (null when
// there is none) and then "problem".
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace quandel {

struct CoreLossOptions {
  std::string file;  // "-": standard input
  std::string material;
  bool json = false;
};

void AddCoreLossOptions(CLI::App& app, CoreLossOptions& options);

// Exit status: 0 when every line gave a loss, 1 when any did not, 2 when the file cannot be read at all
// (cannot be opened, no header or a header without a required column) or no material is named.
int RunCoreLossCommand(const CoreLossOptions& options, std::ostream& out, std::ostream& err);
int RunCoreLoss(const CoreLossOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quandel
