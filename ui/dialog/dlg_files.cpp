// Design files of the main window: the settings file read at opening and written at closing, and the
// saved calculations of "Сохранить" and "Загрузить". Both hold the same design record.
#include <cctype>

#include "catalogue/catalogue_text.h"
#include "files/archive.h"
#include "files/design_file.h"
#include "files/design_record.h"
#include "platform/cp1251.h"
#include "res/resource_ids.h"
#include "ui/dialog/messages.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel {

namespace {

// The save dialog hands the proposed name over in a field of 254 bytes.
constexpr size_t kMaxProposedNameBytes = 253;

bool EndsWithSavExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".sav";
}

FileDialogRequest CalculationFileRequest(const char* title) {
  FileDialogRequest request;
  request.title = Cp1251(title);
  request.filters.emplace_back(Cp1251("Файлы расчёта *.sav"), "*.sav");
  request.defaultExtension = "sav";
  return request;
}

}  // namespace

DesignRecord CQuandelDlg::MakeRecord() const {
  DesignRecord record;
  record.shape = m_nShape;
  record.topology = m_nTopology;
  record.switchModel = m_nSwitchModel;
  record.bLimit = m_strBLimit;
  record.freq = m_strFreq;
  record.j = m_strJ;
  record.fill = m_strFill;
  record.rds = m_strRds;
  record.usat = m_strUsat;
  record.vinMin = m_strVinMin;
  record.vinMax = m_strVinMax;
  record.vout = m_strVout;
  record.iout = m_strIout;
  record.ripple = m_strRipple;
  record.vdiode = m_strVdiode;
  record.wireD = m_strWireD;
  record.gap = m_strGap;
  record.coreName = m_strCoreName;
  return record;
}

void CQuandelDlg::ApplyRecord(const DesignRecord& record) {
  m_nShape = record.shape;
  m_nTopology = record.topology;
  m_nSwitchModel = record.switchModel;
  m_strBLimit = record.bLimit;
  m_strFreq = record.freq;
  m_strJ = record.j;
  m_strFill = record.fill;
  m_strRds = record.rds;
  m_strUsat = record.usat;
  m_strVinMin = record.vinMin;
  m_strVinMax = record.vinMax;
  m_strVout = record.vout;
  m_strIout = record.iout;
  m_strRipple = record.ripple;
  m_strVdiode = record.vdiode;
  m_strWireD = record.wireD;
  m_strGap = record.gap;
  m_strLastCore = record.coreName;  // the name to select, not the name shown
}

void CQuandelDlg::ReadSettings() {
  std::string bytes;
  std::string reason;
  // A missing file is as a rule the first start: silent. One too large to be sound is not read and is
  // reported below as damaged.
  if (!files_.ReadFileUpTo(SettingsPath(), bytes, kMaxDesignFileBytes, &reason) &&
      reason != TooLargeFileReason(kMaxDesignFileBytes))
    return;
  DesignRecord record;
  if (!DecodeDesignRecord(bytes, record, nullptr)) {
    // A damaged settings file is taken all or nothing: the window starts on its defaults.
    ShowWarning(Cp1251("Не удалось прочитать файл настроек «Quandel.ini»: файл повреждён или обрезан.\n"
                       "Используются значения по умолчанию."));
    return;
  }
  ApplyRecord(record);
}

bool CQuandelDlg::WriteSettings() {
  std::string reason;
  if (files_.WriteFileAtomic(SettingsPath(), EncodeDesignRecord(MakeRecord()), &reason)) return true;
  ShowWarning(Cp1251("Не удалось записать файл настроек «Quandel.ini».\nПричина: ") + reason +
              Cp1251(".\nПоследние исходные данные не сохранены."));
  return false;
}

std::string CQuandelDlg::ProposedFileName() const {
  std::string name;
  for (char c : m_strCoreName) name += (c == '/') ? 'x' : c;
  name += " " + m_strFreq + Cp1251("кГц, ") + m_strVinMin + Cp1251("В, ") + m_strVout + Cp1251("Вх") +
          m_strIout + Cp1251("А");
  // A file name, never a path: no separator and no control byte survives from the typed inputs.
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  if (name.size() > kMaxProposedNameBytes) name.resize(kMaxProposedNameBytes);
  return name;
}

void CQuandelDlg::OnSaveCalculation() {
  EndFileAction(FileActionEnd::kNothing);
  OnCalculate();
  UpdateData(true);
  FileDialogRequest request = CalculationFileRequest("Сохранить как . . .");
  request.initialName = ProposedFileName();
  std::string path;
  if (!prompts_.AskSavePath(request, path) || path.empty()) {
    controls_.SetFocusTo(IDOK);
    return;
  }
  if (!EndsWithSavExtension(path)) path += ".sav";
  // The record, then the design's own material and core data, so that the design comes back whole even
  // where the catalogue no longer holds its core.
  DesignTail tail;
  tail.material = m_strMaterial;
  tail.coreName = m_strCoreName;
  tail.ae = m_strAe;
  tail.an = m_strAn;
  tail.le = m_strLe;
  tail.ve = m_strVe;
  tail.mu = m_strMu;
  std::string reason;
  if (!files_.WriteFileAtomic(path, EncodeSavedDesign(MakeRecord(), tail), &reason)) {
    ShowWarning(Cp1251("Не удалось сохранить расчёт в файл «") + Cp1251(path) + Cp1251("».\nПричина: ") +
                reason + ".");
    EndFileAction(FileActionEnd::kFailed, reason);
  } else {
    EndFileAction(FileActionEnd::kDone);
    lastFilePath_ = path;
  }
  controls_.SetFocusTo(IDOK);
}

void CQuandelDlg::OnLoadCalculation() {
  EndFileAction(FileActionEnd::kNothing);
  FileDialogRequest request = CalculationFileRequest("Открыть файл сохранённого расчета");
  request.filters.emplace_back("*.*", "*.*");
  request.mustExist = true;
  std::string path;
  if (!prompts_.AskOpenPath(request, path) || path.empty()) {
    controls_.SetFocusTo(IDOK);
    return;
  }
  LoadCalculationFile(path);
}

void CQuandelDlg::LoadCalculationFile(const std::string& path) {
  EndFileAction(FileActionEnd::kNothing);
  std::string bytes;
  std::string reason;
  if (!files_.ReadFileUpTo(path, bytes, kMaxDesignFileBytes, &reason) &&
      reason != TooLargeFileReason(kMaxDesignFileBytes)) {
    // The dialog offers existing files only: one that cannot be read all the same is passed over.
    EndFileAction(FileActionEnd::kFailed, reason);
    controls_.SetFocusTo(IDOK);
    return;
  }
  SavedDesign design;
  if (!DecodeSavedDesign(bytes, design, nullptr)) {
    // Nothing of a damaged file is taken over: the window keeps what it shows.
    ShowWarning(Cp1251("Не удалось прочитать файл «") + Cp1251(path) +
                Cp1251("»: файл повреждён или не является файлом расчёта."));
    EndFileAction(FileActionEnd::kFailed, Cp1251("файл повреждён или не является файлом расчёта"));
    controls_.SetFocusTo(IDOK);
    return;
  }
  EndFileAction(FileActionEnd::kDone);
  lastFilePath_ = path;
  ApplyRecord(design.record);
  ApplySwitchModelEnableRule();
  UpdateData(false);
  FillCoreList();
  if (design.tail)
    RestoreCore(*design.tail);
  else
    SelectLastCore();
  controls_.InvalidatePicture();
  controls_.SetFocusTo(IDOK);
}

void CQuandelDlg::RestoreCore(const DesignTail& tail) {
  const int count = controls_.GetCount(IDC_CORE_LIST);
  for (int i = 0; i < count; ++i) {
    if (controls_.GetItemText(IDC_CORE_LIST, i) != tail.coreName) continue;
    // The core is still listed: it is selected as by a pick, with the material the design was saved with.
    m_nCoreIndex = i;
    controls_.SetCurSel(IDC_CORE_LIST, i);
    ApplyCoreSelection(&tail.material);
    UpdateData(false);
    return;
  }
  // The catalogue lacks the core: the design's own data are put into the add-by-data mode, so that the
  // calculation uses them and one press of "Добавить в базу" adds the core under its name.
  const CoreNameFault fault = FindCoreNameFault(tail.coreName);
  if (fault == CoreNameFault::kNone) {
    ShowWarning(Cp1251("Сердечника «") + tail.coreName + Cp1251("» нет в базе данных.\n") +
                Cp1251("Его данные взяты из файла расчёта; чтобы добавить его в базу, нажмите «Добавить в базу»."));
  } else {
    ShowWarning(Cp1251("Сердечника «") + tail.coreName + Cp1251("» нет в базе данных.\n") +
                Cp1251("Его данные взяты из файла расчёта; в базу его добавить нельзя: ") +
                CoreNameFaultText(fault) + ".");
  }
  DisableDimensionFields();
  controls_.SetChecked(IDC_ADD_BY_DIMENSIONS, false);
  controls_.SetChecked(IDC_ADD_BY_DATA, true);
  for (int id : {IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU}) controls_.Enable(id, true);
  EmptyCoreFields();
  m_strAe = tail.ae;
  m_strAn = tail.an;
  m_strLe = tail.le;
  m_strVe = tail.ve;
  m_strMu = tail.mu;
  m_strCoreName = tail.coreName;
  int material = -1;
  for (int i = 0; i < controls_.GetCount(IDC_MATERIAL); ++i)
    if (controls_.GetItemText(IDC_MATERIAL, i) == tail.material) material = i;
  controls_.SetCurSel(IDC_MATERIAL, material);
  m_strMaterial = controls_.GetItemText(IDC_MATERIAL, material);
  controls_.SetCurSel(IDC_CORE_LIST, -1);
  UpdateData(false);
  controls_.SetText(IDC_CORE_LIST, TypedNameFor(tail.coreName, m_strMaterial, m_nShape));
  OnCalculate();
  controls_.InvalidateWindow();
}

}  // namespace quandel
