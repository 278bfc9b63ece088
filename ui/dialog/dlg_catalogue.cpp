// The core group of the main window: the catalogue file, the list by shape, selecting a core, the two
// input modes for new cores, and adding and removing cores.
#include "calc/number_text.h"
#include "catalogue/catalogue_change.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/core_geometry.h"
#include "platform/cp1251.h"
#include "res/resource_ids.h"
#include "ui/dialog/messages.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel {

namespace {

constexpr int kDimensionEdits[] = {IDC_DIM_A, IDC_DIM_B, IDC_DIM_C, IDC_DIM_D,
                                   IDC_DIM_H, IDC_DIM_LOW_H, IDC_DIM_I};
constexpr int kDataEdits[] = {IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU};

// The material list's item that is exactly `material`; -1 (no material) for any other text.
int FindMaterial(const Controls& controls, const std::string& material) {
  const int count = controls.GetCount(IDC_MATERIAL);
  for (int i = 0; i < count; ++i)
    if (controls.GetItemText(IDC_MATERIAL, i) == material) return i;
  return -1;
}

const std::string& CatalogueInQuotes() {
  static const std::string text = Cp1251("файл базы данных сердечников «") + kCatalogueFileName + Cp1251("»");
  return text;
}

}  // namespace

void CQuandelDlg::LoadCoreBase() {
  std::string bytes;
  std::string reason;
  if (!files_.ReadFile(CataloguePath(), bytes, &reason)) {
    if (!files_.Exists(CataloguePath())) {
      ShowWarning(Cp1251("В папке с программой отсутствует файл базы данных сердечников!"));
      return;
    }
    // A file that is there but cannot be read is no missing file: adding to it would replace it.
    ShowWarning(Cp1251("Не удаётся прочитать ") + CatalogueInQuotes() + Cp1251(".\nПричина: ") + reason +
                Cp1251(".\nПока файл недоступен, сердечники не добавляются и не удаляются."));
    return;
  }
  controls_.ResetContent(IDC_CORE_LIST);
  m_strBaseCores = std::move(bytes);
}

void CQuandelDlg::ReportCatalogueFailure(const CatalogueChange& change, bool added) {
  const std::string notMade = added ? Cp1251("Сердечник не добавлен.") : Cp1251("Сердечник не удалён.");
  if (change.status == CatalogueChangeStatus::kUnreadable) {
    ShowWarning(Cp1251("Не удаётся прочитать ") + CatalogueInQuotes() + Cp1251(".\nПричина: ") + change.reason +
                ".\n" + notMade);
  } else {
    ShowWarning(Cp1251("Не удалось записать ") + CatalogueInQuotes() + Cp1251(".\nПричина: ") + change.reason +
                Cp1251(".\nФайл на диске остался прежним. ") + notMade);
  }
  EndFileAction(FileActionEnd::kFailed, change.reason);
}

void CQuandelDlg::FillCoreList() {
  UpdateData(true);
  controls_.ResetContent(IDC_CORE_LIST);
  std::vector<std::string> items = ScanCoreList(m_strBaseCores, m_nShape);
  if (!items.empty()) m_strCoreName = items.back();
  controls_.AddStrings(IDC_CORE_LIST, std::move(items));
}

void CQuandelDlg::RefillKeepingSelection() {
  const int selected = controls_.GetCurSel(IDC_CORE_LIST);
  const std::string kept = selected >= 0 ? controls_.GetItemText(IDC_CORE_LIST, selected) : std::string();
  FillCoreList();
  if (selected < 0) return;
  const int count = controls_.GetCount(IDC_CORE_LIST);
  for (int i = 0; i < count; ++i) {
    if (controls_.GetItemText(IDC_CORE_LIST, i) != kept) continue;
    m_nCoreIndex = i;
    m_strCoreName = kept;
    controls_.SetCurSel(IDC_CORE_LIST, i);
    return;
  }
}

void CQuandelDlg::OnSelchangeCoreList() { ApplyCoreSelection(nullptr); }

void CQuandelDlg::ApplyCoreSelection(const std::string* material) {
  if (controls_.IsChecked(IDC_ADD_BY_DIMENSIONS)) {
    DisableDimensionFields();
    OnAddByDimensions();
    return;
  }
  UpdateData(true);
  m_nCoreIndex = controls_.GetCurSel(IDC_CORE_LIST);
  if (m_nCoreIndex < 0) return;
  m_strCoreName = controls_.GetItemText(IDC_CORE_LIST, m_nCoreIndex);
  // The entry headed by exactly this name, the one a removal would cut, not a longer name holding it.
  CoreEntryValues values = GetListedCoreValues(m_strBaseCores, m_strCoreName);
  m_strAe = std::move(values.ae);
  m_strAn = std::move(values.an);
  m_strLe = std::move(values.le);
  m_strVe = std::move(values.ve);
  m_strMu = std::move(values.mu);
  if (material != nullptr)
    controls_.SetCurSel(IDC_MATERIAL, FindMaterial(controls_, *material));
  else
    controls_.SetCurSel(IDC_MATERIAL,
                        controls_.FindStringPrefix(IDC_MATERIAL, -1, MaterialForCoreName(m_strCoreName)));
  UpdateData(false);
  m_strMaterial = controls_.GetItemText(IDC_MATERIAL, controls_.GetCurSel(IDC_MATERIAL));
  OnCalculate();
}

void CQuandelDlg::OnSelchangeMaterial() {
  UpdateData(true);
  m_strMaterial = controls_.GetItemText(IDC_MATERIAL, controls_.GetCurSel(IDC_MATERIAL));
}

void CQuandelDlg::OnEditchangeCoreList() {
  if (controls_.IsChecked(IDC_ADD_BY_DIMENSIONS) || controls_.IsChecked(IDC_ADD_BY_DATA)) return;
  // In the normal mode the list's edit field only ever shows the selected core.
  controls_.SetCurSel(IDC_CORE_LIST, m_nCoreIndex);
  UpdateData(false);
}

void CQuandelDlg::SelectLastCore() {
  const int found = controls_.FindStringPrefix(IDC_CORE_LIST, -1, m_strLastCore);
  if (found >= 0) m_nCoreIndex = found;
  controls_.SetCurSel(IDC_CORE_LIST, m_nCoreIndex);
  OnSelchangeCoreList();
  UpdateData(false);
}

void CQuandelDlg::OnShapeChanged() {
  FillCoreList();
  const int count = controls_.GetCount(IDC_CORE_LIST);
  if (m_nCoreIndex > count - 1) m_nCoreIndex = 0;
  controls_.SetCurSel(IDC_CORE_LIST, m_nCoreIndex);
  OnSelchangeCoreList();
  controls_.InvalidatePicture();
}

void CQuandelDlg::EnableDimensionFields() {
  for (int id : {IDC_MU, IDC_DIM_A, IDC_DIM_B, IDC_DIM_C}) controls_.Enable(id, true);
  const std::pair<int, char> kShapeDimensions[] = {{IDC_DIM_D, 'D'}, {IDC_DIM_H, 'H'}, {IDC_DIM_LOW_H, 'h'},
                                                   {IDC_DIM_I, 'I'}};
  for (const auto& [id, letter] : kShapeDimensions)
    if (ShapeNeedsDimension(m_nShape, letter)) controls_.Enable(id, true);
}

void CQuandelDlg::DisableDimensionFields() {
  controls_.Enable(IDC_MU, false);
  for (int id : kDimensionEdits) controls_.Enable(id, false);
}

void CQuandelDlg::DisableDataFields() {
  for (int id : kDataEdits) controls_.Enable(id, false);
}

void CQuandelDlg::EmptyCoreFields() {
  for (std::string* field : {&m_strMu, &m_strVe, &m_strLe, &m_strAn, &m_strAe, &m_strDimI, &m_strDimLowH,
                             &m_strDimH, &m_strDimD, &m_strDimC, &m_strDimB, &m_strDimA})
    field->clear();
}

void CQuandelDlg::OnAddByDimensions() {
  UpdateData(true);
  if (controls_.IsChecked(IDC_ADD_BY_DIMENSIONS)) {
    if (m_nShape == kShapeOther) {
      // Cores of another shape have no dimensions to type: they are added from their data.
      controls_.SetChecked(IDC_ADD_BY_DIMENSIONS, false);
    } else {
      DisableDataFields();
      EnableDimensionFields();
      controls_.SetChecked(IDC_ADD_BY_DATA, false);
      EmptyCoreFields();
    }
    controls_.SetCurSel(IDC_CORE_LIST, -1);
  } else {
    DisableDimensionFields();
    controls_.SetCurSel(IDC_CORE_LIST, m_nCoreIndex);
    OnSelchangeCoreList();
  }
  UpdateData(false);
  controls_.InvalidateWindow();
}

void CQuandelDlg::OnAddByData() {
  UpdateData(true);
  if (controls_.IsChecked(IDC_ADD_BY_DATA)) {
    DisableDimensionFields();
    for (int id : kDataEdits) controls_.Enable(id, true);
    controls_.SetChecked(IDC_ADD_BY_DIMENSIONS, false);
    EmptyCoreFields();
    controls_.SetCurSel(IDC_CORE_LIST, -1);
  } else {
    for (int id : kDataEdits) controls_.Enable(id, false);
    controls_.SetCurSel(IDC_CORE_LIST, m_nCoreIndex);
    OnSelchangeCoreList();
  }
  UpdateData(false);
  controls_.InvalidateWindow();
}

bool CQuandelDlg::ComputeCoreGeometry() {
  CoreDimensions dims{};
  dims.a = ParseField(m_strDimA);
  dims.b = ParseField(m_strDimB);
  dims.c = ParseField(m_strDimC);
  dims.d = ParseField(m_strDimD);
  dims.lowH = ParseField(m_strDimLowH);
  dims.bigH = ParseField(m_strDimH);
  dims.i = ParseField(m_strDimI);
  const std::pair<char, const std::string*> others[] = {
      {'D', &m_strDimD}, {'H', &m_strDimH}, {'h', &m_strDimLowH}, {'I', &m_strDimI}};
  for (const auto& [letter, field] : others)
    if (ShapeNeedsDimension(m_nShape, letter) && field->empty()) return false;
  const CoreGeometry geometry = CoreGeometryFromDimensions(m_nShape, dims);
  m_dAe = geometry.aeMm2;
  m_dAn = geometry.anMm2;
  m_dLe = geometry.leMm;
  m_dVe = geometry.veCm3;
  return true;
}

void CQuandelDlg::OnAddCore() {
  EndFileAction(FileActionEnd::kNothing);
  const bool byDimensions = controls_.IsChecked(IDC_ADD_BY_DIMENSIONS);
  const bool byData = controls_.IsChecked(IDC_ADD_BY_DATA);
  if (!byDimensions && !byData) return;
  UpdateData(true);
  if (m_strMu.empty()) {
    ShowWarning(Cp1251(" Вы забыли перед добавлением ввести магнитную проницаемость"));
    return;
  }
  m_strCoreName = controls_.GetText(IDC_CORE_LIST);
  if (m_strCoreName.empty()) {
    ShowWarning(Cp1251(" Вы забыли перед добавлением ввести название сердечника"));
    return;
  }
  m_strCoreName += MaterialSuffix(m_strMaterial);
  if (byData) {
    m_strCoreName = WithShapePrefix(m_strCoreName, m_nShape);
  } else {
    if (m_strDimA.empty() || m_strDimB.empty() || m_strDimC.empty() || !ComputeCoreGeometry()) {
      ShowWarning(Cp1251(" Вы забыли перед добавлением ввести все размеры"));
      return;
    }
    m_strCoreName = WithShapePrefix(m_strCoreName, m_nShape);
    m_strAe = FormatFixed(m_dAe, 2);
    m_strAn = FormatFixed(m_dAn, 2);
    m_strLe = FormatFixed(m_dLe, 1);
    m_strVe = FormatFixed(m_dVe, 3);
  }
  const CoreNameFault fault = FindCoreNameFault(m_strCoreName);
  if (fault != CoreNameFault::kNone) {
    // The name heads the entry as one line in brackets: anything else in it would break the file.
    ShowWarning(Cp1251("Сердечник не добавлен: ") + CoreNameFaultText(fault) +
                Cp1251(".\nНазвание записывается в базу одной строкой в квадратных скобках, без управляющих "
                       "символов; исправьте название."));
    return;
  }
  m_strLastCore = m_strCoreName;
  // The entry goes onto the file as it is now, under the lock; the text in memory becomes what was
  // written only when the write went through, so a failed write leaves nothing to be written twice.
  const CatalogueChange change = AppendCatalogueEntry(
      files_, CataloguePath(), BuildCoreEntry(m_strCoreName, m_strAe, m_strAn, m_strLe, m_strVe, m_strMu));
  if (change.status != CatalogueChangeStatus::kDone) {
    ReportCatalogueFailure(change, /*added=*/true);
    return;
  }
  m_strBaseCores = change.text;
  EndFileAction(FileActionEnd::kDone);
  controls_.SetChecked(IDC_ADD_BY_DIMENSIONS, false);
  controls_.SetChecked(IDC_ADD_BY_DATA, false);
  DisableDimensionFields();
  DisableDataFields();
  FillCoreList();
  m_nCoreIndex = controls_.FindStringPrefix(IDC_CORE_LIST, 0, m_strLastCore);
  controls_.SetCurSel(IDC_CORE_LIST, m_nCoreIndex);
  UpdateData(false);
  OnSelchangeCoreList();
  controls_.InvalidatePicture();
}

void CQuandelDlg::OnDeleteCore() {
  EndFileAction(FileActionEnd::kNothing);
  const MessageAnswer answer = prompts_.ShowMessage(Cp1251("Вы уверены в удалении этого сердечника из базы?"),
                                                    CaptionWarning(), MessageButtons::OkCancel);
  if (answer != MessageAnswer::Ok) return;
  m_nCoreIndex = controls_.GetCurSel(IDC_CORE_LIST);
  if (m_nCoreIndex < 0) return;
  m_strCoreName = controls_.GetItemText(IDC_CORE_LIST, m_nCoreIndex);
  // Only the whole entry headed by exactly this name is cut, from the file as it is now; a name that is
  // only found inside another entry removes nothing.
  const CatalogueChange change = RemoveCatalogueEntry(files_, CataloguePath(), m_strCoreName);
  if (change.status == CatalogueChangeStatus::kUnreadable || change.status == CatalogueChangeStatus::kWriteFailed) {
    ReportCatalogueFailure(change, /*added=*/false);
    return;
  }
  const bool wasListed = HasCoreEntry(m_strBaseCores, m_strCoreName);
  m_strBaseCores = change.text;
  if (change.status == CatalogueChangeStatus::kDone) {
    EndFileAction(FileActionEnd::kDone);
  } else {
    EndFileAction(FileActionEnd::kNothing);
    if (wasListed)
      ShowWarning(Cp1251("Сердечник «") + m_strCoreName + Cp1251("» уже удалён из базы другой программой."));
  }
  RefillKeepingSelection();
}

}  // namespace quandel
