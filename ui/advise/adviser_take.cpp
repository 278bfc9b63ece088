#include "ui/advise/adviser_take.h"

#include "calc/materials.h"
#include "catalogue/catalogue_text.h"
#include "platform/cp1251.h"
#include "res/resource_ids.h"
#include "ui/dialog/bindings.h"
#include "ui/dialog/event_table.h"

namespace quandel {

namespace {

// Leaves both addition modes, as unticking their boxes does.
void LeaveAdditionModes(CQuandelDlg& dialog, Controls& controls) {
  for (const int box : {IDC_ADD_BY_DIMENSIONS, IDC_ADD_BY_DATA}) {
    if (!controls.IsChecked(box)) continue;
    controls.SetChecked(box, false);
    DispatchNotification(dialog, box, Notification::kClicked);
  }
}

// Clicks the shape's button (the list is then filled with the shape's cores).
void ClickShape(CQuandelDlg& dialog, Controls& controls, int shape) {
  const std::vector<int>& buttons = RadioGroupOf(&DesignSheet::m_nShape);
  if (shape < 0 || static_cast<size_t>(shape) >= buttons.size()) return;
  for (size_t i = 0; i < buttons.size(); ++i) controls.SetChecked(buttons[i], static_cast<int>(i) == shape);
  DispatchNotification(dialog, buttons[static_cast<size_t>(shape)], Notification::kClicked);
}

int ItemIndex(const Controls& controls, int id, const std::string& text) {
  const int count = controls.GetCount(id);
  for (int i = 0; i < count; ++i)
    if (controls.GetItemText(id, i) == text) return i;
  return -1;
}

void TypeGapAndCalculate(CQuandelDlg& dialog, Controls& controls, const std::string& gapText) {
  controls.SetText(IDC_GAP, gapText);
  DispatchNotification(dialog, IDOK, Notification::kClicked);
}

TakeOutcome SelectAndCalculate(CQuandelDlg& dialog, Controls& controls, const advise::AdvisedCore& core,
                               const std::string& gapText) {
  LeaveAdditionModes(dialog, controls);
  if (!controls.IsChecked(RadioGroupOf(&DesignSheet::m_nShape)[static_cast<size_t>(core.listShape)]))
    ClickShape(dialog, controls, core.listShape);
  const int index = ItemIndex(controls, IDC_CORE_LIST, core.catalogueName);
  if (index < 0) return TakeOutcome::kNotFound;
  controls.SetCurSel(IDC_CORE_LIST, index);
  DispatchNotification(dialog, IDC_CORE_LIST, Notification::kSelChange);
  TypeGapAndCalculate(dialog, controls, gapText);
  return TakeOutcome::kTaken;
}

// Types the core's name, data and material in the add-by-data mode of the shape `shape`.
void TypeCoreData(CQuandelDlg& dialog, Controls& controls, const advise::AdvisedCore& core, int shape) {
  if (controls.IsChecked(IDC_ADD_BY_DIMENSIONS)) {
    controls.SetChecked(IDC_ADD_BY_DIMENSIONS, false);
    DispatchNotification(dialog, IDC_ADD_BY_DIMENSIONS, Notification::kClicked);
  }
  ClickShape(dialog, controls, shape);
  if (!controls.IsChecked(IDC_ADD_BY_DATA)) {
    controls.SetChecked(IDC_ADD_BY_DATA, true);
    DispatchNotification(dialog, IDC_ADD_BY_DATA, Notification::kClicked);
  }
  controls.SetText(IDC_CORE_LIST, Cp1251(core.shapeName));
  DispatchNotification(dialog, IDC_CORE_LIST, Notification::kEditChange);
  const std::pair<int, const std::string*> data[] = {
      {IDC_AE, &core.aeText}, {IDC_AN, &core.anText}, {IDC_LE, &core.leText}, {IDC_VE, &core.veText}, {IDC_MU, &core.muText}};
  for (const auto& [id, text] : data) controls.SetText(id, *text);
  if (IsKnownMaterial(core.materialId)) {
    controls.SetCurSel(IDC_MATERIAL, ItemIndex(controls, IDC_MATERIAL, MaterialName(core.materialId)));
    DispatchNotification(dialog, IDC_MATERIAL, Notification::kSelChange);
  }
}

}  // namespace

std::string TakeOutcomeText(TakeOutcome outcome, const advise::AdvisedCore& core) {
  switch (outcome) {
    case TakeOutcome::kTaken:
    case TakeOutcome::kDeclined:
      return "";
    case TakeOutcome::kTakenByData:
      return "«" + core.name + "» не показывает ни один список главного окна (список E пропускает имена EF..., "
             "EC..., список «Другая» — все имена на E): его данные введены в режиме «Добавление в базу (ввод "
             "данных)» и рассчитаны, в базу он не добавлен.";
    case TakeOutcome::kNotFound:
      return "«" + core.name + "» больше нет в списке главного окна: база сердечников изменилась. "
             "Повторите подбор.";
    case TakeOutcome::kNameInUse:
      return "В базе уже есть запись, содержащая имя «" + core.name + "»: данные новой записи не были бы прочитаны. "
             "Выберите строку каталога или переименуйте запись в базе.";
    case TakeOutcome::kAdditionFailed:
      return "Сердечник «" + core.name + "» не добавлен в базу.";
  }
  return "";
}

std::string AdditionQuestion(const advise::AdvisedCore& core) {
  return "Добавить в базу сердечник «" + core.name + "» по его данным (ввод данных)?\n\nAe = " + core.aeText +
         " мм2, An = " + core.anText + " мм2, le = " + core.leText + " мм, Ve = " + core.veText + " см3, mu = " +
         core.muText + ".\n\nДанные рассчитаны по стандартным размерам формы " + core.shapeName +
         " (МЭК 60205); mu — начальная проницаемость материала " + core.material +
         ": собственный зазор половин не известен и принят нулевым.";
}

TakeOutcome TakeIntoMainWindow(CQuandelDlg& dialog, Controls& controls, Prompts& prompts,
                               const advise::AdvisedCore& core, const std::string& gapText) {
  if (core.listShape < 0 || static_cast<size_t>(core.listShape) >= RadioGroupOf(&DesignSheet::m_nShape).size()) {
    TypeCoreData(dialog, controls, core, kShapeOther);
    TypeGapAndCalculate(dialog, controls, gapText);
    return TakeOutcome::kTakenByData;
  }
  if (core.source == advise::CoreSource::kCatalogue) return SelectAndCalculate(dialog, controls, core, gapText);

  // A standard core: added by its data, unless the catalogue already holds its name.
  if (LocateCoreName(dialog.m_strBaseCores, core.catalogueName) != std::string::npos)
    return TakeOutcome::kNameInUse;
  if (prompts.ShowMessage(Cp1251(AdditionQuestion(core)), Cp1251("Подбор сердечника"), MessageButtons::OkCancel) !=
      MessageAnswer::Ok)
    return TakeOutcome::kDeclined;
  TypeCoreData(dialog, controls, core, core.listShape);
  DispatchNotification(dialog, IDC_ADD_CORE, Notification::kClicked);
  if (controls.IsChecked(IDC_ADD_BY_DATA) || dialog.m_strCoreName != core.catalogueName) {
    LeaveAdditionModes(dialog, controls);
    return TakeOutcome::kAdditionFailed;
  }
  TypeGapAndCalculate(dialog, controls, gapText);
  return TakeOutcome::kTaken;
}

}  // namespace quandel
