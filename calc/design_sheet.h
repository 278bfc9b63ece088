// The design sheet: the complete state of one inductor design. Almost all of it is text (code page
// 1251): every input and every result is a field that one control of the main window shows. Numbers are
// read out of the texts when a calculation needs them and results are written back as formatted texts.
#pragma once

#include <string>
#include <vector>

namespace quandel {

// Core shapes (m_nShape).
enum Shape : int { kShapeE = 0, kShapeEI = 1, kShapeER = 2, kShapeETD = 3, kShapeOther = 4 };
// Converter topologies (m_nTopology).
enum TopologyChoice : int { kStepUp = 0, kStepDown = 1 };
// How the conduction drop of the switch is given (m_nSwitchModel).
enum SwitchModelChoice : int { kBySaturationVoltage = 0, kByChannelResistance = 1 };

inline constexpr char kDefaultCoreName[] = "EI 28.0/17.0/10.7/7.2 PC40";

struct DesignSheet {
  int m_nShape = kShapeEI;
  int m_nCoreIndex = -1;      // -1: no core selected
  int m_nTopology = kStepUp;
  int m_nSwitchModel = kByChannelResistance;
  int m_nLossMode = 0;        // ferrite loss model: 0 limit mode, otherwise loss mode

  // Working numbers of one calculation.
  double m_dAe = 0;    // mm2
  double m_dAn = 0;    // mm2
  double m_dLe = 0;    // mm
  double m_dVe = 0;    // cm3
  double m_dMu = 0;    // catalogue permeability, then the ferrite's initial permeability
  double m_dB = 0;     // T, flux-density amplitude: result of the loss model's limit mode, input of its loss mode
  double m_dLoss = 0;  // W
  double m_dPv = 0;    // mW/cm3

  std::string m_strBaseCores;
  std::string m_strCoreName;
  std::string m_strLastCore = kDefaultCoreName;
  std::string m_strMaterial;
  std::string m_strDimA;
  std::string m_strDimB;
  std::string m_strDimC;
  std::string m_strDimD;
  std::string m_strDimH;
  std::string m_strDimLowH;
  std::string m_strDimI;
  std::string m_strAe;
  std::string m_strAn;
  std::string m_strLe;
  std::string m_strVe;
  std::string m_strMu;
  std::string m_strMuEff;
  std::string m_strUsat = "1";
  std::string m_strBLimit;
  std::string m_strBpk;
  std::string m_strFreq = "100";
  std::string m_strFill;
  std::string m_strDutyLo;
  std::string m_strDutyHi;
  std::string m_strVinMin = "10.8";
  std::string m_strVinMax = "14.4";
  std::string m_strVout = "19";
  std::string m_strIout = "6,8";
  std::string m_strLmin;
  std::string m_strAL;
  std::string m_strL;
  std::string m_strLminUnit;
  std::string m_strLUnit;
  std::string m_strTurns;
  std::string m_strStrands;
  std::string m_strJ = "5";
  std::string m_strJmax;
  std::string m_strWireD = "0,63";
  std::string m_strRipple = "200";
  std::string m_strRippleLo;
  std::string m_strRippleHi;
  std::string m_strIinLo;
  std::string m_strIinHi;
  std::string m_strIpkLo;
  std::string m_strIpkHi;
  std::string m_strVdiode = "0,6";
  std::string m_strRds = "0,008";
  std::string m_strSkin;
  std::string m_strIcapRms;
  std::string m_strGapRequired;
  std::string m_strGap = "0,5";
  std::string m_strCoreLoss;
};

// The text fields by their external names (the member name without its prefix, in snake case), in
// declaration order; the catalogue text is not among them.
struct TextFieldInfo {
  const char* name;
  std::string DesignSheet::*member;
};
const std::vector<TextFieldInfo>& TextFields();

struct IntFieldInfo {
  const char* name;
  int DesignSheet::*member;
};
// shape, topology, switch_model
const std::vector<IntFieldInfo>& IntFields();

}  // namespace quandel
