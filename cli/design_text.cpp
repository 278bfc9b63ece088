#include "cli/design_text.h"

#include <ostream>
#include <string>

#include "catalogue/core_shapes.h"
#include "platform/cp1251.h"
#include "texts/front_texts.h"
#include "texts/window_words.h"

namespace quandel {

void PrintMessages(const CalcSession& session, std::size_t from, std::size_t to, std::ostream& err) {
  const auto& messages = session.Messages();
  for (std::size_t i = from; i < messages.size() && i < to; ++i)
    err << texts::ShownMessage(Cp1251ToUtf8(messages[i].caption)) << ": "
        << texts::ShownMessage(Cp1251ToUtf8(messages[i].text)) << "\n";
}

void PrintDesignMessages(const CalcSession& session, bool verbose, std::ostream& err) {
  if (verbose) return PrintMessages(session, 0, SIZE_MAX, err);
  PrintMessages(session, 0, session.StartupCalculationMessagesBegin(), err);
  PrintMessages(session, session.StartupMessages(), SIZE_MAX, err);
}

void PrintDesignText(const CalcSession& session, std::ostream& out) {
  using texts::FrontText;
  using texts::Text;
  auto f = [&session](const char* name) { return texts::ShownFieldText(session.FieldText(name)); };
  auto topologyText = [&]() -> std::string {
    const std::string t = f("topology");
    return Text(t == "0" ? FrontText::kTopologyStepUp : t == "1" ? FrontText::kTopologyStepDown : FrontText::kTopologyNone);
  };
  const CoreShapeRow* shapeRow = CoreShape(session.dialog().m_nShape);
  const std::string shapeText = shapeRow == nullptr ? Text(FrontText::kShapeNone) : texts::ShownShapeName(*shapeRow);
  const bool byRds = f("switch_model") == "1";
  out << Text(FrontText::kInputsHeading)
      << Text(FrontText::kConverterLine) << topologyText() << "\n"
      << Text(FrontText::kSupplyLine) << f("vin_min") << " " << f("vin_max") << "\n"
      << Text(FrontText::kVoutLine) << f("vout") << "\n"
      << Text(FrontText::kIoutLine) << f("iout") << "\n"
      << Text(FrontText::kRippleLine) << f("ripple") << "\n"
      << Text(FrontText::kFreqLine) << f("freq") << "\n"
      << Text(FrontText::kRdsLine) << f("rds") << (byRds ? Text(FrontText::kGivenMark) : "") << "\n"
      << Text(FrontText::kUsatLine) << f("usat")
      << (byRds ? Text(FrontText::kCalculatedMark) : Text(FrontText::kGivenMark)) << "\n"
      << Text(FrontText::kDiodeLine) << f("vdiode") << "\n"
      << Text(FrontText::kJLine) << f("j") << "\n"
      << Text(FrontText::kWireLine) << f("wire_d") << "\n"
      << Text(FrontText::kCoreHeading)
      << Text(FrontText::kGapLine) << f("gap") << "\n"
      << Text(FrontText::kGapRequiredLine) << f("gap_required") << "\n"
      << Text(FrontText::kAlLine) << f("al") << "\n"
      << Text(FrontText::kMuEffLine) << f("mu_eff") << "\n"
      << Text(FrontText::kBpkLine) << f("bpk") << " " << f("b_limit") << "\n"
      << Text(FrontText::kCoreLossLine) << f("core_loss") << "\n"
      << Text(FrontText::kFillLine) << f("fill") << "\n"
      << Text(FrontText::kChokeHeading)
      << Text(FrontText::kLminLine) << f("lmin") << " " << f("lmin_unit") << "\n"
      << Text(FrontText::kLLine) << f("l") << " " << f("l_unit") << "\n"
      << Text(FrontText::kTurnsLine) << f("turns") << "\n"
      << Text(FrontText::kStrandsLine) << f("strands") << "\n"
      << Text(FrontText::kJmaxLine) << f("jmax") << "\n"
      << Text(FrontText::kEndsHeader)
      << Text(FrontText::kIinLine) << f("iin_lo") << "  " << f("iin_hi") << "\n"
      << Text(FrontText::kIpkLine) << f("ipk_lo") << "  " << f("ipk_hi") << "\n"
      << Text(FrontText::kRippleEndsLine) << f("ripple_lo") << "  " << f("ripple_hi") << "\n"
      << Text(FrontText::kDutyLine) << f("duty_lo") << "  " << f("duty_hi") << "\n"
      << Text(FrontText::kIcapLine) << f("icap_rms") << "\n"
      << Text(FrontText::kMagneticHeading)
      << Text(FrontText::kShapeLine) << shapeText << "\n"
      << Text(FrontText::kCoreNameLine) << f("core_name") << "\n"
      << Text(FrontText::kMaterialLine) << f("material") << "\n"
      << Text(FrontText::kAeLine) << f("ae") << Text(FrontText::kAnPart) << f("an") << Text(FrontText::kLePart) << f("le")
      << Text(FrontText::kVePart) << f("ve") << Text(FrontText::kMuPart) << f("mu") << "\n";
}

}  // namespace quandel
